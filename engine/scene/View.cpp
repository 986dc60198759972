/*
 * Keeps the retained platform view in one file-wide pointer, and the visible rectangle of a view
 * together with its frame.
 */
#include "engine/scene/View.h"

namespace engine {
namespace {
View* platformView = nullptr;
}

void View::setPlatformView(View* view) { assignRetained(platformView, view); }

View* View::getPlatformView() { return platformView; }

View* View::create(const Size& frameSize) { return autoreleasedOrNull(new (std::nothrow) View(frameSize), true); }

// Makes the whole frame visible again, so a narrower setVisibleRect() has to follow it.
void View::setFrameSize(const Size& size) {
    frameSize_ = size;
    visibleSize_ = size;
    visibleOrigin_ = {};
}

void View::setVisibleRect(const Rect& rect) {
    visibleOrigin_ = rect.origin;
    visibleSize_ = rect.size;
}

}  // namespace engine
