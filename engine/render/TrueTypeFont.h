#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A TrueType font read with stb's rasteriser, with the coverage masks of the
// glyphs drawn so far.
class TrueTypeFont {
public:
    // A glyph's coverage (rows from the top) and its box relative to the pen
    // on the baseline, in pixels, y growing downwards.
    struct Glyph {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<uint8_t> coverage;
    };

    // null when the bytes are no TrueType font
    static std::unique_ptr<TrueTypeFont> fromBytes(std::string bytes);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // pixels per font unit at a font size (the height of the em square)
    float scaleForSize(float fontSize) const;
    // above the baseline (positive) and below it (negative), in font units
    float getAscent() const { return ascent_; }
    float getDescent() const { return descent_; }
    float advance(uint32_t codePoint) const;
    float kerning(uint32_t first, uint32_t second) const;
    // the glyph rasterised at a scale (pixels per font unit); kept for later calls
    const Glyph& glyph(uint32_t codePoint, float scale);

private:
    struct Info;
    TrueTypeFont() = default;

    std::string bytes_;  // the font info points into these
    std::unique_ptr<Info> info_;
    float ascent_ = 0;
    float descent_ = 0;
    std::map<std::pair<uint32_t, int>, Glyph> glyphs_;
};

}  // namespace engine
