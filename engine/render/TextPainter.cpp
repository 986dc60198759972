/*
 * Lays out text in node coordinates and paints it glyph by glyph through drawRegion. drawLabel
 * turns a label into a Layout and hands it to drawBitmapText or drawTrueType; both stack the lines
 * down from blockTop, start each at lineStart and move a pen along it. fontFor and pageFor supply
 * the fonts and page textures and remember failures as null entries, so an unreadable file is
 * neither read nor logged again for each frame. y points up here, so going down a line means
 * subtracting.
 */
#include "engine/render/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/images/Texture2D.h"
#include "engine/images/TextureCache.h"
#include "engine/labels/BMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RegionPainting.h"
#include "engine/render/TrueTypeFont.h"

namespace engine {
namespace {

constexpr const char* kTag = "render";
// glyphs are rasterised at most this many pixels high and stretched beyond
constexpr float kMaxRasterFontSize = 512.0f;

// a font name with no extension names a font of the system ("Arial")
bool isSystemFontName(const std::string& name) {
    // Only the part after the last slash is searched, so a dot in a folder name does not count:
    // "v1.2/Arial" is a system font name, "fonts/Arial.ttf" is not.
    const std::size_t slash = name.find_last_of('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return name.find('.', base) == std::string::npos;
}

// Gives one line more than there are newlines: an empty text gives one empty line and "a\n" gives
// "a" and an empty line. Empty lines count in the height of the block.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// where a block of the given height starts (its top), in a box of node coordinates
float blockTop(const TextPainter::Layout& layout, float blockHeight) {
    // The result is the y of the block's upper edge. For a box 100 high and a block of 40, TOP
    // gives 100, CENTER gives 70 (30 free above and below) and BOTTOM gives 40. A block taller
    // than its box overflows it.
    switch (layout.vertical) {
        case TextVAlignment::TOP: return layout.box.height;
        case TextVAlignment::CENTER: return (layout.box.height + blockHeight) / 2.0f;
        case TextVAlignment::BOTTOM: return blockHeight;
    }
    return layout.box.height;
}

// A line wider than its box gets a negative start unless it is aligned left: 120 centred in 100
// starts at -10 and sticks out equally on both sides.
float lineStart(const TextPainter::Layout& layout, float lineWidth) {
    switch (layout.horizontal) {
        case TextHAlignment::LEFT: return 0.0f;
        case TextHAlignment::CENTER: return (layout.box.width - lineWidth) / 2.0f;
        case TextHAlignment::RIGHT: return layout.box.width - lineWidth;
    }
    return 0.0f;
}

// the factor by which the transform scales areas, as a length
float linearScale(const AffineTransform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

// A line of TrueType text and its width in node units.
struct TextLine {
    std::u32string text;
    float width = 0;
};

// Adds up the same kerning and advances, in the same order, as the pen in drawTrueType. The two
// must stay alike, or centred and right-aligned lines shift.
float widthOf(const TrueTypeFont& font, const std::u32string& text, float scale) {
    float width = 0;
    uint32_t previous = 0;
    for (char32_t c : text) {
        if (previous != 0) width += font.kerning(previous, c) * scale;
        width += font.advance(c) * scale;
        previous = c;
    }
    return width;
}

// the lines of the text, broken between words where a line is wider than the wrap width
std::vector<TextLine> trueTypeLines(const TrueTypeFont& font, const std::string& text, float scale, float wrapWidth) {
    std::vector<TextLine> lines;
    for (const std::string& paragraph : splitLines(text)) {
        const std::u32string codePoints = utf8ToCodePoints(paragraph);
        // Without a wrap width the paragraph stays one line with its spaces untouched.
        if (wrapWidth <= 0) {
            lines.push_back({codePoints, widthOf(font, codePoints, scale)});
            continue;
        }
        TextLine line;
        std::size_t i = 0;
        // The bound is inclusive so that an empty paragraph still passes once with an empty word.
        // It ends because i moves past the word's end, which at the last word is the size of the
        // text.
        while (i <= codePoints.size()) {
            std::size_t end = codePoints.find(U' ', i);
            if (end == std::u32string::npos) end = codePoints.size();
            const std::u32string word = codePoints.substr(i, end - i);
            const std::u32string joined = line.text.empty() ? word : line.text + U' ' + word;
            // The joined line is measured afresh rather than summed, so kerning with the space
            // between the words is counted.
            const float joinedWidth = widthOf(font, joined, scale);
            // With a wrap width of 100, a line of 60 joined by a space of 10 and a word of 60
            // comes to 130, so the word opens a new line. A line that is still empty takes any
            // word, so a word wider than the wrap width stays whole and overflows.
            if (!line.text.empty() && joinedWidth > wrapWidth) {
                lines.push_back(line);
                line = {word, widthOf(font, word, scale)};
            } else {
                line = {joined, joinedWidth};
            }
            i = end + 1;
        }
        // Adds the line still being built, so a paragraph yields at least one line.
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TextPainter::TextPainter(std::string systemFontFile) : systemFontFile_(std::move(systemFontFile)) {}

TextPainter::~TextPainter() {
    // Gives back the reference that pageFor took on each page; null entries mark pages that could
    // not be used.
    for (auto& entry : pages_) {
        if (entry.second != nullptr) entry.second->release();
    }
}

void TextPainter::reportOnce(const std::string& what) {
    // The whole message is the key, so the same problem with another path is logged as well.
    if (reported_.insert(what).second) ENGINE_LOGW(kTag, "%s", what.c_str());
}

// Resolves a font name to a path, then to a font loaded at most once. The result belongs to fonts_
// and is null when there is nothing to draw with.
TrueTypeFont* TextPainter::fontFor(const std::string& fontFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string path;
    if (!fontFile.empty()) path = files->fullPathForFilename(fontFile);
    if (path.empty()) {
        // A name that means a file is not replaced by the system font when the file is missing;
        // only an empty name or one such as "Arial" goes on to it.
        if (!fontFile.empty() && !isSystemFontName(fontFile)) {
            reportOnce("font not found, its text is not drawn: " + fontFile);
            return nullptr;
        }
        path = systemFontFile_.empty() ? std::string() : files->fullPathForFilename(systemFontFile_);
        if (path.empty()) {
            reportOnce("system font not found, text without a font file is not drawn: " + systemFontFile_);
            return nullptr;
        }
    }
    // Keyed by the resolved path, so different names for one file share a font. An entry may hold
    // null, which is returned as it is.
    auto found = fonts_.find(path);
    if (found != fonts_.end()) return found->second.get();
    std::string bytes;
    std::unique_ptr<TrueTypeFont> font;
    if (files->getData(path, bytes)) font = TrueTypeFont::fromBytes(std::move(bytes));
    if (font == nullptr) reportOnce("not a readable TrueType font, its text is not drawn: " + path);
    // Taken before the move below, which leaves font empty.
    TrueTypeFont* result = font.get();
    fonts_[path] = std::move(font);
    return result;
}

// Finds or loads the texture of a page. The result belongs to pages_, and is null for a page
// number the font does not list or an image that cannot be used.
Texture2D* TextPainter::pageFor(const BMFont& font, int page) {
    auto name = font.getPages().find(page);
    if (name == font.getPages().end()) return nullptr;
    const std::string& fontPath = font.getPath();
    const std::size_t slash = fontPath.find_last_of('/');
    // A relative page name is looked up beside the font: "a.png" of "fonts/a.fnt" becomes
    // "fonts/a.png". It stays as written when it starts with a slash or the font has no folder.
    const std::string path = name->second.empty() || name->second.front() == '/' || slash == std::string::npos
                                 ? name->second
                                 : fontPath.substr(0, slash + 1) + name->second;
    auto found = pages_.find(path);
    if (found != pages_.end()) return found->second;
    // kept here, not in the texture cache: drawing leaves the game's caches as they are
    Texture2D* texture = nullptr;
    std::string bytes;
    int width = 0;
    int height = 0;
    // Only the size is taken from the bytes here, as the texture needs it at creation.
    if (FileUtils::getInstance()->getData(path, bytes) && readImageSize(bytes, width, height)) {
        texture = Texture2D::create(width, height, path);
        // decoded from these bytes when drawn, not read from the file again
        if (texture != nullptr) texture->setImageBytes(std::move(bytes));
    }
    if (texture != nullptr) {
        // Keeps the texture alive between frames; the destructor releases it.
        texture->retain();
    } else {
        reportOnce("bitmap font page not found, its glyphs are not drawn: " + path);
    }
    // Stored even when null, so that a bad page is not tried again for each glyph.
    pages_[path] = texture;
    return texture;
}

void TextPainter::drawLabel(Canvas& canvas, const Label& label, const AffineTransform& toCanvas, Sampling sampling) {
    Layout layout;
    // Alignment works within the content size, while the wrap width below comes from the
    // dimensions set on the label, where zero means no wrapping.
    layout.box = label.getContentSize();
    layout.horizontal = label.getHorizontalAlignment();
    layout.vertical = label.getVerticalAlignment();
    layout.wrapWidth = label.getDimensions().width;
    if (label.getLabelType() == Label::Type::BMFONT) {
        const BMFont* font = label.getBMFontFilePath().empty() ? nullptr : BMFont::load(label.getBMFontFilePath());
        if (font != nullptr) {
            drawBitmapText(canvas, toCanvas, *font, label.getString(), layout, tintOf(label), sampling);
        }
        // A bitmap label whose font does not load draws nothing; it does not fall back to TrueType
        // text.
        return;
    }
    drawTrueType(canvas, toCanvas, label.getString(), label.getTTFFontFile(), label.getFontSize(), layout,
                 textTintOf(label.getTextColor(), label), sampling);
}

void TextPainter::drawTrueType(Canvas& canvas, const AffineTransform& toCanvas, const std::string& text,
                               const std::string& fontFile, float fontSize, const Layout& layout, const Color4B& color,
                               Sampling sampling) {
    // Written as a negated comparison so that a size that is not a number is turned away too.
    if (text.empty() || !(fontSize > 0) || color.a == 0) return;
    const float canvasScale = linearScale(toCanvas);
    // A transform that flattens the node to a line or point has scale zero, and rasterScale, a
    // divisor below, would become zero with it.
    if (!(canvasScale > 0) || !std::isfinite(canvasScale)) return;
    TrueTypeFont* font = fontFor(fontFile);
    if (font == nullptr) return;

    const float scale = font->scaleForSize(fontSize);  // node units per font unit
    // Masks are made at the size they have on the canvas, up to the limit. Size 40 at canvas scale
    // 2 is rasterised at 80 pixels, so a texel spans 0.5 node units; size 400 at scale 2 is held
    // to 512 pixels, the factor being 1.28, and a texel spans about 0.78.
    const float rasterScale = scale * std::min(canvasScale, kMaxRasterFontSize / fontSize);
    const float unitsPerTexel = scale / rasterScale;
    const float lineHeight = fontSize * Label::kTTFLineHeightFactor;
    const float ascent = font->getAscent() * scale;
    const float descent = font->getDescent() * scale;
    // Centres the span from ascent to descent in the line. The descent is negative below the
    // baseline: with a line height of 24, an ascent of 18 and a descent of -4, the baseline lies
    // (24 - 22) / 2 + 18 = 19 below the top.
    const float baselineBelowTop = (lineHeight - (ascent - descent)) / 2.0f + ascent;

    const std::vector<TextLine> lines = trueTypeLines(*font, text, scale, layout.wrapWidth);
    float lineTop = blockTop(layout, lineHeight * static_cast<float>(lines.size()));
    for (const TextLine& line : lines) {
        const float baseline = lineTop - baselineBelowTop;
        float pen = lineStart(layout, line.width);
        uint32_t previous = 0;
        for (char32_t c : line.text) {
            if (previous != 0) pen += font->kerning(previous, c) * scale;
            // The reference points into the font's cache, which a later call may clear, so the
            // glyph is drawn before the next one is asked for.
            const TrueTypeFont::Glyph& glyph = font->glyph(c, rasterScale);
            // A space has no mask; it draws nothing but still moves the pen.
            if (glyph.width > 0) {
                const TexelSource source{glyph.coverage.data(), glyph.width, glyph.height, 1};
                const TexelRegion region{
                    &source, Rect(0, 0, static_cast<float>(glyph.width), static_cast<float>(glyph.height)), false};
                const float width = static_cast<float>(glyph.width) * unitsPerTexel;
                const float height = static_cast<float>(glyph.height) * unitsPerTexel;
                // glyph.top counts texels downwards from the baseline, so it is negative for what
                // rises above it. With the baseline at 30, a top of -16 and 0.5 units a texel, the
                // upper edge is at 38.
                const float top = baseline - static_cast<float>(glyph.top) * unitsPerTexel;
                drawRegion(canvas, toCanvas,
                           Rect(pen + static_cast<float>(glyph.left) * unitsPerTexel, top - height, width, height),
                           region, false, false, color, sampling);
            }
            // The advance comes from the font's metrics, not from the mask's size, so the spacing
            // does not depend on the raster scale.
            pen += font->advance(c) * scale;
            previous = c;
        }
        lineTop -= lineHeight;
    }
}

void TextPainter::drawBitmapText(Canvas& canvas, const AffineTransform& toCanvas, const BMFont& font,
                                 const std::string& text, const Layout& layout, const Color4B& tint,
                                 Sampling sampling) {
    if (text.empty() || tint.a == 0) return;
    const std::vector<std::string> lines = splitLines(text);
    // Bitmap font measures are used as node units directly; any scaling comes from the transform.
    const float lineHeight = font.getLineHeight();
    float lineTop = blockTop(layout, lineHeight * static_cast<float>(lines.size()));
    for (const std::string& line : lines) {
        const float start = lineStart(layout, font.measure(line).width);
        float pen = 0;
        uint32_t previous = 0;
        for (char32_t c : utf8ToCodePoints(line)) {
            const BMFontGlyph* glyph = font.glyph(c);
            // A character the font lacks takes no room and leaves previous alone, so the next
            // glyph is kerned against the last one found.
            if (glyph == nullptr) continue;
            if (previous != 0) pen += font.kerning(previous, c);
            // When the page is missing the glyph is left out, but the pen still moves, so the rest
            // of the line keeps its place.
            if (Texture2D* page = pageFor(font, glyph->page)) {
                const TexelSource source = texelsOf(page);
                const TexelRegion region{&source, glyph->rect, false};
                // The glyph's offset runs down from the top of the line while a Rect starts at its
                // lower edge: with lineTop 50, an offset of 4 and a height of 20 the quad starts
                // at y 26.
                const Rect quad(start + pen + glyph->xOffset, lineTop - glyph->yOffset - glyph->rect.size.height,
                                glyph->rect.size.width, glyph->rect.size.height);
                drawRegion(canvas, toCanvas, quad, region, false, false, tint, sampling);
            }
            pen += glyph->xAdvance;
            previous = c;
        }
        lineTop -= lineHeight;
    }
}

}  // namespace engine
