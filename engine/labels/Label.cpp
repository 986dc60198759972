/*
 * Keeps a text node's content size in step with its text, font and dimensions. Changes to the
 * text, the bitmap font, the font size or the dimensions store the new value and then recompute
 * the size in one shared step. That step measures with the glyph tables for bitmap fonts and with
 * fixed factors of the font size otherwise.
 */
#include "engine/labels/Label.h"

#include <algorithm>

#include "engine/labels/BMFont.h"

namespace engine {

Label* Label::create() { return initAndAutorelease(new (std::nothrow) Label()); }

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment) {
    auto* label = new (std::nothrow) Label();
    if (label == nullptr) return nullptr;
    return autoreleasedOrNull(label, label->initWithBMFont(fntFile, text, alignment));
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new (std::nothrow) Label();
    if (label == nullptr) return nullptr;
    return autoreleasedOrNull(label, label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment));
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize) {
    // The system font name is kept as the TrueType font file, and the label is measured as one.
    return createWithTTF(text, font, fontSize);
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment) {
    if (!init()) return false;
    type_ = Type::BMFONT;
    // The font comes before the text, so that setString() measures with it; a font that fails to
    // load fails the whole init.
    if (!setBMFontFilePath(fntFile)) return false;
    hAlignment_ = alignment;
    setString(text);
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!init()) return false;
    type_ = Type::TTF;
    // Fields are set directly, and the setString() at the end measures once with all of them in
    // place.
    fontFile_ = fontFile;
    fontSize_ = std::max(0.0f, fontSize);
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    setString(text);
    return true;
}

void Label::setString(const std::string& text) {
    text_ = text;
    updateContent();
}

std::size_t Label::getStringLength() const { return utf8ToCodePoints(text_).size(); }

int Label::getStringNumLines() const {
    if (text_.empty()) return 0;
    // Counting bytes is enough, since a newline byte never occurs inside a multi-byte UTF-8
    // character. "a" followed by a newline counts as two lines.
    return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    // Loaded before any member changes. The font belongs to the cache in BMFont, and the label
    // only borrows it.
    const BMFont* font = BMFont::load(fntFile);
    if (font == nullptr) return false;
    font_ = font;
    fntFile_ = fntFile;
    type_ = Type::BMFONT;
    updateContent();
    return true;
}

void Label::setFontSize(float size) {
    fontSize_ = std::max(0.0f, size);
    updateContent();
}

float Label::getLineHeight() const {
    if (type_ == Type::BMFONT && font_ != nullptr) return font_->getLineHeight();
    return fontSize_ * kTTFLineHeightFactor;
}

void Label::setDimensions(float width, float height) {
    // Negative values become 0, which updateContent() takes as "use the measured size".
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    updateContent();
}

// With a TrueType font of size 20, "abc" over "de" has 3 characters in its widest line and 2
// lines, so it measures 3 * 20 * 0.6 = 36 by 2 * 20 * 1.2 = 48. With a dimension width of 100 it
// becomes 100 by 48.
void Label::updateContent() {
    Size size;
    if (type_ == Type::BMFONT) {
        if (font_ != nullptr) size = font_->measure(text_);
    } else {
        std::size_t widest = 0;
        std::size_t current = 0;
        for (char32_t c : utf8ToCodePoints(text_)) {
            if (c == U'\n') {
                widest = std::max(widest, current);
                current = 0;
            } else {
                ++current;
            }
        }
        // Takes in the last line, which no newline closes.
        widest = std::max(widest, current);
        size = Size(static_cast<float>(widest) * fontSize_ * kTTFCharWidthFactor,
                    static_cast<float>(getStringNumLines()) * fontSize_ * kTTFLineHeightFactor);
    }
    if (dimensions_.width > 0) size.width = dimensions_.width;
    if (dimensions_.height > 0) size.height = dimensions_.height;
    setContentSize(size);
}

}  // namespace engine
