#!/usr/bin/env python3
"""Writes the placeholder resource set that lets the headless host run the
game without the real assets: flat images of the sizes the screens expect, a
bitmap font, sprite-sheet atlases and the UI layouts with their named widgets.
The output depends on nothing but this script."""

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
    "bubbles": ((64, 64), ["ball_%d.png" % i for i in range(1, 14)]
                + ["key.png", "shield.png", "shield_broke.png", "water.png", "ice_1.png", "ice_2.png"]),
}

FONT_NAME = "title_font-export"
GLYPH_W, GLYPH_H = 20, 32


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as out:
        out.write(data)


def atlas_plist(name, frame_size, frames, columns=16):
    w, h = frame_size
    rows = (len(frames) + columns - 1) // columns
    entries = []
    for i, frame in enumerate(frames):
        x, y = (i % columns) * w, (i // columns) * h
        entries.append(
            "\t\t<key>%s</key>\n\t\t<dict>\n"
            "\t\t\t<key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
            "\t\t\t<key>offset</key><string>{0,0}</string>\n"
            "\t\t\t<key>rotated</key><false/>\n"
            "\t\t\t<key>sourceSize</key><string>{%d,%d}</string>\n"
            "\t\t</dict>\n" % (frame, x, y, w, h, w, h))
    plist = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
             "\t<key>frames</key>\n\t<dict>\n%s\t</dict>\n"
             "\t<key>metadata</key>\n\t<dict>\n"
             "\t\t<key>format</key><integer>2</integer>\n"
             "\t\t<key>textureFileName</key><string>%s.png</string>\n"
             "\t\t<key>size</key><string>{%d,%d}</string>\n"
             "\t</dict>\n</dict>\n</plist>\n") % ("".join(entries), name, columns * w, rows * h)
    return plist, (columns * w, rows * h)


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
    raw = b""
    for y in range(height):
        raw += b"\x00"
        for x in range(width):
            gx, gy = x % GLYPH_W, y % GLYPH_H
            ink = 3 <= gx < GLYPH_W - 3 and 4 <= gy < GLYPH_H - 4
            raw += bytes((255, 255, 255, 255 if ink else 0))
    return png_of_rows(width, height, raw)


# ---- popups, shops and the promotion screen ----

POPUP_IMAGES = {
    "promo_ad.png": (480, 720, (250, 160, 30, 255)),
    "coin_pack.png": (160, 160, (250, 210, 60, 255)),
}


def write_popup_resources(out_dir):
    """The images of the popups, the shops and the promotion screen (their
    layouts are in layouts/)."""
    for name, (w, h, colour) in POPUP_IMAGES.items():
        write(os.path.join(out_dir, name), png_bytes(w, h, colour))


def main(out_dir):
    for name, (w, h, colour) in IMAGES.items():
        write(os.path.join(out_dir, name), png_bytes(w, h, colour))
    for name, (frame_size, frames) in ATLASES.items():
        plist, (w, h) = atlas_plist(name, frame_size, frames)
        write(os.path.join(out_dir, name + ".plist"), plist)
        write(os.path.join(out_dir, name + ".png"), png_bytes(w, h, (200, 200, 200, 255)))
    fnt, (w, h) = bitmap_font()
    write(os.path.join(out_dir, FONT_NAME + ".fnt"), fnt)
    write(os.path.join(out_dir, FONT_NAME + ".png"), font_page_png(w, h))
    copy_free_fonts(out_dir)
    write_popup_resources(out_dir)
    layouts_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layouts")
    if os.path.isdir(layouts_dir):
        for name in sorted(os.listdir(layouts_dir)):
            with open(os.path.join(layouts_dir, name)) as src:
                write(os.path.join(out_dir, name), json.dumps(json.load(src), indent=1) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_placeholders.py OUT_DIR")
    main(sys.argv[1])
