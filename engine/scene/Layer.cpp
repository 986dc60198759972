/*
 * Gives a node the window's size and optional touch and key input. Each kind of input is a
 * listener the layer holds while it is switched on, so a non-null pointer doubles as the enabled
 * flag. The handlers here do nothing and are there to be overridden. LayerColor only stores its
 * colour, opacity and size in the node.
 */
#include "engine/scene/Layer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() { return initAndAutorelease(new (std::nothrow) Layer()); }

Layer::~Layer() {
    // The key listener's callbacks capture this layer, so the listeners must be gone before the
    // object is.
    setTouchEnabled(false);
    setKeypadEnabled(false);
}

bool Layer::init() {
    // Position then places the layer's corner at 0,0 of its own space, not its centre, although
    // the anchor point reads 0.5, 0.5.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    switchOwnTouchListener(touchListener_, this, enabled, swallowTouches_,
                           Director::getInstance()->getEventDispatcher());
}

void Layer::setSwallowsTouches(bool swallow) {
    // Remembered even without a listener, so that a later setTouchEnabled(true) picks it up.
    swallowTouches_ = swallow;
    if (touchListener_ != nullptr) touchListener_->setSwallowTouches(swallow);
}

// False declines the touch; a layer that wants the moves and the end of it must override this and
// return true.
bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}

void Layer::setKeypadEnabled(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        if (keyListener_ != nullptr) {
            dispatcher->removeEventListener(keyListener_);
            safeRelease(keyListener_);
        }
        return;
    }
    // Switching on twice keeps the first listener, so a key is not reported twice.
    if (keyListener_ != nullptr) return;
    keyListener_ = EventListenerKeyboard::create();
    // The layer's own reference, given back by safeRelease when keys are switched off.
    keyListener_->retain();
    keyListener_->onKeyPressed = [this](int code, Event* e) { onKeyPressed(code, e); };
    keyListener_->onKeyReleased = [this](int code, Event* e) { onKeyReleased(code, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
}

void Layer::onKeyPressed(int, Event*) {}
void Layer::onKeyReleased(int, Event*) {}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer == nullptr) return nullptr;
    return autoreleasedOrNull(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    // The colour's alpha becomes the node's opacity, so an alpha of 128 behaves like
    // setOpacity(128).
    setOpacity(color.a);
    // Must follow Layer::init, which sets the window's size.
    setContentSize({width, height});
    return true;
}

}  // namespace engine
