#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    return autoreleasedOrNull(new (std::nothrow) Touch(id, location), true);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleasedOrNull(new (std::nothrow) EventListenerTouchOneByOne(), true);
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleasedOrNull(new (std::nothrow) EventListenerKeyboard(), true);
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr || listener->registered_) return;
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (listener == nullptr || listener->registered_) return;
    listener->retain();
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    std::vector<EventListener*> doomed;
    for (EventListener* listener : listeners_) {
        if (listener->node_ == node) doomed.push_back(listener);
    }
    for (EventListener* listener : doomed) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back());
    for (Touch* touch : touches_) touch->release();
    touches_.clear();
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Kind kind) const {
    std::vector<EventListener*> result;
    for (EventListener* listener : listeners_) {
        if (listener->getKind() == kind) result.push_back(listener);
    }
    return result;
}

void EventDispatcher::dispatchTouch(int, int, const Vec2&) {}

void EventDispatcher::dispatchKey(bool, int) {}

void EventDispatcher::handleTouchBegan(int id, const Vec2& location) { dispatchTouch(0, id, location); }
void EventDispatcher::handleTouchMoved(int id, const Vec2& location) { dispatchTouch(1, id, location); }
void EventDispatcher::handleTouchEnded(int id, const Vec2& location) { dispatchTouch(2, id, location); }
void EventDispatcher::handleTouchCancelled(int id, const Vec2& location) { dispatchTouch(3, id, location); }
void EventDispatcher::handleKeyPressed(int keyCode) { dispatchKey(true, keyCode); }
void EventDispatcher::handleKeyReleased(int keyCode) { dispatchKey(false, keyCode); }

}  // namespace engine
