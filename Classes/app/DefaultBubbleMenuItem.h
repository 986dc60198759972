#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/menus/MenuItem.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace classic {

// The welcome screen's image button. One made from images dances from the
// moment it is initialised: it grows to 1.1 x its scale and back, 1 s each
// way, until StopDancing. A press pops it (see menu_button::MakePressPop)
// without switching to the selected image; every release plays the click
// sound, before the menu activates it.
//
// Every factory returns the autoreleased button, or null when an image or
// sprite frame cannot be loaded.
class DefaultBubbleMenuItem : public engine::MenuItemImage {
public:
    using Callback = engine::MenuItem::Callback;

    static constexpr float kDanceFactor = 1.1f;
    static constexpr float kDanceHalfSeconds = 1.0f;
    static constexpr int kTextTag = 90100;
    static constexpr int kTextShadowTag = 90101;

    static DefaultBubbleMenuItem* menuWithSprites(engine::Node* normal, engine::Node* selected, float scaleX,
                                                  float scaleY, engine::Ref* target, const Callback& callback);
    // one image file as normal and selected image, a third of the visible width wide
    static DefaultBubbleMenuItem* menuWithFileImageNames(const std::string& name, engine::Ref* target,
                                                         const Callback& callback);
    static DefaultBubbleMenuItem* menuWithFileImageFrames(const std::string& normalFrame,
                                                          const std::string& selectedFrame, float scaleX, float scaleY,
                                                          engine::Ref* target, const Callback& callback);
    // frame 2 is laid centred over frame 1 (normal) and over frame 3
    // (selected); frame 4 is not used
    static DefaultBubbleMenuItem* menuWithFileDoubleImageFrames(const std::string& frame1, const std::string& frame2,
                                                                const std::string& frame3, const std::string& frame4,
                                                                float scaleX, float scaleY, engine::Ref* target,
                                                                const Callback& callback);
    // the frames with the text in a bitmap font and its shadow font; the
    // numbers and the flag are not used
    static DefaultBubbleMenuItem* menuWithFileImageFramesWithText(
        const std::string& normalFrame, const std::string& selectedFrame, float scaleX, float scaleY,
        engine::Ref* target, const Callback& callback, const std::string& text, const std::string& font,
        const std::string& shadowFont, int unused1, int unused2, bool unused3);
    // the same with the text larger and a little off centre; the colour is not used
    static DefaultBubbleMenuItem* menuWithFileImageFramesWithText(
        const std::string& normalFrame, const std::string& selectedFrame, float scaleX, float scaleY,
        engine::Ref* target, const Callback& callback, const std::string& text, const std::string& font,
        const std::string& shadowFont, const engine::Color3B& colour, int unused1, int unused2, bool unused3);
    // a text button on the frames "Button.png" and "ButtonClicked.png" with
    // an icon from imageName (none when empty); it does not dance
    static DefaultBubbleMenuItem* menuWithText(const std::string& text, const std::string& imageName, float iconScaleX,
                                               float iconScaleY, engine::Ref* target, const Callback& callback);

    ~DefaultBubbleMenuItem() override;

    // press: the pop; release: the click sound
    void selected() override;
    void unselected() override;

    bool initWithSprites(engine::Node* normal, engine::Node* selected, float scaleX, float scaleY, engine::Ref* target,
                         const Callback& callback);
    bool initWithFileImageNames(const std::string& name, engine::Ref* target, const Callback& callback);
    bool initWithFileImageFrames(const std::string& normalFrame, const std::string& selectedFrame, float scaleX,
                                 float scaleY, engine::Ref* target, const Callback& callback);
    bool initWithFileImageFramesWithText(const std::string& normalFrame, const std::string& selectedFrame, float scaleX,
                                         float scaleY, engine::Ref* target, const Callback& callback,
                                         const std::string& text, const std::string& font,
                                         const std::string& shadowFont, int unused1, int unused2, bool unused3);
    bool initWithFileImageFramesWithText(const std::string& normalFrame, const std::string& selectedFrame, float scaleX,
                                         float scaleY, engine::Ref* target, const Callback& callback,
                                         const std::string& text, const std::string& font,
                                         const std::string& shadowFont, const engine::Color3B& colour, int unused1,
                                         int unused2, bool unused3);
    bool initWithText(const std::string& text, float scaleX, float scaleY, engine::Sprite* iconSprite, float iconScaleX,
                      float iconScaleY, engine::Ref* target, const Callback& callback);

    // stops every action: the dance and a pop in progress; the scale stays
    void StopDancing();
    // does nothing
    void ResetAnimation();
    // initialises the button again with new frames, keeping target and
    // callback; the dance starts again
    void changeImageFrames(const std::string& normalFrame, const std::string& selectedFrame, float scaleX,
                           float scaleY);

    // the scale at rest; a caller that rescales the button writes it here
    float baseScaleX = 1.0f;
    float baseScaleY = 1.0f;
    // the icon and the text of a text button, else null (children)
    engine::Sprite* icon = nullptr;
    engine::Label* label = nullptr;
    // stored for changeImageFrames only
    engine::Ref* target = nullptr;
    Callback callback;

protected:
    DefaultBubbleMenuItem() = default;

private:
    enum class TextPlacement { Centred, Large };
    bool initWithFramesAndText(const std::string& normalFrame, const std::string& selectedFrame, float scaleX,
                               float scaleY, engine::Ref* target, const Callback& callback, const std::string& text,
                               const std::string& font, const std::string& shadowFont, TextPlacement placement);
};

}  // namespace classic
