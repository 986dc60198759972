/*
 * Implements a two-state box made of five images, flipped by a completed touch. Only the plain
 * background sets the content size, so it is the one load that refreshes it. A touch passes
 * through the base widget first, then changes the selection, then reaches the event callback.
 */
#include "engine/ui/CheckBox.h"

namespace engine {
namespace ui {

CheckBox* CheckBox::create() { return initAndAutorelease(new (std::nothrow) CheckBox()); }

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType type) {
    CheckBox* box = create();
    // The short form passes empty names for the selected background and both disabled images.
    if (box != nullptr) box->loadTextures(backGround, "", cross, "", "", type);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    loadTextureBackGround(backGround, type);
    loadTextureBackGroundSelected(backGroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backGroundDisabled, type);
    loadTextureFrontCrossDisabled(crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& file, TextureResType type) {
    backGround_.load(file, type, "CheckBox");
    updateContentSize();
}

void CheckBox::loadTextureBackGroundSelected(const std::string& file, TextureResType type) {
    backGroundSelected_.load(file, type, "CheckBox");
}

void CheckBox::loadTextureFrontCross(const std::string& file, TextureResType type) {
    cross_.load(file, type, "CheckBox");
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& file, TextureResType type) {
    backGroundDisabled_.load(file, type, "CheckBox");
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& file, TextureResType type) {
    crossDisabled_.load(file, type, "CheckBox");
}

void CheckBox::onTouchEvent(TouchEventType type) {
    // The base handling runs while selected_ still holds the old value.
    Widget::onTouchEvent(type);
    if (type != TouchEventType::ENDED) return;
    // The flip comes before the callback, so a handler that reads the state sees the new one.
    selected_ = !selected_;
    if (eventCallback_) {
        // Calling a local copy lets the handler replace the stored callback while it is running.
        const EventCallback callback = eventCallback_;
        callback(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

}  // namespace ui
}  // namespace engine
