#!/usr/bin/env python3
"""Writes the placeholder resource set that lets the headless host run the
game without the real assets: flat images of the sizes the screens expect, a
bitmap font, sprite-sheet atlases and the UI layouts with their named widgets.
The output depends on nothing but this script."""

import functools
import json
import os
import struct
import sys
import zlib


def png_bytes(width, height, rgba):
    """A flat-coloured RGBA PNG."""
    row = b"\x00" + bytes(rgba) * width
    return png_of_rows(width, height, row * height)


def png_of_rows(width, height, raw):
    """An RGBA PNG of filtered rows (each a 0 byte and its pixels)."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


# name: (width, height, colour)
IMAGES = {
    "corvantpng.png": (512, 256, (240, 240, 240, 255)),
    "bg.jpg": (720, 1280, (40, 90, 160, 255)),  # PNG bytes; the decoder goes by content
    "logo.png": (600, 300, (250, 200, 40, 255)),
    "welcome_btn.png": (300, 120, (60, 200, 80, 255)),
    "rate_us_btn.png": (120, 120, (250, 120, 40, 255)),
    "bar_fill.png": (600, 40, (255, 255, 255, 255)),
    "loading_bar_full.png": (600, 40, (60, 200, 80, 255)),
    "loading_bar_empty.png": (600, 40, (90, 90, 90, 255)),
    "cross_maingame_x_qxv.png": (64, 64, (200, 30, 30, 255)),
    "pc_banner_trynewgame.png": (600, 150, (240, 0, 0, 255)),
    "curtain.png": (720, 1280, (140, 20, 20, 255)),
    "curtain_top_2.png": (720, 120, (120, 20, 20, 255)),
    "curtain_rope.png": (16, 400, (200, 170, 90, 255)),
    "loading.png": (300, 100, (250, 250, 250, 255)),
    "popup_bg.png": (600, 700, (230, 220, 200, 255)),
    "button.png": (240, 90, (60, 140, 220, 255)),
    "close_btn.png": (80, 80, (200, 60, 60, 255)),
    "checkbox_off.png": (60, 60, (120, 120, 120, 255)),
    "checkbox_on.png": (60, 60, (60, 200, 80, 255)),
}

# sprite sheets: name -> (frame size, frame names)
ATLASES = {
    "coin": ((64, 64), ["coin_map_idle_%02d.png" % i if i < 10 else "coin_map_idle_%d.png" % i
                        for i in range(71)]),
}

FONT_NAME = "title_font-export"
GLYPH_W, GLYPH_H = 20, 32


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as out:
        out.write(data)


def write_images(out_dir, images):
    """Flat-coloured images: name -> (width, height, colour)."""
    for name, (w, h, colour) in images.items():
        write(os.path.join(out_dir, name), png_bytes(w, h, colour))


def frame_entry(frame, x, y, w, h):
    return ("\t\t<key>%s</key>\n\t\t<dict>\n"
            "\t\t\t<key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
            "\t\t\t<key>offset</key><string>{0,0}</string>\n"
            "\t\t\t<key>rotated</key><false/>\n"
            "\t\t\t<key>sourceSize</key><string>{%d,%d}</string>\n"
            "\t\t</dict>\n" % (frame, x, y, w, h, w, h))


def atlas_document(entries, name, size):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
            "\t<key>frames</key>\n\t<dict>\n%s\t</dict>\n"
            "\t<key>metadata</key>\n\t<dict>\n"
            "\t\t<key>format</key><integer>2</integer>\n"
            "\t\t<key>textureFileName</key><string>%s.png</string>\n"
            "\t\t<key>size</key><string>{%d,%d}</string>\n"
            "\t</dict>\n</dict>\n</plist>\n") % (entries, name, size[0], size[1])


def atlas_plist(name, frame_size, frames, columns=16):
    w, h = frame_size
    rows = (len(frames) + columns - 1) // columns
    entries = "".join(frame_entry(frame, (i % columns) * w, (i // columns) * h, w, h)
                      for i, frame in enumerate(frames))
    size = (columns * w, rows * h)
    return atlas_document(entries, name, size), size


def bitmap_font():
    chars = list(range(32, 127))
    columns = 16
    rows = (len(chars) + columns - 1) // columns
    lines = ['info face="%s" size=32' % FONT_NAME,
             "common lineHeight=%d base=26 scaleW=%d scaleH=%d pages=1" % (GLYPH_H, columns * GLYPH_W,
                                                                          rows * GLYPH_H),
             'page id=0 file="%s.png"' % FONT_NAME,
             "chars count=%d" % len(chars)]
    for i, c in enumerate(chars):
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0"
                     % (c, (i % columns) * GLYPH_W, (i // columns) * GLYPH_H, GLYPH_W, GLYPH_H, GLYPH_W))
    return "\n".join(lines) + "\n", (columns * GLYPH_W, rows * GLYPH_H)


# ---- the level map and the play screens ----

MAP_AND_PLAY_IMAGES = {
    # map
    "map_trail.png": (720, 1280, (110, 170, 90, 255)),
    "map_top_bar.png": (720, 96, (60, 40, 30, 255)),
    "map_coin_icon.png": (56, 56, (250, 200, 40, 255)),
    "map_settings_btn.png": (80, 80, (90, 150, 220, 255)),
    "map_shop_btn.png": (80, 80, (60, 200, 80, 255)),
    # play screen
    "game_bg.png": (720, 1280, (30, 50, 90, 255)),
    "level_top_bar.png": (720, 128, (60, 40, 30, 255)),
    "menu_btn.png": (80, 80, (90, 150, 220, 255)),
    "cannon_back.png": (140, 140, (90, 90, 100, 255)),
    "cannon_front.png": (60, 150, (150, 150, 160, 255)),
    "eyesight.png": (72, 72, (255, 255, 255, 160)),
    "aim_dot.png": (16, 16, (255, 255, 255, 220)),
    "bar_empty.png": (600, 40, (60, 60, 60, 255)),
    "star_bar.png": (40, 40, (255, 220, 0, 255)),
    "fireball_empty.png": (96, 96, (90, 40, 20, 255)),
    "fireball_full.png": (96, 96, (250, 110, 20, 255)),
    "bomb_empty.png": (96, 96, (40, 40, 40, 255)),
    "bomb_full.png": (96, 96, (200, 200, 200, 255)),
    "aura.png": (80, 80, (255, 255, 200, 120)),
    "hint_a.png": (64, 64, (255, 255, 255, 120)),
    "tie_texture.png": (20, 20, (150, 100, 50, 255)),
    "rope_texture.png": (24, 8, (190, 140, 80, 255)),
}

BUBBLE_COLOURS = {
    0: (0, 0, 0, 0), 1: (30, 60, 200, 255), 2: (240, 90, 180, 255), 3: (90, 200, 250, 255),
    4: (250, 220, 40, 255), 5: (60, 200, 70, 255), 6: (220, 40, 40, 255), 7: (50, 40, 60, 255),
    8: (250, 250, 250, 255), 9: (180, 240, 250, 255), 10: (200, 160, 120, 255), 11: (250, 150, 40, 255),
    12: (10, 10, 10, 255), 13: (230, 230, 240, 200),
}


@functools.lru_cache(maxsize=None)
def frame_spans(w, h, disc):
    """Per row of a w x h frame, the (start, end) columns it paints: the whole
    row, or for a disc the row's stretch of a filled circle."""
    if not disc:
        return ((0, w),) * h
    spans = []
    for y in range(h):
        inside = [x for x in range(w)
                  if (x - w / 2 + 0.5) ** 2 + (y - h / 2 + 0.5) ** 2 <= (min(w, h) / 2) ** 2]
        spans.append((inside[0], inside[-1] + 1) if inside else (0, 0))
    return tuple(spans)


