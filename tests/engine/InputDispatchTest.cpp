/*
 * Feeds touches and key presses by hand into the director's event dispatcher and checks who hears
 * them, and in which order, by comparing a log of strings with an expected one. The fixture puts
 * an empty scene on stage; a test adds nodes, attaches recording listeners to them or to fixed
 * priorities, then calls the handle functions. Callbacks run inside those calls, so the log can be
 * read straight afterwards. The answer to began decides the rest: moved, ended and cancelled go
 * only to listeners that claimed the touch. Two small layer classes cover layers that receive
 * events through their own overrides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

class InputDispatchTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs one frame after handing over the scene, so a test body starts with scene_ already
        // running; nodes outside a running scene are not offered touches.
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
        runFrames(1);
    }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // a listener that writes "name:phase" for each call and claims per `claim`
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Captures name and claim by value because the callback runs long after recorder() has
        // returned; only the log is reached through the fixture.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log_.push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log_.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log_.push_back(name + ":cancelled"); };
        return listener;
    }

    // Ties the listener to a node, so its turn follows the node's place in the drawing order and
    // it falls silent when the node is hidden or off stage. The listener is returned so that a
    // test can replace single callbacks and keep the recording ones for the rest.
    EventListenerTouchOneByOne* listenOn(Node* node, const std::string& name, bool claim = false,
                                         bool swallow = false) {
        auto* listener = recorder(name, claim, swallow);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Places the listener by number instead of by node: negative priorities are asked before the
    // listeners on nodes, 0 and above after them, lower numbers first.
    EventListenerTouchOneByOne* listenAt(int priority, const std::string& name, bool claim = false,
                                         bool swallow = false) {
        auto* listener = recorder(name, claim, swallow);
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    // Sends one complete touch with a different point per phase. Since it ends the touch it began,
    // the same id can be used again and no active touch should remain.
    void tap(int id = 0) {
        dispatcher()->handleTouchBegan(id, {10, 10});
        dispatcher()->handleTouchMoved(id, {20, 20});
        dispatcher()->handleTouchEnded(id, {30, 30});
    }

    // Takes no reference, so it is good only while this scene is the running one; the back key
    // test replaces the scene and does not use it again.
    Scene* scene_ = nullptr;
    Log log_;
};

// The scene is drawn c, a1, a, a2, b: lower z first, children with negative z before their parent,
// equal z by arrival. Touches are offered in reverse, so b comes first and c last among the nodes.
// No listener claims, so the offer runs through the whole list.
TEST_F(InputDispatchTest, BeganIsOfferedByFixedPriorityThenDrawingOrderTopmostFirst) {
    Node* a = child(scene_, 0);
    Node* a1 = child(a, -1);     // drawn before a
    Node* a2 = child(a, 1);      // drawn after a
    Node* b = child(scene_, 0);  // same z as a, arrived later: drawn after a's subtree
    Node* c = child(scene_, -5);
    // registration order deliberately unrelated to the expected order
    listenAt(1, "fixed+1");
    listenOn(c, "c");
    listenAt(-1, "fixed-1");
    listenOn(a, "a");
    listenOn(b, "b");
    listenAt(0, "fixed0");
    listenOn(a1, "a1");
    listenAt(-10, "fixed-10");
    listenOn(a2, "a2");

    dispatcher()->handleTouchBegan(0, {1, 1});
    EXPECT_EQ(log_, (Log{"fixed-10:began", "fixed-1:began", "b:began", "a2:began", "a:began", "a1:began", "c:began",
                         "fixed0:began", "fixed+1:began"}));

    // a change of z-order moves the listener
    log_.clear();
    // With z now b 0, c 10 and a 20, the drawing order is b, c, a1, a, a2, and the offer starts at
    // a2. The subtree of a moves as a block; a1 and a2 keep their places around it.
    c->setLocalZOrder(10);
    a->setLocalZOrder(20);
    // Uses a new id because touch 0 was never ended.
    dispatcher()->handleTouchBegan(1, {1, 1});
    EXPECT_EQ(log_, (Log{"fixed-10:began", "fixed-1:began", "a2:began", "a:began", "a1:began", "c:began", "b:began",
                         "fixed0:began", "fixed+1:began"}));
}

TEST_F(InputDispatchTest, ClaimersGetTheRestOfTheTouchAndSwallowingStopsTheOffer) {
    struct Case {
        bool topSwallows;
        Log expected;
    };
    // In the second case top claims without swallowing, so the offer goes on to middle, which
    // declines, and to bottom, which claims as well. Two listeners then share one touch and each
    // later phase reaches both, in the order in which they were offered it.
    const std::vector<Case> cases = {
        {true, {"top:began", "top:moved", "top:ended"}},
        {false,
         {"top:began", "middle:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topSwallows);
        log_.clear();
        // Clears the nodes of the previous round; if their listeners still heard touches, the
        // second round would log names twice.
        scene_->removeAllChildren();
        Node* bottom = child(scene_, 0);
        Node* middle = child(scene_, 1);
        Node* top = child(scene_, 2);
        listenOn(bottom, "bottom", true, true);
        listenOn(middle, "middle", false);  // declines: gets nothing after began
        listenOn(top, "top", true, c.topSwallows);
        tap();
        EXPECT_EQ(log_, c.expected);
        EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
    }
}

// The four skipped listeners would claim and swallow, and those on stage lie above bottom. If one
// of them were asked by mistake, its name would appear in the log and bottom would be missing.
TEST_F(InputDispatchTest, HiddenStoppedAndDisabledListenersAreSkipped) {
    Node* hidden = child(scene_, 5);
    hidden->setVisible(false);
    Node* hiddenParent = child(scene_, 4);
    hiddenParent->setVisible(false);
    Node* underHidden = child(hiddenParent, 0);
    Node* offStage = Node::create();  // never added to the running scene
    // Held by hand because no parent owns this node; the matching release is at the end of the
    // test.
    offStage->retain();
    Node* disabledOwner = child(scene_, 3);
    Node* bottom = child(scene_, 0);

    listenOn(hidden, "hidden", true, true);
    listenOn(underHidden, "underHidden", true, true);
    listenOn(offStage, "offStage", true, true);
    listenOn(disabledOwner, "disabled", true, true)->setEnabled(false);
    listenOn(bottom, "bottom", true, true);

    tap();
    EXPECT_EQ(log_, (Log{"bottom:began", "bottom:moved", "bottom:ended"}));

    // a node that leaves the stage stops hearing
    log_.clear();
    // Keeps the node alive across its removal, so the silence that follows comes from being off
    // stage and not from destruction.
    bottom->retain();
    bottom->removeFromParent();
    tap();
    EXPECT_TRUE(log_.empty());
    bottom->release();
    offStage->release();
}

// Visibility counts when a touch is offered, not afterwards. A claimer that saw began must also
// see the end, or a button hidden while pressed would stay pressed.
TEST_F(InputDispatchTest, NodeHiddenAfterClaimStillGetsItsEnd) {
    Node* node = child(scene_, 0);
    listenOn(node, "node", true, true);
    dispatcher()->handleTouchBegan(0, {1, 1});
    node->setVisible(false);
    dispatcher()->handleTouchEnded(0, {1, 1});
    EXPECT_EQ(log_, (Log{"node:began", "node:ended"}));
}

TEST_F(InputDispatchTest, ListenersRemovedDuringDispatchHearNothingFurther) {
    Node* top = child(scene_, 2);
    Node* bottom = child(scene_, 1);
    auto* bottomListener = listenOn(bottom, "bottom", true, true);
    // Top claims without swallowing; otherwise bottom would be silent anyway and its removal would
    // prove nothing.
    auto* topListener = listenOn(top, "top", true, false);
    // the top listener removes the one below it, then itself once it has claimed
    topListener->onTouchBegan = [this, bottomListener](Touch*, Event*) {
        log_.push_back("top:began");
        dispatcher()->removeEventListener(bottomListener);
        return true;
    };
    // Writes the log before the removal, as this lambda and its captures belong to the listener
    // being removed. The ended phase of the same tap must then find no one.
    topListener->onTouchMoved = [this, topListener](Touch*, Event*) {
        log_.push_back("top:moved");
        dispatcher()->removeEventListener(topListener);
    };
    tap();
    EXPECT_EQ(log_, (Log{"top:began", "top:moved"}));
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);

    // a listener that removes itself while claiming keeps no claim
    log_.clear();
    auto* self = listenOn(bottom, "self", true, true);
    // Returning true after the removal must not record a claim: moved and ended stay out of the
    // log, and no touch is left active.
    self->onTouchBegan = [this, self](Touch*, Event*) {
        log_.push_back("self:began");
        dispatcher()->removeEventListener(self);
        return true;
    };
    tap();
    EXPECT_EQ(log_, (Log{"self:began"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

// A layer that drops itself from the scene (its last owner) from a callback.
class SelfRemovingLayer : public Layer {
public:
    static SelfRemovingLayer* create() { return initAndAutorelease(new (std::nothrow) SelfRemovingLayer()); }
    bool onTouchBegan(Touch*, Event*) override {
        // Drops the last reference while the dispatcher is still in this call, then claims the
        // touch all the same.
        if (removeOnBegan) removeFromParent();
        return true;
    }
    void onTouchEnded(Touch*, Event*) override {
        removeFromParent();
        ++*ends;
    }
    bool removeOnBegan = false;
    // Must be set before an end can arrive, as onTouchEnded writes through it. The counter lives
    // in the test and so can be read after the layer is gone.
    int* ends = nullptr;

private:
    SelfRemovingLayer() = default;
};

// Runs the same tap twice: the layer removes itself on began in the first round and on ended in
// the second. In both, the swallowed touch must not fall through to the node below, whose listener
// is the one still counted at the end.
TEST_F(InputDispatchTest, NodeDestroyedByItsOwnCallbackIsNotTouchedAfterwards) {
    for (bool onBegan : {true, false}) {
        SCOPED_TRACE(onBegan);
        int ends = 0;
        Node* below = child(scene_, 0);
        listenOn(below, "below", true, true);
        auto* layer = SelfRemovingLayer::create();
        layer->removeOnBegan = onBegan;
        layer->ends = &ends;
        layer->setTouchEnabled(true);
        layer->setSwallowsTouches(true);
        scene_->addChild(layer, 1);
        runFrames(1);  // the pool lets go: the scene is the layer's only owner
        // Guards the premise: with another reference left, removeFromParent would not destroy the
        // layer and the test would pass without testing anything.
        ASSERT_EQ(layer->getReferenceCount(), 1u);

        log_.clear();
        tap();
        runFrames(1);
        // removed on began: it swallowed the touch but is gone before its end
        EXPECT_EQ(ends, onBegan ? 0 : 1);
        EXPECT_TRUE(log_.empty());
        EXPECT_EQ(dispatcher()->listenerCount(), 1u);
        scene_->removeAllChildren();
    }
}

// Covers three moments for the switch: off for a whole touch, turned off between began and moved,
// and turned on between began and moved.
TEST_F(InputDispatchTest, GlobalSwitchOffDeliversNothingButCancelsClaimedTouches) {
    Node* node = child(scene_, 0);
    listenOn(node, "node", true, true);

    dispatcher()->setEnabled(false);
    tap(0);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);

    dispatcher()->setEnabled(true);
    // The claimer hears cancelled exactly once in place of an end; the moved and ended sent while
    // the switch is off add nothing to the log.
    dispatcher()->handleTouchBegan(1, {1, 1});
    dispatcher()->setEnabled(false);
    dispatcher()->handleTouchMoved(1, {2, 2});
    dispatcher()->handleTouchEnded(1, {3, 3});
    EXPECT_EQ(log_, (Log{"node:began", "node:cancelled"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);

    // a touch that went down while the switch was off stays unknown
    dispatcher()->handleTouchBegan(2, {1, 1});
    dispatcher()->setEnabled(true);
    log_.clear();
    dispatcher()->handleTouchMoved(2, {2, 2});
    dispatcher()->handleTouchEnded(2, {3, 3});
    EXPECT_TRUE(log_.empty());
}

TEST_F(InputDispatchTest, TouchKeepsStartPreviousAndCurrentLocations) {
    Node* node = child(scene_, 0);
    auto* listener = listenOn(node, "node", true, true);
    std::vector<Vec2> seen;
    listener->onTouchMoved = [&seen](Touch* t, Event*) {
        seen.push_back(t->getStartLocation());
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getLocation());
    };
    // Copies the callback, and both copies append to the same vector. Moved yields start (1,2),
    // previous (1,2), current (3,4); ended yields (1,2), (3,4), (5,6), so the start stays fixed
    // while previous trails by one event.
    listener->onTouchEnded = listener->onTouchMoved;
    dispatcher()->handleTouchBegan(7, {1, 2});
    dispatcher()->handleTouchMoved(7, {3, 4});
    dispatcher()->handleTouchEnded(7, {5, 6});
    EXPECT_EQ(seen, (std::vector<Vec2>{{1, 2}, {1, 2}, {3, 4}, {1, 2}, {3, 4}, {5, 6}}));
}

// Right lies on top and is asked first. It declines touch 0 at x 100, which falls to left, and
// swallows touch 1 at x 600, so left never hears of it. The later phases are interleaved to show
// that each id keeps its own claimer.
TEST_F(InputDispatchTest, MultipleTouchesAreTrackedApart) {
    Node* left = child(scene_, 0);
    Node* right = child(scene_, 1);
    auto* leftListener = listenOn(left, "left", true, true);
    auto* rightListener = listenOn(right, "right", false, true);
    // the right one claims only touches that start on the right half
    rightListener->onTouchBegan = [this](Touch* t, Event*) {
        const bool mine = t->getLocation().x > 360;
        if (mine) log_.push_back("right:began");
        return mine;
    };
    leftListener->onTouchBegan = [this](Touch*, Event*) {
        log_.push_back("left:began");
        return true;
    };
    dispatcher()->handleTouchBegan(0, {100, 100});
    dispatcher()->handleTouchBegan(1, {600, 100});
    dispatcher()->handleTouchMoved(1, {610, 100});
    dispatcher()->handleTouchEnded(0, {100, 100});
    dispatcher()->handleTouchCancelled(1, {610, 100});
    EXPECT_EQ(log_, (Log{"left:began", "right:began", "right:moved", "left:ended", "right:cancelled"}));
}

// Writes its key events into a log owned by the test, which must outlive the layer. Key events are
// handled by overriding the layer's methods, with no listener object in the test.
class KeyLayer : public Layer {
public:
    static KeyLayer* create(Log* log, const std::string& name) {
        auto* layer = initAndAutorelease(new (std::nothrow) KeyLayer());
        layer->log_ = log;
        layer->name_ = name;
        layer->setKeypadEnabled(true);
        return layer;
    }
    void onKeyPressed(int code, Event*) override { log_->push_back(name_ + ":pressed " + std::to_string(code)); }
    void onKeyReleased(int code, Event*) override { log_->push_back(name_ + ":released " + std::to_string(code)); }

private:
    KeyLayer() = default;
    Log* log_ = nullptr;
    std::string name_;
};

// Unlike a swallowed touch, a key reaches both layers on stage, topmost first. The 8 in the log is
// the numeric value of KeyCode::Back. The third layer has its keypad enabled too but stays silent
// because it is in no running scene.
TEST_F(InputDispatchTest, BackKeyReachesTheLayersOfTheRunningSceneOnly) {
    scene_->addChild(KeyLayer::create(&log_, "under"), 0);
    scene_->addChild(KeyLayer::create(&log_, "over"), 1);
    KeyLayer* offStage = KeyLayer::create(&log_, "offStage");
    offStage->retain();

    dispatcher()->handleKeyPressed(KeyCode::Back);
    dispatcher()->handleKeyReleased(KeyCode::Back);
    EXPECT_EQ(log_, (Log{"over:pressed 8", "under:pressed 8", "over:released 8", "under:released 8"}));

    log_.clear();
    dispatcher()->setEnabled(false);
    dispatcher()->handleKeyPressed(KeyCode::Back);
    EXPECT_TRUE(log_.empty());

    // a new scene takes over the back key
    dispatcher()->setEnabled(true);
    Scene* next = Scene::create();
    next->addChild(KeyLayer::create(&log_, "next"));
    Director::getInstance()->replaceScene(next);
    // Runs a frame between the request and the key, so the test does not depend on the switch
    // being immediate. The layers of the old scene must add nothing to the log.
    runFrames(1);
    dispatcher()->handleKeyPressed(KeyCode::Back);
    EXPECT_EQ(log_, (Log{"next:pressed 8"}));
    offStage->release();
}

}  // namespace
