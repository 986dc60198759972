/*
 * Scrolls a child container behind a clipping window by moving the container's position, which is
 * zero or negative on both axes. Every move made here goes through setInnerContainerPosition(),
 * which clamps it, and a change of either size clamps the position again. A touch records its
 * start, becomes a drag once it has moved far enough, and otherwise ends as a tap. The touch
 * handlers also call the Layout versions, so the ordinary touch events are still reported.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/input/EventDispatcher.h"

namespace engine {
namespace ui {

ScrollView* ScrollView::create() { return initAndAutorelease(new (std::nothrow) ScrollView()); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    container_ = Layout::create();
    if (container_ == nullptr) return false;
    addChild(container_);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The window must have its new size before this call, which enlarges a container that is now
    // too small. The container is null until init() has made it.
    if (container_ != nullptr) setInnerContainerSize(container_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& window = getContentSize();
    container_->setContentSize({std::max(size.width, window.width), std::max(size.height, window.height)});
    setInnerContainerPosition(container_->getPosition());
}

const Size& ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

Vec2 ScrollView::getMinContainerPosition() const {
    const Size& window = getContentSize();
    const Size& inner = container_->getContentSize();
    // A window 400 high over a container 1000 high gives -600. The cap at 0 keeps the lower bound
    // from passing the upper one, which std::clamp requires.
    return {std::min(0.0f, window.width - inner.width), std::min(0.0f, window.height - inner.height)};
}

Vec2 ScrollView::clamped(const Vec2& position) const {
    const Vec2 lowest = getMinContainerPosition();
    return {std::clamp(position.x, lowest.x, 0.0f), std::clamp(position.y, lowest.y, 0.0f)};
}

void ScrollView::setInnerContainerPosition(const Vec2& position) { container_->setPosition(clamped(position)); }

const Vec2& ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

void ScrollView::centerOn(const Vec2& containerPoint) {
    const Size& window = getContentSize();
    Vec2 position = getInnerContainerPosition();
    if (direction_ == Direction::VERTICAL || direction_ == Direction::BOTH) {
        // For a window 400 high and a point at y 900 this gives -700; over a container 1000 high
        // the clamp then stops at -600. An axis outside the scroll direction keeps its position.
        position.y = window.height / 2 - containerPoint.y;
    }
    if (direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH) {
        position.x = window.width / 2 - containerPoint.x;
    }
    setInnerContainerPosition(position);
}

Rect ScrollView::getVisibleRect() const {
    const Vec2& position = getInnerContainerPosition();
    const Size& window = getContentSize();
    return Rect(-position.x, -position.y, window.width, window.height);
}

Vec2 ScrollView::dragOffset(const Touch* touch) const {
    Vec2 offset = convertToNodeSpace(touch->getLocation()) - touchStart_;
    if (direction_ == Direction::VERTICAL || direction_ == Direction::NONE) offset.x = 0;
    if (direction_ == Direction::HORIZONTAL || direction_ == Direction::NONE) offset.y = 0;
    return offset;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    tracking_ = true;
    dragging_ = false;
    // Taken in the view's space, which does not move with the container; in the container's space
    // the scrolling itself would change the measured offset.
    touchStart_ = convertToNodeSpace(touch->getLocation());
    containerStart_ = getInnerContainerPosition();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    if (tracking_ && touch != nullptr) {
        const Vec2 moved = convertToNodeSpace(touch->getLocation()) - touchStart_;
        // The distance counts both axes, so a sideways move in a vertical view also rules out a
        // tap, though it scrolls nothing.
        if (!dragging_ && moved.length() >= kTouchSlop) dragging_ = true;
        // Adding the whole offset to the start position, not step by step, keeps the finger and
        // container together after a stretch spent against an end.
        if (dragging_) setInnerContainerPosition(containerStart_ + dragOffset(touch));
    }
    Layout::onTouchMoved(touch, event);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    // Decided before the flags are reset below.
    const bool tap = tracking_ && !dragging_ && touch != nullptr;
    // where the finger was lifted counts as its last move
    if (tracking_ && dragging_ && touch != nullptr) setInnerContainerPosition(containerStart_ + dragOffset(touch));
    tracking_ = false;
    dragging_ = false;
    // the listener may drop the last reference to this view
    retain();
    Layout::onTouchEnded(touch, event);
    if (tap && tapCallback_) {
        // A copy keeps the running function alive if the listener replaces itself.
        const TapCallback callback = tapCallback_;
        callback(this, container_->convertToNodeSpace(touch->getLocation()));
    }
    release();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    tracking_ = false;
    dragging_ = false;
    Layout::onTouchCancelled(touch, event);
}

}  // namespace ui
}  // namespace engine
