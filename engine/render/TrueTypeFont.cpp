/*
 * Wraps stb's TrueType reader: fromBytes checks and opens a font, the metric methods answer in
 * unscaled font units, and glyph rasterises coverage masks and caches them. Callers multiply
 * metrics by scaleForSize to get lengths.
 */
#include "engine/render/TrueTypeFont.h"

#include <cmath>

#include <stb/stb_truetype.h>

namespace engine {
namespace {
// glyph masks kept before the cache starts over
constexpr std::size_t kMaxCachedGlyphs = 4096;
// scales within 1/4096 of each other share their masks
constexpr float kScaleSteps = 4096.0f;
}  // namespace

struct TrueTypeFont::Info {
    stbtt_fontinfo font;
};

// Returns null when stb cannot open the data. The bytes are moved into the font before stb sees
// them, because stb keeps a pointer into them and reads from it in later calls.
std::unique_ptr<TrueTypeFont> TrueTypeFont::fromBytes(std::string bytes) {
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->bytes_ = std::move(bytes);
    font->info_ = std::make_unique<Info>();
    const auto* data = reinterpret_cast<const unsigned char*>(font->bytes_.data());
    // The size is tested first because stb is not told how long the data is.
    if (font->bytes_.size() < 12 || stbtt_GetNumberOfFonts(data) <= 0) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || stbtt_InitFont(&font->info_->font, data, offset) == 0) return nullptr;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font->info_->font, &ascent, &descent, &lineGap);
    font->ascent_ = static_cast<float>(ascent);
    font->descent_ = static_cast<float>(descent);
    return font;
}

TrueTypeFont::~TrueTypeFont() = default;

float TrueTypeFont::scaleForSize(float fontSize) const {
    // Maps the em square, not ascent to descent, to the size: with 2048 units to the em, size 32
    // gives 1/64.
    return stbtt_ScaleForMappingEmToPixels(&info_->font, fontSize);
}

float TrueTypeFont::advance(uint32_t codePoint) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(codePoint), &advance, &bearing);
    return static_cast<float>(advance);
}

float TrueTypeFont::kerning(uint32_t first, uint32_t second) const {
    return static_cast<float>(
        stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(first), static_cast<int>(second)));
}

const TrueTypeFont::Glyph& TrueTypeFont::glyph(uint32_t codePoint, float scale) {
    // A scale of 0.01 gives 40.96, rounded to step 41, and the mask is made at 41 / 4096.
    const int step = static_cast<int>(std::lround(scale * kScaleSteps));
    const auto key = std::make_pair(codePoint, step);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    // Must come before the new entry is added. It ends the life of every Glyph reference handed
    // out earlier.
    if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();
    // The entry is made even if no mask follows, so blank characters are cached too.
    Glyph& glyph = glyphs_[key];
    const float quantised = static_cast<float>(step) / kScaleSteps;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    unsigned char* mask = stbtt_GetCodepointBitmap(&info_->font, quantised, quantised, static_cast<int>(codePoint),
                                                   &width, &height, &left, &top);
    if (mask != nullptr && width > 0 && height > 0) {
        glyph.width = width;
        glyph.height = height;
        glyph.left = left;
        glyph.top = top;
        glyph.coverage.assign(mask, mask + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
    stbtt_FreeBitmap(mask, nullptr);
    return glyph;
}

}  // namespace engine
