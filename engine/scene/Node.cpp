/*
 * Builds the scene tree and ties each node to the timers and actions kept by the Director. A
 * parent holds one reference per child and keeps children_ sorted by z order; parent_ is a plain
 * back pointer. Enter and exit calls travel down the tree and switch running_, which decides
 * whether new timers and actions start paused. Transforms and opacity are worked out from the
 * parent chain, the opacity being stored and pushed down on change.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
// One counter for all nodes, raised at each insertion, so a higher number means a later arrival,
// whichever parent it was.
unsigned nextOrderOfArrival = 1;
}

Node::Node() = default;

Node* Node::create() { return initAndAutorelease(new (std::nothrow) Node()); }

bool Node::init() { return true; }

Node::~Node() {
    // Scheduled updates capture this node, so everything registered for it is withdrawn before its
    // memory goes.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // A child retained elsewhere outlives this node and must not keep pointing at it.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_ != nullptr) userObject_->release();
}

void Node::addChild(Node* child) { addChild(child, child != nullptr ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    // A child that already has a parent is refused and not moved; it has to be removed from there
    // first.
    if (child == nullptr || child->parent_ != nullptr || child == this) return;
    insertChild(child, localZOrder);
    child->parent_ = this;
    // Brought up to date before onEnter, so the callback sees the opacity the child will be shown
    // with.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    // A child joining a running tree has missed the walk down from the scene, so it is entered
    // here. If the transition is still under way, the second call reaches it later with its
    // siblings.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) return;
    // Set before the child is added, so onEnter can already read it.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr) return;
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    // upper_bound finds the place behind equal values: with z orders 0, 0, 5 a new 0 goes in at
    // index 2. Siblings of one z order thus stay in order of arrival.
    auto pos = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(pos, child);
}

// Looks at direct children only and returns the first match in z order when several share the tag.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// The index must be valid on entry. The exit calls and the cleanup run while the child is still
// linked to its parent, so they can use it.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // the exit callbacks may have changed the list
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    // Comes last, since it may destroy the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Takes children from the back, so erasing moves no others, and asks for the size anew each time
// because callbacks may change the list.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference may be the last one, so the node may no longer exist when this
    // returns.
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    // Inserting gives a new arrival number too, so the child ends up behind its siblings of the
    // same z order even if z did not change.
    insertChild(child, localZOrder);
    child->release();  // insertChild retained it again
}

void Node::setLocalZOrder(int z) {
    if (parent_ != nullptr) {
        // Goes through the parent because changing the value in place would break the sorting that
        // insertChild's search relies on.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::setUserObject(Ref* object) { assignRetained(userObject_, object); }

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

AffineTransform Node::getNodeToParentTransform() const {
    // The sign makes positive angles turn the x axis towards negative y: at 90 degrees c is 0 and
    // s is -1, so at scale 1 the vector 1,0 becomes 0,-1.
    const float radians = -rotation_ * 3.14159265358979323846f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    const Vec2 anchor = ignoreAnchor_ ? Vec2() : getAnchorPointInPoints();
    // Chosen so that the anchor lands exactly on the position. With position x 200, anchor x 50,
    // scale 2 and no rotation, tx is 200 - 2 * 50 = 100, and the anchor maps to 100 + 100 = 200.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform is applied first and the root's
    // last.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// Given in the parent's coordinates and from this node's content size alone; children that stick
// out are not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    uint8_t parentOpacity = 255;
    // A parent that does not cascade counts as fully opaque.
    if (parent_ != nullptr && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow a byte, and the division rounds down:
    // 128 * 128 / 255 gives 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

void Node::onEnter() {
    // Reset at each entry, so that a child added before the transition ends is not told too early
    // that it has finished.
    transitionFinished_ = false;
    // Iterates over a copy, because a child's callback may add or remove siblings and so
    // invalidate iterators into children_.
    const auto children = children_;
    for (Node* child : children) child->onEnter();
    running_ = true;
    // Timers and actions added while the node was off stage were stored paused; this sets them
    // going.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    const auto children = children_;
    for (Node* child : children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    const auto children = children_;
    for (Node* child : children) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Only pauses: timers and actions are kept and go on if the node enters again. Dropping them
    // is left to cleanup.
    pause();
    running_ = false;
    const auto children = children_;
    for (Node* child : children) child->onExit();
}

// Removes the actions and timers of the whole subtree for good, so a later onEnter finds nothing
// to resume.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const auto children = children_;
    for (Node* child : children) child->cleanup();
}

void Node::update(float) {}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The last argument starts the update paused when the node is not on stage; resume in onEnter
    // releases it. The other schedule calls and runAction follow the same rule.
    Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                                                            !running_);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const Scheduler::Callback& callback, const std::string& key) { schedule(callback, 0.0f, key); }

void Node::schedule(const Scheduler::Callback& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(const Scheduler::Callback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const Scheduler::Callback& callback, float delay, const std::string& key) {
    // A repeat count of 0 leaves a single call, and the waiting time is passed as the delay, not
    // as the interval.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

// Holds back timers and actions of this node only; its children and its event listeners are not
// touched.
void Node::pause() {
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    if (action == nullptr) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

// This node is not passed along, so the action is removed by identity alone, whereas the calls by
// tag search only this node's actions.
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

}  // namespace engine
