// What the scheduler and the action manager keep about their entries while
// entries come and go during a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"

using engine::Scheduler;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FrameListsTest : public testing_support::EngineTest {};

// releases its node when the last copy goes: a callback that owns a node
struct NodeOwner {
    explicit NodeOwner(engine::Node* owned) : node(owned) { node->retain(); }
    ~NodeOwner() { node->release(); }
    engine::Node* node;
};

}  // namespace

TEST_F(FrameListsTest, EntriesAddedByATimerStartWithTheNextFrameInPriorityOrder) {
    Scheduler scheduler;
    int owner = 0;
    int others[40] = {};
    std::vector<std::string> log;
    scheduler.schedule(
        [&](float) {
            log.push_back("spawner");
            if (log.size() > 1) return;
            // enough timers to move the list while this one runs
            for (int& other : others) {
                scheduler.schedule([&log](float) { log.push_back("timer"); }, &other, 0.0f, 0, 0.0f, false, "t");
            }
            scheduler.scheduleUpdate([&log](float) { log.push_back("early"); }, &others[0], -1, false);
            scheduler.scheduleUpdate([&log](float) { log.push_back("twice"); }, &others[0], 5, false);
        },
        &owner, 0.0f, false, "spawner");
    scheduler.update(kFrame);
    EXPECT_EQ(log, std::vector<std::string>{"spawner"});
    scheduler.update(kFrame);
    ASSERT_EQ(log.size(), 43u);
    EXPECT_EQ(log[1], "early");
    EXPECT_EQ(log[2], "spawner");
    EXPECT_EQ(std::count(log.begin(), log.end(), "timer"), 40);
    // each timer ran once; the update of others[0] keeps running, once a frame
    scheduler.update(kFrame);
    EXPECT_EQ(log.size(), 45u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "twice"), 0);
    EXPECT_FALSE(scheduler.isScheduled("t", &others[3]));
}

TEST_F(FrameListsTest, ATargetKeepsItsOtherEntriesWhenOneEnds) {
    // every way an entry ends: run out, cancelled by itself, by the target
    struct Case {
        const char* name;
        void (*end)(Scheduler&, int*);
    };
    const Case cases[] = {
        {"once", [](Scheduler& s, int* t) { s.scheduleOnce([](float) {}, t, 0.0f, "ending"); }},
        {"repeat", [](Scheduler& s, int* t) { s.schedule([](float) {}, t, 0.0f, 2, 0.0f, false, "ending"); }},
        {"itself", [](Scheduler& s,
                      int* t) { s.schedule([&s, t](float) { s.unschedule("ending", t); }, t, 0.0f, false, "ending"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        int target = 0;
        int kept = 0;
        scheduler.schedule([&kept](float) { ++kept; }, &target, 0.0f, false, "kept");
        c.end(scheduler, &target);
        for (int i = 0; i < 4; ++i) scheduler.update(kFrame);
        EXPECT_FALSE(scheduler.isScheduled("ending", &target));
        EXPECT_TRUE(scheduler.isScheduled("kept", &target));
        EXPECT_EQ(kept, 4);
        // the same key may start again, and the target still stops as a whole
        c.end(scheduler, &target);
        EXPECT_TRUE(scheduler.isScheduled("ending", &target));
        scheduler.unscheduleAllForTarget(&target);
        scheduler.update(kFrame);
        EXPECT_EQ(kept, 4);
        EXPECT_FALSE(scheduler.isScheduled("kept", &target));
        EXPECT_FALSE(scheduler.isScheduled("ending", &target));
    }
}

TEST_F(FrameListsTest, RunningActionsAreCountedThroughEveryWayTheyEnd) {
    engine::ActionManager actions;
    engine::Node* node = engine::Node::create();
    engine::Node* other = engine::Node::create();
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(node), 0u);
    actions.pauseTarget(node);  // nothing to pause: the next action runs
    engine::Action* endless = engine::RepeatForever::create(engine::DelayTime::create(1.0f));
    endless->setTag(7);
    actions.addAction(endless, node, false);
    actions.addAction(engine::DelayTime::create(0.02f), node, false);
    actions.addAction(engine::DelayTime::create(5.0f), other, false);
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(node), 2u);

    actions.update(kFrame);
    actions.update(kFrame);  // the short one is done
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(node), 1u);
    EXPECT_EQ(actions.getActionByTag(7, node), endless);
    actions.pauseTarget(node);
    actions.update(10.0f);
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(other), 0u);
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(node), 1u);  // paused, not done
    actions.removeActionByTag(7, node);
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(node), 0u);
    EXPECT_EQ(actions.getActionByTag(7, node), nullptr);

    // an action added by another's step starts stepping the frame after
    int steps = 0;
    actions.addAction(engine::CallFunc::create([&] {
                          actions.addAction(engine::RepeatForever::create(engine::Sequence::create(
                                                engine::CallFunc::create([&steps] { ++steps; }))),
                                            other, false);
                      }),
                      node, false);
    actions.update(kFrame);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(other), 1u);
    actions.update(kFrame);
    EXPECT_EQ(steps, 1);
    actions.removeAllActionsFromTarget(other);
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(other), 0u);
}

TEST_F(FrameListsTest, DroppingAnActionThatOwnsANodeWithActionsOfItsOwn) {
    // the dropped action's callback owns the only reference to a node whose
    // destruction removes that node's actions from the same manager
    engine::ActionManager& actions = *engine::Director::getInstance()->getActionManager();
    engine::Node* owned = engine::Node::create();
    engine::Node* holder = engine::Node::create();
    holder->retain();
    actions.addAction(engine::RepeatForever::create(engine::DelayTime::create(1.0f)), owned, false);
    auto owner = std::make_shared<NodeOwner>(owned);
    actions.addAction(engine::CallFunc::create([owner] {}), holder, false);
    owner.reset();
    engine::AutoreleasePool::instance().drain();  // the call owns the node now
    actions.update(kFrame);                       // the call runs and is dropped, and the node with it
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(holder), 0u);
    actions.addAction(engine::DelayTime::create(1.0f), holder, false);
    EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(holder), 1u);
    holder->release();
}
