/*
 * Builds a bar from one image and keeps its fill percentage within range. Loading an image
 * re-applies the size rule, so a bar with content adaptation on takes the new image's size at
 * once.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace engine {
namespace ui {

LoadingBar* LoadingBar::create() { return initAndAutorelease(new (std::nothrow) LoadingBar()); }

LoadingBar* LoadingBar::create(const std::string& file, TextureResType type, float percent) {
    LoadingBar* bar = create();
    if (bar == nullptr) return nullptr;
    bar->loadTexture(file, type);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

void LoadingBar::loadTexture(const std::string& file, TextureResType type) {
    image_.load(file, type, "LoadingBar");
    updateContentSize();
}

void LoadingBar::setPercent(float percent) {
    if (!(percent >= 0.0f)) percent = 0.0f;  // NaN too
    percent_ = std::min(percent, 100.0f);
}

void LoadingBar::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    // With scale9 on, adaptation goes off and the custom size replaces the image's size.
    ignoreContentAdaptWithSize(!enabled);
}

}  // namespace ui
}  // namespace engine
