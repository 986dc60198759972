/*
 * Creates an image widget, loads its picture and switches its sizing between the image's size and
 * a set size.
 */
#include "engine/ui/ImageView.h"

namespace engine {
namespace ui {

ImageView* ImageView::create() { return initAndAutorelease(new (std::nothrow) ImageView()); }

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    ImageView* view = create();
    if (view != nullptr) view->loadTexture(file, type);
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    image_.load(file, type, "ImageView");
    // The image's size feeds contentAdaptSize, so the size is worked out again after each load.
    updateContentSize();
}

void ImageView::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    // Replaces a choice made earlier through ignoreContentAdaptWithSize, in both directions.
    ignoreContentAdaptWithSize(!enabled);
}

}  // namespace ui
}  // namespace engine
