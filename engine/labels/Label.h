#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class BMFont;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A text node. The node itself draws nothing (the software renderer in
// engine/render draws its text in its content box); the content size follows
// the text:
// - bitmap fonts (.fnt): measured from the font's glyph metrics (the page
//   images are not loaded);
// - TrueType fonts: the font file is not rasterised, so each character counts
//   as 0.6 x the font size wide and each line as 1.2 x the font size high.
// Dimensions set with setDimensions replace the measured width or height
// (a 0 keeps the measured one). Colour and opacity are the node's.
class Label : public Node {
public:
    enum class Type { BMFONT, TTF };

    static constexpr float kTTFCharWidthFactor = 0.6f;
    static constexpr float kTTFLineHeightFactor = 1.2f;

    static Label* create();
    // null when the .fnt file is missing or unreadable
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT);
    // the font file need not exist (it is not read)
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize);

    bool init() override;
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment);

    Type getLabelType() const { return type_; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // characters (code points), line breaks included
    std::size_t getStringLength() const;
    int getStringNumLines() const;

    // false (and nothing changed) when the font cannot be loaded
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return fntFile_; }
    void setTTFFontFile(const std::string& fontFile) { fontFile_ = fontFile; }
    const std::string& getTTFFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // the font's line height (bitmap fonts) or 1.2 x the font size
    float getLineHeight() const;

    void setAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    void setAlignment(TextHAlignment h, TextVAlignment v) {
        hAlignment_ = h;
        vAlignment_ = v;
    }
    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextHAlignment getTextAlignment() const { return hAlignment_; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }

    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int size) {
        outlineColor_ = color;
        outlineSize_ = size;
    }
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2)) {
        shadowColor_ = color;
        shadowOffset_ = offset;
        shadowEnabled_ = true;
    }
    void disableEffects() {
        outlineSize_ = 0;
        shadowEnabled_ = false;
    }
    int getOutlineSize() const { return outlineSize_; }
    bool isShadowEnabled() const { return shadowEnabled_; }

protected:
    Label() = default;
    void updateContent();

private:
    Type type_ = Type::TTF;
    std::string text_;
    std::string fntFile_;
    const BMFont* font_ = nullptr;
    std::string fontFile_;
    float fontSize_ = 12.0f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_;
    Color4B outlineColor_;
    int outlineSize_ = 0;
    Color4B shadowColor_;
    Size shadowOffset_;
    bool shadowEnabled_ = false;
};

}  // namespace engine
