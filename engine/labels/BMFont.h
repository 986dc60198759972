#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/Types.h"

namespace engine {

// A bitmap font read from an AngelCode text .fnt file.
struct BMFontGlyph {
    Rect rect;  // in the page texture
    float xOffset = 0;
    float yOffset = 0;
    float xAdvance = 0;
    int page = 0;
};

class BMFont {
public:
    // the parsed font of the file, shared and kept for the run; null when the
    // file is missing or is not a text .fnt file
    static const BMFont* load(const std::string& fntFile);
    static void purgeCache();

    // Parses .fnt text. False, with "line N: what" in error and this font
    // unchanged, when it has no "common" line or no glyph, or a number is not
    // one or is out of range (coordinates and sizes 0 to 65535, offsets and
    // advances -65535 to 65535, character ids 0 to 0x10FFFF; the glyph with
    // id -1, for missing characters, is skipped).
    bool parse(const std::string& text, std::string* error = nullptr);

    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    const BMFontGlyph* glyph(uint32_t codePoint) const;
    float kerning(uint32_t first, uint32_t second) const;
    const std::map<int, std::string>& getPages() const { return pages_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    // the full path of the file it came from
    const std::string& getPath() const { return path_; }

    // The size of a text in this font: each line is as wide as the sum of its
    // advances and kernings, widened where the last glyph reaches beyond its
    // advance; the height is the line height times the number of lines.
    // Glyphs missing from the font are skipped.
    Size measure(const std::string& utf8) const;

private:
    float lineHeight_ = 0;
    float base_ = 0;
    std::unordered_map<uint32_t, BMFontGlyph> glyphs_;
    std::map<uint64_t, float> kernings_;
    std::map<int, std::string> pages_;
    std::string path_;
};

// The code points of UTF-8 text; a malformed byte counts as one code point.
std::u32string utf8ToCodePoints(const std::string& utf8);

}  // namespace engine
