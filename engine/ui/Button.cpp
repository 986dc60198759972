/*
 * Builds a button widget from three state images, a lazily made title label and a repeating scale
 * pulse. Images load through the shared WidgetImage loader, and only the normal one drives the
 * content size. Title font, size and colour are kept in fields, so they can be set before the
 * label exists and are applied when it is made.
 */
#include "engine/ui/Button.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/labels/Label.h"

namespace engine {
namespace ui {

Button* Button::create() { return initAndAutorelease(new (std::nothrow) Button()); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    if (button != nullptr) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

Button::~Button() { safeRelease(title_); }

bool Button::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    normal_.load(file, type, "Button");
    updateContentSize();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) { pressed_.load(file, type, "Button"); }

void Button::loadTextureDisabled(const std::string& file, TextureResType type) { disabled_.load(file, type, "Button"); }

Button::State Button::getDisplayState() const {
    // Disabled is tested first, so a button that is both disabled and highlighted reports
    // DISABLED.
    if (!isEnabled()) return State::DISABLED;
    return isHighlighted() ? State::PRESSED : State::NORMAL;
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    // Scale-9 keeps the size that was set, so adapting to the normal image is turned off with it
    // on and back on with it off.
    ignoreContentAdaptWithSize(!enabled);
}

void Button::setAnimationEnabled(bool enabled) {
    if (!enabled) {
        if (!pulsing_) return;
        pulsing_ = false;
        stopActionByTag(kPulseActionTag);
        // The pulse may stop at any point of its cycle, so the saved scale is put back after the
        // action is gone.
        setScale(pulseBaseX_, pulseBaseY_);
        return;
    }
    // A running pulse is left alone; reading the scale again midway would take an enlarged value
    // as the base.
    if (getActionByTag(kPulseActionTag) != nullptr) return;
    // a pulse stopped by a cleanup restarts from the scale it was switched on at
    if (!pulsing_) {
        pulseBaseX_ = getScaleX();
        pulseBaseY_ = getScaleY();
    }
    pulsing_ = true;
    // From a base scale of 2.0 this grows to 2.14 in 0.6 seconds, then shrinks back, a 1.2 second
    // cycle.
    auto* grow = ScaleTo::create(kPulseHalfSeconds, pulseBaseX_ * kPulseFactor, pulseBaseY_ * kPulseFactor);
    auto* shrink = ScaleTo::create(kPulseHalfSeconds, pulseBaseX_, pulseBaseY_);
    auto* pulse =
        RepeatForever::create(Sequence::create(EaseInOut::create(grow, 2.0f), EaseInOut::create(shrink, 2.0f)));
    pulse->setTag(kPulseActionTag);
    runAction(pulse);
}

Label* Button::getTitleRenderer() {
    if (title_ == nullptr) {
        title_ = Label::createWithTTF("", titleFont_, titleFontSize_);
        if (title_ == nullptr) return nullptr;
        // The label is not a child of the button, so this reference keeps it alive until the
        // destructor releases it.
        title_->retain();
        title_->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        title_->setColor(titleColor_);
    }
    return title_;
}

void Button::setTitleText(const std::string& text) {
    if (Label* title = getTitleRenderer()) title->setString(text);
}

std::string Button::getTitleText() const { return title_ != nullptr ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& font) {
    titleFont_ = font;
    if (title_ != nullptr) title_->setTTFFontFile(font);
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    if (title_ != nullptr) title_->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (title_ != nullptr) title_->setColor(color);
}

}  // namespace ui
}  // namespace engine
