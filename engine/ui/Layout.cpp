/*
 * Creates layouts and loads their background image.
 */
#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

Layout* Layout::create() { return initAndAutorelease(new (std::nothrow) Layout()); }

bool Layout::init() {
    if (!Widget::init()) return false;
    // Comes after Widget::init so that this anchor is the one that stays; LayoutReader keeps it
    // when "anchor" is absent.
    setAnchorPoint({0.0f, 0.0f});
    return true;
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    backGroundImage_.load(file, type, "Layout background");
}

}  // namespace ui
}  // namespace engine
