#pragma once

#include <functional>
#include <string>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

// A window onto a larger inner container that a finger drags. The view's own
// content size is the window; the scrolled children go into the inner
// container (getInnerContainer()), which is anchored at its lower-left corner
// and kept between its two ends: at rest and while dragged it never leaves a
// gap at either end of the window. The container follows the finger along
// the scroll direction from the moment the finger has moved kTouchSlop
// points away from where it went down; a touch that ends before that is a tap,
// reported to the tap listener with its point in the container's coordinates.
//
// The view claims (and swallows) the touches that begin inside its window
// while it is visible and enabled. Widgets inside the container that take
// touches themselves are offered a touch first and keep the ones they claim.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    using TapCallback = std::function<void(ScrollView* sender, const Vec2& containerPoint)>;

    // how far a finger may move, in points, before its touch is a drag
    static constexpr float kTouchSlop = 16.0f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return container_; }
    // never smaller than the window; the position is clamped again
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // clamped between getMinContainerPosition() and (0, 0)
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    // the container's position with its far (top or right) end at the
    // window's far end
    Vec2 getMinContainerPosition() const;

    // scrolls so that the container point lies as near the window's centre
    // as the ends allow
    void centerOn(const Vec2& containerPoint);
    // the part of the container inside the window, in container coordinates
    Rect getVisibleRect() const;

    void addTapEventListener(TapCallback callback) { tapCallback_ = std::move(callback); }

    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    std::string getDescription() const override { return "ScrollView"; }

protected:
    ScrollView() = default;

private:
    Vec2 clamped(const Vec2& position) const;
    // the finger's offset from where it went down, along the scroll direction
    Vec2 dragOffset(const Touch* touch) const;

    Layout* container_ = nullptr;  // a child of the view
    Direction direction_ = Direction::VERTICAL;
    TapCallback tapCallback_;
    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 touchStart_;      // in the view's coordinates
    Vec2 containerStart_;  // the container's position when the touch went down
};

}  // namespace ui
}  // namespace engine
