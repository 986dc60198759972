#pragma once

#include <string>

#include "engine/labels/Label.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A TrueType text widget; its size is the text's (see Label), or the size set
// when content adaptation is off (the text area).
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    ~Text() override;
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    std::size_t getStringLength() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    void setTextAreaSize(const Size& size);
    Label* getVirtualRenderer() const { return label_; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(const Size& size) override;
    std::string getDescription() const override { return "Text"; }

protected:
    Text() = default;
    Size contentAdaptSize() const override;

private:
    Label* label_ = nullptr;  // retained; not a child
};

// A bitmap-font text widget. A missing font file is logged and leaves the
// widget empty (zero size).
class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    ~TextBMFont() override;
    bool init() override;

    // false when the font cannot be loaded
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringLength() const;
    // null while no font is loaded
    Label* getVirtualRenderer() const { return label_; }

    std::string getDescription() const override { return "TextBMFont"; }

protected:
    TextBMFont() = default;
    Size contentAdaptSize() const override;

private:
    Label* label_ = nullptr;  // retained; not a child
    std::string fntFile_;
    std::string text_;
};

}  // namespace ui
}  // namespace engine
