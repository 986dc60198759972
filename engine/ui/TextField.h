#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Label;

namespace ui {

// An editable one-line text. Headless there is no keyboard: attachWithIME,
// insertText and deleteBackward stand for what the keyboard would do. A touch
// ending inside the field attaches it. Its size is the text's (or the
// placeholder's while empty), measured like a TrueType label.
class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextField() override;
    bool init() override;

    // cut to the maximum length when that is on
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringLength() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    // in characters
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled) { password_ = enabled; }
    bool isPasswordEnabled() const { return password_; }
    void setPasswordStyleText(const std::string& text) { passwordStyle_ = text; }
    // the text as shown: the password style repeated while that is on
    std::string getDisplayedText() const;

    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return attached_; }
    // typing: adds what fits under the maximum length
    void insertText(const std::string& text);
    void deleteBackward();

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    std::string getDescription() const override { return "TextField"; }

protected:
    TextField() = default;
    Size contentAdaptSize() const override;
    void onTouchEvent(TouchEventType type) override;

private:
    void fire(EventType type);
    std::string fitted(const std::string& text) const;

    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 20.0f;
    Color4B textColor_;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool password_ = false;
    std::string passwordStyle_ = "*";
    bool attached_ = false;
    EventCallback eventCallback_;
};

}  // namespace ui
}  // namespace engine