def pixel_sheet(frames, columns=8):
    """An atlas whose frames are painted into cells of one sheet.

    frames: [(name, width, height, rgba, disc)]; a disc frame is a filled circle.
    Returns the plist text of the frames and the PNG of the sheet."""
    cell_w = max(f[1] for f in frames)
    cell_h = max(f[2] for f in frames)
    rows = (len(frames) + columns - 1) // columns
    width, height = columns * cell_w, rows * cell_h
    pixels = bytearray(width * height * 4)
    rects = []
    for i, (name, w, h, rgba, disc) in enumerate(frames):
        x0, y0 = (i % columns) * cell_w, (i // columns) * cell_h
        for y, (start, end) in enumerate(frame_spans(w, h, disc)):
            at = ((y0 + y) * width + x0 + start) * 4
            pixels[at:at + (end - start) * 4] = bytes(rgba) * (end - start)
        rects.append((name, x0, y0, w, h))
    raw = b"".join(b"\x00" + bytes(pixels[r * width * 4:(r + 1) * width * 4]) for r in range(height))
    entries = "".join(frame_entry(*rect) for rect in rects)
    return entries, (width, height), png_of_rows(width, height, raw)


def write_pixel_sheet(out_dir, name, frames):
    entries, size, png = pixel_sheet(frames)
    write(os.path.join(out_dir, name + ".plist"), atlas_document(entries, name, size))
    write(os.path.join(out_dir, name + ".png"), png)


def map_and_play_resources(out_dir):
    """The images and sprite sheets of the level map and the play screens."""
    write_images(out_dir, MAP_AND_PLAY_IMAGES)
    write_pixel_sheet(out_dir, "plinkora", [
        ("map_level_won.png", 84, 84, (250, 170, 40, 255), True),
        ("map_level_current.png", 84, 84, (250, 80, 200, 255), True),
        ("map_level_locked.png", 84, 84, (120, 120, 130, 255), True),
        ("map_stars_1.png", 28, 26, (255, 230, 0, 255), False),
        ("map_stars_2.png", 56, 26, (255, 230, 0, 255), False),
        ("map_stars_3.png", 84, 26, (255, 230, 0, 255), False),
    ])
    overlays = {"ice_1.png": (200, 240, 255, 110),
                "ice_2.png": (200, 240, 255, 170), "slime.png": (120, 220, 60, 140), "bomb.png": (20, 20, 20, 200),
                "candy.png": (255, 150, 200, 160), "snow.png": (255, 255, 255, 160),
                "water.png": (60, 120, 255, 140), "wings.png": (255, 255, 255, 200),
                "turret.png": (90, 90, 90, 200), "coloring_bomb.png": (250, 100, 250, 200),
                "coloring_bomb_ring.png": (250, 250, 100, 160), "randomizer.png": (255, 255, 255, 150),
                "mini_bomb.png": (40, 40, 40, 200), "key.png": (250, 210, 60, 255),
                "shield.png": (190, 190, 210, 150), "shield_broke.png": (150, 150, 170, 150)}
    frames = [("bubble_%d.png" % c, 64, 64, rgba, True) for c, rgba in BUBBLE_COLOURS.items()]
    frames += [("bubble_half_%d.png" % c, 64, 64, rgba[:3] + (150,), True)
               for c, rgba in BUBBLE_COLOURS.items() if c > 0]
    frames += [(name, 64, 64, rgba, True) for name, rgba in overlays.items()]
    write_pixel_sheet(out_dir, "bubble_animations_l320_480", frames)
    for sheet, frame, rgba in [("eyesight_sprite", "eyesight_00.png", (255, 255, 255, 160)),
                               ("bomb_explosion", "bomb_explosion_00.png", (250, 150, 40, 200)),
                               ("bubble_blast_particle", "bubble_blast_00.png", (255, 255, 255, 200)),
                               ("color_bomb_explosion", "color_bomb_explosion_00.png", (250, 100, 250, 200))]:
        write_pixel_sheet(out_dir, sheet, [(frame, 32, 32, rgba, True)])


# The TrueType fonts the game asks for, copied from a free font of the
# system (Debian's fonts-dejavu-core) so that the host's pictures show text.
FREE_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
TRUETYPE_FONTS = ["fonts/Arial Rounded MT Bold.ttf", "fonts/QTVagaRound.ttf"]


def copy_free_fonts(out_dir):
    if not os.path.isfile(FREE_FONT):
        print("make_placeholders: %s is missing; TrueType text is not drawn" % FREE_FONT, file=sys.stderr)
        return
    with open(FREE_FONT, "rb") as src:
        data = src.read()
    for name in TRUETYPE_FONTS:
        write(os.path.join(out_dir, name), data)


def font_page_png(width, height):
    """The bitmap font's page: each glyph a white block with a clear border,
    so that a text shows as a row of blocks."""
    clear, ink = bytes((255, 255, 255, 0)), bytes((255, 255, 255, 255))
    clear_row = b"\x00" + clear * width
    ink_row = b"\x00" + b"".join(ink if 3 <= x % GLYPH_W < GLYPH_W - 3 else clear for x in range(width))
    raw = b"".join(ink_row if 4 <= y % GLYPH_H < GLYPH_H - 4 else clear_row for y in range(height))
    return png_of_rows(width, height, raw)


# ---- popups, shops and the promotion screen (their layouts are in layouts/) ----

POPUP_IMAGES = {
    "promo_ad.png": (480, 720, (250, 160, 30, 255)),
    "coin_pack.png": (160, 160, (250, 210, 60, 255)),
}


def main(out_dir):
    write_images(out_dir, IMAGES)
    for name, (frame_size, frames) in ATLASES.items():
        plist, (w, h) = atlas_plist(name, frame_size, frames)
        write(os.path.join(out_dir, name + ".plist"), plist)
        write(os.path.join(out_dir, name + ".png"), png_bytes(w, h, (200, 200, 200, 255)))
    fnt, (w, h) = bitmap_font()
    write(os.path.join(out_dir, FONT_NAME + ".fnt"), fnt)
    write(os.path.join(out_dir, FONT_NAME + ".png"), font_page_png(w, h))
    copy_free_fonts(out_dir)
    map_and_play_resources(out_dir)
    write_images(out_dir, POPUP_IMAGES)
    layouts_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layouts")
    if os.path.isdir(layouts_dir):
        for name in sorted(os.listdir(layouts_dir)):
            with open(os.path.join(layouts_dir, name)) as src:
                write(os.path.join(out_dir, name), json.dumps(json.load(src), indent=1) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_placeholders.py OUT_DIR")
    main(sys.argv[1])
