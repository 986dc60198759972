#pragma once

#include <string>

#include "engine/menus/MenuItem.h"

namespace puzzle {

// The animated image button of the map and play screens. While its animation
// switch is on it pulses to 1.07 x its base scale and back (1.2 x with the big
// pulse), 1 s each way; a press pops it as the welcome screen's button does
// (see menu_button::MakePressPop) and shows the selected image; activation
// plays the click sound, then runs the callback.
//
// Every factory returns the autoreleased button, or null when an image or
// sprite frame cannot be loaded.
class DefaultBubbleMenuItem : public engine::MenuItemImage {
public:
    using Callback = engine::MenuItem::Callback;

    static constexpr float kPulseFactor = 1.07f;
    static constexpr float kBigPulseFactor = 1.2f;
    static constexpr float kPulseHalfSeconds = 1.0f;
    static constexpr int kPulseTag = 0x627562;

    static DefaultBubbleMenuItem* menuWithSprites(engine::Node* normal, engine::Node* selected, float scaleX,
                                                  float scaleY, bool animation, const Callback& callback);
    // one image file as normal and selected image, a third of the visible width wide
    static DefaultBubbleMenuItem* menuWithFileImageNames(const std::string& name, bool animation,
                                                         const Callback& callback);
    static DefaultBubbleMenuItem* menuWithFileImageFrames(const std::string& normalFrame,
                                                          const std::string& selectedFrame, float scaleX, float scaleY,
                                                          bool animation, const Callback& callback);

    bool initWithSprites(engine::Node* normal, engine::Node* selected, float scaleX, float scaleY, bool animation,
                         const Callback& callback);

    void selected() override;
    void activate() override;

    // the animation switch: the idle pulse runs while it is on
    void SetIfAnimation(bool on);
    void SetIfBigPulse(bool big);
    float GetBaseScaleX() const { return baseScaleX_; }
    float GetBaseScaleY() const { return baseScaleY_; }

protected:
    DefaultBubbleMenuItem() = default;

private:
    void restartPulse();

    float baseScaleX_ = 1.0f;
    float baseScaleY_ = 1.0f;
    bool animation_ = false;
    bool bigPulse_ = false;
    bool pulseRunning_ = false;
};

}  // namespace puzzle
