#pragma once

#include <functional>
#include <set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;

namespace KeyCode {
constexpr int Back = 8;
}

// One finger on the screen. Locations are in world (screen) coordinates.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };
    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // the node whose place in the scene graph gives the priority, or null
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

// Delivers each touch to one listener at a time: a listener that claims the
// touch in onTouchBegan gets its moves and its end; with swallowing on, the
// claimed touch reaches no listener behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool swallow_ = false;
    std::set<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

// Keeps the listeners and delivers input to them. Listeners bound to a node
// are ordered by the node's place in the running scene (the node drawn last
// comes first) and hear nothing while their node is not running or hidden;
// fixed-priority listeners come before scene-graph ones when their priority is
// negative and after them otherwise (equal priorities: order of addition).
//
// Touches: a began is offered to the listeners in that order until one that
// swallows claims it (or a listener stops the event); its moves, end and
// cancel go to the claimers only, in the same order, as long as they are
// enabled and their node is running (a node hidden after the claim still gets
// the rest of its touch). Keys go to every enabled keyboard listener whose
// node is running, in the same order.
//
// With the global switch off nothing is delivered, except that a touch which
// was claimed before the switch went off and ends meanwhile reaches its
// claimers as a cancel, so that they can let go of it.
//
// Listeners may be added or removed from inside a callback: a listener added
// during a dispatch hears the next event, one removed hears nothing further
// (if it claimed the touch while removing itself, a swallowing one still ends
// the offer).
// The node of a listener is retained while its callback runs.
class EventDispatcher {
public:
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // the global input switch
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // entry points of the platform (the host)
    void handleTouchBegan(int id, const Vec2& location);
    void handleTouchMoved(int id, const Vec2& location);
    void handleTouchEnded(int id, const Vec2& location);
    void handleTouchCancelled(int id, const Vec2& location);
    void handleKeyPressed(int keyCode);
    void handleKeyReleased(int keyCode);

    std::size_t listenerCount() const { return listeners_.size(); }
    // touches that went down and have not ended yet (claimed by a listener)
    std::size_t activeTouchCount() const { return touches_.size(); }

private:
    enum Phase { kBegan, kMoved, kEnded, kCancelled };
    // the registered listeners of the kind in delivery order, retained
    std::vector<EventListener*> orderedListeners(EventListener::Kind kind) const;
    static bool canHear(const EventListener* listener, bool checkVisibility);
    void dispatchTouch(int phase, int id, const Vec2& location);
    void beginTouch(int id, const Vec2& location);
    void continueTouch(Touch* touch, int phase);
    void dispatchKey(bool pressed, int keyCode);
    Touch* findTouch(int id) const;
    void forgetTouch(Touch* touch);

    std::vector<EventListener*> listeners_;  // retained
    std::vector<Touch*> touches_;            // retained, active touches
    bool enabled_ = true;
};

// Switches a node's own one-by-one touch listener on or off. The listener,
// kept retained in slot, forwards to the node's onTouchBegan/Moved/Ended/
// Cancelled and is ordered by the node's place in the scene graph.
template <class TouchNode>
void switchOwnTouchListener(EventListenerTouchOneByOne*& slot, TouchNode* node, bool enabled, bool swallow,
                            EventDispatcher* dispatcher) {
    if (!enabled) {
        if (slot != nullptr) {
            dispatcher->removeEventListener(slot);
            safeRelease(slot);
        }
        return;
    }
    if (slot != nullptr) return;
    slot = EventListenerTouchOneByOne::create();
    slot->retain();
    slot->setSwallowTouches(swallow);
    slot->onTouchBegan = [node](Touch* t, Event* e) { return node->onTouchBegan(t, e); };
    slot->onTouchMoved = [node](Touch* t, Event* e) { node->onTouchMoved(t, e); };
    slot->onTouchEnded = [node](Touch* t, Event* e) { node->onTouchEnded(t, e); };
    slot->onTouchCancelled = [node](Touch* t, Event* e) { node->onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(slot, node);
}

}  // namespace engine
