/*
 * Turns raw touch and key input into callbacks on registered listeners. Each event passes through
 * dispatchTouch or dispatchKey, which work from a retained, sorted copy of the listeners, so
 * callbacks may change the real list; canHear is asked again just before each call. A touch lives
 * across events in two places: touches_ holds the touch itself, and the claimed_ set of each
 * listener holds the ids it took. beginTouch fills both, and the end or cancel empties them.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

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
    // A listener can be registered only once, so a new node or priority needs a removal first. The
    // node is stored without being retained.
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
    // A null node is what marks the listener as fixed priority for band and canHear.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Searching by pointer means an unknown or already removed listener is never dereferenced, so
    // removing twice is harmless.
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    if (listener->getKind() == EventListener::Kind::TouchOneByOne) {
        // Claims must not survive a removal: if the listener is added back while the finger is
        // down, continueTouch sees that it no longer owns the touch.
        static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
    }
    // Last, because this may destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Collected first, since removeEventListener erases from listeners_ and would break the loop
    // over it.
    std::vector<EventListener*> doomed;
    for (EventListener* listener : listeners_) {
        if (listener->node_ == node) doomed.push_back(listener);
    }
    for (EventListener* listener : doomed) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back());
    // A dispatch in progress holds its own reference to its touch, so this does not destroy it
    // under a running callback.
    for (Touch* touch : touches_) touch->release();
    touches_.clear();
}

namespace {

// Numbers the nodes of a tree in drawing order: children with a negative
// z-order before their parent, the others after it (children are kept sorted
// by z-order, then arrival).
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order);
    // The map's size is the next number. A parent with children at z-order -1 and 0 gives 0 to the
    // first child, 1 to the parent and 2 to the second. Numbering goes on from tree to tree when
    // they share the map.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order);
}

const Node* rootOf(const Node* node) {
    while (node->getParent() != nullptr) node = node->getParent();
    return node;
}

// 0: fixed priority below zero, 1: scene graph, 2: fixed priority from zero
int band(const EventListener* listener) {
    if (listener->getSceneGraphNode() != nullptr) return 1;
    return listener->getFixedPriority() < 0 ? 0 : 2;
}

void releaseAll(std::vector<EventListener*>& listeners) {
    for (EventListener* listener : listeners) listener->release();
    listeners.clear();
}

// Keeps the listener's node alive while its callback runs.
class NodeGuard {
public:
    // Keeps its own copy of the pointer, because a callback that removes the listener sets
    // listener->node_ to null and the release would be missed. Fixed-priority listeners pass null.
    explicit NodeGuard(Node* node) : node_(node) {
        if (node_ != nullptr) node_->retain();
    }
    ~NodeGuard() {
        if (node_ != nullptr) node_->release();
    }
    NodeGuard(const NodeGuard&) = delete;
    NodeGuard& operator=(const NodeGuard&) = delete;

private:
    Node* node_;
};

}  // namespace

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Kind kind) const {
    std::vector<EventListener*> result;
    for (EventListener* listener : listeners_) {
        if (listener->getKind() == kind) result.push_back(listener);
    }

    // Drawing order of every tree that holds a running listener node; the
    // running scene is numbered last so that it comes before any other tree.
    std::unordered_map<const Node*, std::size_t> drawOrder;
    const Node* runningScene = Director::getInstance()->getRunningScene();
    for (const EventListener* listener : result) {
        const Node* node = listener->getSceneGraphNode();
        if (node == nullptr || !node->isRunning()) continue;
        const Node* root = rootOf(node);
        // A root already in the map means its tree is numbered, so several listeners in one tree
        // cost a single walk.
        if (root != runningScene && drawOrder.count(root) == 0) numberInDrawOrder(root, drawOrder);
    }
    if (runningScene != nullptr) numberInDrawOrder(runningScene, drawOrder);

    auto drawn = [&drawOrder](const EventListener* listener) {
        auto it = drawOrder.find(listener->getSceneGraphNode());
        // Adding 1 keeps 0 free for nodes without a number, since the first node drawn has number
        // 0.
        return it != drawOrder.end() ? it->second + 1 : 0;  // unnumbered: not running, last
    };
    // Bands come first, then drawing order from front to back, or ascending priority. Priorities 3
    // and -5 and one node listener come out as -5, the node, 3. The sort must be stable so that
    // ties, such as two listeners on one node, stay in order of addition.
    std::stable_sort(result.begin(), result.end(), [&](const EventListener* a, const EventListener* b) {
        const int bandA = band(a);
        const int bandB = band(b);
        if (bandA != bandB) return bandA < bandB;
        if (bandA == 1) return drawn(a) > drawn(b);
        return a->getFixedPriority() < b->getFixedPriority();
    });
    // A callback may remove any listener in the result, so each needs a reference until the caller
    // runs releaseAll.
    for (EventListener* listener : result) listener->retain();
    return result;
}

// The answer holds only for the moment, as any callback can disable or remove a listener or stop
// its node; callers ask before each delivery, not once for the list.
bool EventDispatcher::canHear(const EventListener* listener, bool checkVisibility) {
    if (!listener->registered_ || !listener->enabled_) return false;
    const Node* node = listener->node_;
    if (node == nullptr) return true;
    if (!node->isRunning()) return false;
    return !checkVisibility || node->isVisibleInTree();
}

Touch* EventDispatcher::findTouch(int id) const {
    for (Touch* touch : touches_) {
        if (touch->getId() == id) return touch;
    }
    return nullptr;
}

// Drops the list's reference, which may be the last, so callers that go on using the touch retain
// it beforehand.
void EventDispatcher::forgetTouch(Touch* touch) {
    auto it = std::find(touches_.begin(), touches_.end(), touch);
    if (it == touches_.end()) return;
    touches_.erase(it);
    touch->release();
}

void EventDispatcher::dispatchTouch(int phase, int id, const Vec2& location) {
    if (phase == kBegan) {
        // Nothing is recorded, so the later moves and end of this touch find no entry and are
        // dropped, even if the switch is on again by then.
        if (!enabled_) return;
        // a touch that went down again without having ended: the old one is over
        if (Touch* stale = findTouch(id)) {
            stale->retain();
            forgetTouch(stale);
            // The old touch must be cancelled before the new one is offered: claims are stored by
            // id alone, and both touches have the same id.
            continueTouch(stale, kCancelled);
            stale->release();
        }
        beginTouch(id, location);
        return;
    }

    Touch* touch = findTouch(id);
    // Normal for a touch that nobody claimed, since beginTouch has already forgotten it.
    if (touch == nullptr) return;
    touch->retain();
    // Updated even while the switch is off, so the first move after it comes back on is measured
    // from the last point reported.
    touch->moveTo(location);
    if (phase == kEnded || phase == kCancelled) {
        // Forgotten before the callbacks, so they already see the touch as over in
        // activeTouchCount.
        forgetTouch(touch);
        continueTouch(touch, enabled_ ? phase : kCancelled);
    } else if (enabled_) {
        continueTouch(touch, phase);
    }
    touch->release();
}

void EventDispatcher::beginTouch(int id, const Vec2& location) {
    Touch* touch = Touch::create(id, location);
    if (touch == nullptr) return;
    touch->retain();  // for the list of active touches
    touches_.push_back(touch);
    touch->retain();  // for this dispatch

    std::vector<EventListener*> listeners = orderedListeners(EventListener::Kind::TouchOneByOne);
    Event event(Event::Type::Touch);
    bool claimed = false;
    for (EventListener* listener : listeners) {
        if (!canHear(listener, true)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        // Without onTouchBegan a listener can claim nothing, so its other touch callbacks will not
        // run either.
        if (!touchListener->onTouchBegan) continue;
        bool claims = false;
        {
            NodeGuard guard(listener->node_);
            // Copied because the callback may replace or clear the listener's onTouchBegan, which
            // would destroy the function while it runs.
            const auto callback = touchListener->onTouchBegan;
            claims = callback(touch, &event);
        }
        if (claims) {
            // a listener removed by its own callback keeps no claim, but the
            // touch it took still goes no further
            if (listener->registered_) {
                touchListener->claimed_.insert(id);
                claimed = true;
            }
            // With A claiming without swallowing, B claiming with it and C behind them, A and B
            // both follow the touch and C is never asked.
            if (touchListener->isSwallowTouches()) break;
        }
        // Ends the offer only; claims already made stand.
        if (event.isStopped() || !enabled_) break;
    }
    releaseAll(listeners);
    // Without a claimer the later phases have no one to go to, so the touch leaves the list now.
    if (!claimed) forgetTouch(touch);
    touch->release();
}

void EventDispatcher::continueTouch(Touch* touch, int phase) {
    const int id = touch->getId();
    // Sorted afresh for each event, so a change of z-order since the touch began changes the order
    // of the claimers.
    std::vector<EventListener*> listeners = orderedListeners(EventListener::Kind::TouchOneByOne);
    // the claimers, fixed before any callback runs
    std::vector<EventListener*> claimers;
    for (EventListener* listener : listeners) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (touchListener->claimed_.count(id) == 0) continue;
        claimers.push_back(listener);
        // Erased before any callback, so a claimer that is skipped below or never reached keeps no
        // claim on an id that a later touch may use.
        if (phase == kEnded || phase == kCancelled) touchListener->claimed_.erase(id);
    }

    Event event(Event::Type::Touch);
    for (EventListener* listener : claimers) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (!canHear(listener, false)) continue;
        // removed and added back meanwhile: the claim is gone
        if (phase == kMoved && touchListener->claimed_.count(id) == 0) continue;
        std::function<void(Touch*, Event*)> callback;
        if (phase == kMoved) callback = touchListener->onTouchMoved;
        if (phase == kEnded) callback = touchListener->onTouchEnded;
        if (phase == kCancelled) callback = touchListener->onTouchCancelled;
        if (callback) {
            NodeGuard guard(listener->node_);
            callback(touch, &event);
        }
        if (event.isStopped()) break;
    }
    // Releases the whole sorted list, not just claimers, which borrows its pointers from it.
    releaseAll(listeners);
}

// Keys have no claims: each event is offered anew, so a listener added between press and release
// hears only the release. A handler keeps a key from those behind it by stopping the event.
void EventDispatcher::dispatchKey(bool pressed, int keyCode) {
    if (!enabled_) return;
    std::vector<EventListener*> listeners = orderedListeners(EventListener::Kind::Keyboard);
    Event event(Event::Type::Keyboard);
    for (EventListener* listener : listeners) {
        if (!canHear(listener, false)) continue;
        auto* keyListener = static_cast<EventListenerKeyboard*>(listener);
        const auto callback = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (callback) {
            NodeGuard guard(listener->node_);
            callback(keyCode, &event);
        }
        // A callback that turns the global switch off also ends delivery of the current key.
        if (event.isStopped() || !enabled_) break;
    }
    releaseAll(listeners);
}

void EventDispatcher::handleTouchBegan(int id, const Vec2& location) { dispatchTouch(kBegan, id, location); }
void EventDispatcher::handleTouchMoved(int id, const Vec2& location) { dispatchTouch(kMoved, id, location); }
void EventDispatcher::handleTouchEnded(int id, const Vec2& location) { dispatchTouch(kEnded, id, location); }
void EventDispatcher::handleTouchCancelled(int id, const Vec2& location) { dispatchTouch(kCancelled, id, location); }
void EventDispatcher::handleKeyPressed(int keyCode) { dispatchKey(true, keyCode); }
void EventDispatcher::handleKeyReleased(int keyCode) { dispatchKey(false, keyCode); }

}  // namespace engine
