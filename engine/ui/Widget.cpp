/*
 * Gives nodes touch handling, a pressed state and a choice between a custom size and the size of
 * their content, and loads the images that widgets show. A touch claimed in onTouchBegan() runs
 * through the move, end or cancel handlers, which set the highlight first and then report through
 * onTouchEvent(). Each handler holds a reference to the widget while listeners run. Size changes
 * pass through setContentSize(), which subclasses steer by overriding contentAdaptSize().
 */
#include "engine/ui/Widget.h"

#include "engine/base/Log.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/images/Texture2D.h"
#include "engine/images/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {
namespace ui {

Widget* Widget::create() { return initAndAutorelease(new (std::nothrow) Widget()); }

// Takes the widget's touch listener away before its members go. A virtual call in a destructor
// runs this class's version, not a subclass's.
Widget::~Widget() { setTouchEnabled(false); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    return true;
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Cleared directly, not through setHighlighted(), so that onPressStateChanged() runs once for
    // both changes.
    if (!enabled) highlighted_ = false;
    onPressStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    switchOwnTouchListener(touchListener_, this, enabled, swallowTouches_,
                           Director::getInstance()->getEventDispatcher());
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // While there is no listener the flag is only stored; setTouchEnabled() passes it on later.
    if (touchListener_ != nullptr) touchListener_->setSwallowTouches(swallow);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    updateContentSize();
}

void Widget::setContentSize(const Size& size) {
    // Stored first, because the default contentAdaptSize() returns it. It is kept even while
    // ignored, so turning adaptation off brings the custom size back.
    customSize_ = size;
    Node::setContentSize(ignoreSize_ ? contentAdaptSize() : size);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space lets the plain rectangle hold for a moved, scaled or
    // rotated widget.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (touch == nullptr || !enabled_ || !touchEnabled_ || !isVisibleInTree()) return false;
    touchBegan_ = touch->getLocation();
    if (!hitTest(touchBegan_)) return false;
    // the handler may drop the last reference to this widget
    retain();
    setHighlighted(true);
    onTouchEvent(TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (touch == nullptr) return;
    touchMoved_ = touch->getLocation();
    retain();
    // The highlight goes off when the finger slides out and comes back when it returns; the touch
    // stays claimed.
    setHighlighted(hitTest(touchMoved_));
    onTouchEvent(TouchEventType::MOVED);
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (touch == nullptr) return;
    touchEnded_ = touch->getLocation();
    // Settled before any listener runs. A widget disabled during the touch gets CANCELED, even
    // with the finger inside.
    const bool inside = enabled_ && hitTest(touchEnded_);
    retain();
    setHighlighted(false);
    onTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (touch != nullptr) touchEnded_ = touch->getLocation();
    retain();
    setHighlighted(false);
    onTouchEvent(TouchEventType::CANCELED);
    release();
}

void Widget::onTouchEvent(TouchEventType type) {
    if (touchCallback_) {
        // the handler may replace itself or drop the widget
        const TouchCallback callback = touchCallback_;
        callback(this, type);
    }
    // Looked up after the touch listener has run, so a click listener it sets or removes counts
    // for this same touch.
    if (type == TouchEventType::ENDED && clickCallback_) {
        const ClickCallback callback = clickCallback_;
        callback(this);
    }
}

bool WidgetImage::load(const std::string& file, TextureResType type, const char* owner) {
    clear();
    // Recorded before loading, so getFile() still names an image that could not be found.
    file_ = file;
    type_ = type;
    // An empty name is a way to remove the image and logs no warning.
    if (file.empty()) return false;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file);
        if (frame == nullptr) {
            ENGINE_LOGW("ui", "%s: sprite frame not found: %s", owner, file.c_str());
            return false;
        }
        assignRetained(frame_, frame);
        assignRetained(texture_, frame->getTexture());
        // The frame's original size, not that of its texture, which may be a sheet shared by many
        // frames.
        size_ = frame->getOriginalSize();
        return true;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) {
        ENGINE_LOGW("ui", "%s: image not found: %s", owner, file.c_str());
        return false;
    }
    assignRetained(texture_, texture);
    size_ = texture->getContentSize();
    return true;
}

void WidgetImage::clear() {
    safeRelease(texture_);
    safeRelease(frame_);
    // Back to zero, so a widget sized by this image shrinks at its next size update. The file name
    // and type stay.
    size_ = Size();
}

}  // namespace ui
}  // namespace engine
