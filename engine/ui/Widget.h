#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class SpriteFrame;
class Texture2D;
class Touch;

namespace ui {

// Where a widget's image comes from: an image file or a sprite frame of the
// sprite-frame cache.
enum class TextureResType { LOCAL, PLIST };

// The base of the UI-editor widgets. A touch-enabled widget has a one-by-one
// touch listener (scene-graph priority, swallowing on) that claims a touch
// beginning inside the widget's rectangle (in world space) while the widget is
// visible and enabled, and reports it to the touch-event listener:
// BEGAN, MOVED for each move, then ENDED when the touch ends inside the widget
// or CANCELED when it ends outside (or is cancelled).
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;

    // a disabled widget takes no touch
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // pressed look while a claimed touch is inside
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    EventListenerTouchOneByOne* getTouchListener() const { return touchListener_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    template <class T>
    void addTouchEventListener(T* target, void (T::*handler)(Ref*, TouchEventType)) {
        if (target == nullptr || handler == nullptr) {
            touchCallback_ = nullptr;
            return;
        }
        touchCallback_ = [target, handler](Ref* sender, TouchEventType type) { (target->*handler)(sender, type); };
    }
    // after ENDED
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Content size follows the widget's image or text while ignored (the
    // default for the widgets that have one); otherwise the size set is kept.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // keeps the size as the custom size, applied unless the size is ignored
    void setContentSize(const Size& size) override;
    const Size& getCustomSize() const { return customSize_; }

    // true when the world point lies inside the widget's rectangle
    virtual bool hitTest(const Vec2& worldPoint) const;

    // the touch handlers behind the listener
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // the layout's free-form tag and user text
    void setActionTag(int tag) { actionTag_ = tag; }
    int getActionTag() const { return actionTag_; }
    void setCallbackName(const std::string& name) { callbackName_ = name; }
    const std::string& getCallbackName() const { return callbackName_; }

    virtual std::string getDescription() const { return "Widget"; }

protected:
    Widget() = default;
    // the look to show after the enabled or highlighted state changed
    virtual void onPressStateChanged() {}
    // the size of the widget's image or text, when it has one
    virtual Size contentAdaptSize() const { return customSize_; }
    // re-applies the content size rule (after the image or text changed)
    void updateContentSize() { setContentSize(customSize_); }
    virtual void onTouchEvent(TouchEventType type);

private:
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    bool bright_ = true;
    bool swallowTouches_ = true;
    bool ignoreSize_ = false;
    Size customSize_;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBegan_;
    Vec2 touchMoved_;
    Vec2 touchEnded_;
    int actionTag_ = 0;
    std::string callbackName_;
};

// One image of a widget (normal, pressed, ...): the texture or sprite frame is
// held while it is shown. A missing image is logged and has zero size.
class WidgetImage {
public:
    WidgetImage() = default;
    WidgetImage(const WidgetImage&) = delete;
    WidgetImage& operator=(const WidgetImage&) = delete;
    ~WidgetImage() { clear(); }

    // false (and the image cleared) when the file or frame is missing
    bool load(const std::string& file, TextureResType type, const char* owner);
    void clear();
    bool isLoaded() const { return texture_ != nullptr; }
    const std::string& getFile() const { return file_; }
    TextureResType getType() const { return type_; }
    const Size& getSize() const { return size_; }
    Texture2D* getTexture() const { return texture_; }
    SpriteFrame* getSpriteFrame() const { return frame_; }

private:
    std::string file_;
    TextureResType type_ = TextureResType::LOCAL;
    Size size_;
    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
};

}  // namespace ui
}  // namespace engine
