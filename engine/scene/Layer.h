#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;
class Event;
class EventListenerTouchOneByOne;
class EventListenerKeyboard;

// A full-screen node that can receive touches and keys.
class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;
    bool init() override;

    // Builds the layer's content; called once by whoever made the layer,
    // before it is shown. Does nothing by default.
    virtual void setScene() {}

    // one-by-one touches delivered to the onTouch* operations below
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return swallowTouches_; }
    EventListenerTouchOneByOne* getTouchListener() const { return touchListener_; }
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // keys (the back key among them) delivered to onKeyPressed/onKeyReleased
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keyListener_ != nullptr; }
    virtual void onKeyPressed(int keyCode, Event* event);
    virtual void onKeyReleased(int keyCode, Event* event);

protected:
    Layer() = default;

private:
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    EventListenerKeyboard* keyListener_ = nullptr;
    bool swallowTouches_ = true;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

protected:
    LayerColor() = default;
};

}  // namespace engine
