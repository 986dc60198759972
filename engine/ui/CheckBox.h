/*
 * Holds the images, tick state and listener of a tick box. The size follows the normal background
 * image alone, through contentAdaptSize, so the other four images do not affect it. Code sets the
 * state with setSelected, which stores the flag and leaves the listener uncalled; touches come in
 * through onTouchEvent.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A box that a touch ending inside it ticks or unticks. Touch-enabled from the
// start; its size is the background image's.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // The five names are all plain strings, so a swapped pair still compiles: normal background,
    // selected background, cross, disabled background, disabled cross. LayoutReader passes its
    // "pressedImage" as the second.
    void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                      const std::string& backGroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // The image getters return references into the box, so they hold only as long as the box
    // lives.
    const WidgetImage& getBackGroundImage() const { return backGround_; }
    const WidgetImage& getFrontCrossImage() const { return cross_; }
    const WidgetImage& getBackGroundSelectedImage() const { return backGroundSelected_; }
    const WidgetImage& getBackGroundDisabledImage() const { return backGroundDisabled_; }
    const WidgetImage& getFrontCrossDisabledImage() const { return crossDisabled_; }

    // sets the state without an event
    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    // told after each toggle by touch
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    std::string getDescription() const override { return "CheckBox"; }

protected:
    CheckBox() = default;
    Size contentAdaptSize() const override { return backGround_.getSize(); }
    void onTouchEvent(TouchEventType type) override;

private:
    WidgetImage backGround_;
    WidgetImage backGroundSelected_;
    WidgetImage cross_;
    WidgetImage backGroundDisabled_;
    WidgetImage crossDisabled_;
    bool selected_ = false;
    // Holds one listener: a second addEventListener replaces the first. It is empty until one is
    // set, and calling an empty std::function throws, so it must be tested before a call.
    EventCallback eventCallback_;
};

}  // namespace ui
}  // namespace engine
