/*
 * Exercises the engine's core objects: reference counting, containers, the scheduler, nodes and
 * the director's scene changes. Most scheduler tests drive a local scheduler with chosen time
 * steps, while the scene tests go through the director and advance it with runFrames. For scene
 * changes, layers append their callbacks to one shared log, and the test compares the whole
 * sequence, so both missing and misplaced calls show. Objects come from create functions and are
 * autoreleased, so one that is needed beyond the frames must be retained or held by the scene
 * tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Containers.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"
#include "support/EngineTest.h"

using engine::AutoreleasePool;
using engine::Director;

namespace {

class CoreTest : public testing_support::EngineTest {
protected:
    // outlives the scenes, which the fixture tears down after the test body
    std::vector<std::string> log;
};

// Counts its destruction.
class Probe : public engine::Ref {
public:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }

private:
    // Borrowed from the test, so the counter must outlive the probe.
    int* deaths_;
};

// Records its life-cycle callbacks.
class RecordingLayer : public engine::Layer {
public:
    // The label and the log are set before init, so they are already in place for whatever runs
    // from there on.
    static RecordingLayer* create(const std::string& name, std::vector<std::string>* log) {
        auto* layer = new RecordingLayer();
        layer->label_ = name;
        layer->log_ = log;
        return engine::autoreleasedOrNull(layer, layer->init());
    }
    // Each of the four life-cycle overrides calls the base class first and logs afterwards, so an
    // entry means that the base step is complete.
    void onEnter() override {
        Layer::onEnter();
        log_->push_back(label_ + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        log_->push_back(label_ + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        Layer::onExitTransitionDidStart();
        log_->push_back(label_ + ".exitStart");
    }
    void onExit() override {
        Layer::onExit();
        log_->push_back(label_ + ".exit");
    }
    void setScene() override { log_->push_back(label_ + ".setScene"); }
    ~RecordingLayer() override {
        // The pointer stays null until create fills it in, so a layer without a log is destroyed
        // silently. With a log, this entry shows when the last reference went, which the scene
        // tests use to check ownership.
        if (log_ != nullptr) log_->push_back(label_ + ".destroyed");
    }

private:
    std::string label_;
    std::vector<std::string>* log_ = nullptr;
};

// The scene becomes the layer's parent, and both are autoreleased, so the caller has to hand the
// scene on before the frame ends.
engine::Scene* sceneWith(const std::string& name, std::vector<std::string>* log) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(RecordingLayer::create(name, log));
    return scene;
}

TEST_F(CoreTest, AutoreleasedObjectLivesUntilTheFrameEndsUnlessRetained) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    kept->autorelease();
    // The count starts at 1 and goes to 2 here. The end of the frame takes away the autoreleased
    // reference, which leaves the 1 checked below, whereas the second probe drops from 1 to 0 and
    // dies.
    kept->retain();
    (new Probe(&deaths))->autorelease();
    EXPECT_EQ(deaths, 0);
    Director::getInstance()->runWithScene(engine::Scene::create());
    runFrames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(CoreTest, DictionaryKeepsInsertionOrderAndMovesReplacedKeysToTheEnd) {
    engine::Dictionary* dict = engine::Dictionary::create();
    dict->setObject(engine::String::create("1"), "a");
    dict->setObject(engine::String::create("2"), "b");
    dict->setObject(engine::String::create("3"), "c");
    // Setting "a" again removes its old place, so the order goes from a, b, c to b, c, a, with the
    // new value "4".
    dict->setObject(engine::String::create("4"), "a");
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(static_cast<engine::String*>(dict->objectForKey("a"))->getString(), "4");
    dict->removeObjectForKey("c");
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(dict->objectForKey("c"), nullptr);
}

TEST_F(CoreTest, BoxedValuesAreDistinguishableAtRunTime) {
    engine::Ref* values[] = {engine::String::create("x"), engine::Bool::create(true), engine::Integer::create(3),
                             engine::Float::create(1.5f), engine::Array::create(),    engine::Dictionary::create()};
    int strings = 0, bools = 0, arrays = 0, dicts = 0;
    for (engine::Ref* v : values) {
        strings += dynamic_cast<engine::String*>(v) != nullptr;
        bools += dynamic_cast<engine::Bool*>(v) != nullptr;
        arrays += dynamic_cast<engine::Array*>(v) != nullptr;
        dicts += dynamic_cast<engine::Dictionary*>(v) != nullptr;
    }
    // String, Bool, Array and Dictionary each match once, while Integer and Float must match none
    // of the four. A sum of 5 would mean that one boxed type passes for another.
    EXPECT_EQ(strings + bools + arrays + dicts, 4);
}

TEST_F(CoreTest, SchedulerRunsOnceAfterDelayEveryFrameAndAtInterval) {
    engine::Scheduler scheduler;
    int target = 0;
    std::vector<float> once, everyFrame, interval;
    scheduler.scheduleOnce([&](float dt) { once.push_back(dt); }, &target, 0.25f, "once");
    scheduler.schedule([&](float dt) { everyFrame.push_back(dt); }, &target, 0.0f, false, "frame");
    scheduler.schedule([&](float dt) { interval.push_back(dt); }, &target, 1.0f, false, "interval");
    // The step of 0.25 is exact in binary, so no rounding shifts the marks. The one-shot fires in
    // the first update, the zero interval in all ten, and the one-second timer at 1.0 s and 2.0 s.
    for (int i = 0; i < 10; ++i) scheduler.update(0.25f);  // 2.5 s
    EXPECT_EQ(once.size(), 1u);
    EXPECT_FLOAT_EQ(once[0], 0.25f);
    EXPECT_EQ(everyFrame.size(), 10u);
    EXPECT_EQ(interval.size(), 2u);
    EXPECT_FALSE(scheduler.isScheduled("once", &target));
    EXPECT_TRUE(scheduler.isScheduled("interval", &target));
}

TEST_F(CoreTest, SchedulerCallbackMayUnscheduleItselfAndOthers) {
    engine::Scheduler scheduler;
    int target = 0;
    int a = 0, b = 0;
    scheduler.schedule(
        [&](float) {
            ++a;
            // The entry removes itself while its own callback is running, so the scheduler has to
            // keep the callback alive until it returns.
            scheduler.unschedule("a", &target);
            scheduler.unschedule("b", &target);
        },
        &target, 0.0f, false, "a");
    scheduler.schedule([&](float) { ++b; }, &target, 0.0f, false, "b");
    // Both entries are registered before this update, and "a" comes first. Its callback cancels
    // "b" in the same pass, so "b" must be skipped although the pass had already begun.
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(CoreTest, PausedTargetDoesNotRunUntilResumed) {
    engine::Scheduler scheduler;
    int target = 0;
    int runs = 0;
    // The fourth argument registers the target as paused; the entry exists but gets no updates
    // before resumeTarget.
    scheduler.schedule([&](float) { ++runs; }, &target, 0.0f, true, "k");
    scheduler.update(0.1f);
    EXPECT_EQ(runs, 0);
    scheduler.resumeTarget(&target);
    scheduler.update(0.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(CoreTest, NodeSchedulesRunOnlyWhileItIsOnStage) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* node = engine::Node::create();
    node->retain();  // kept past the frames below
    int runs = 0;
    // Scheduling before the node has a parent is allowed. The entry waits, and the two frames
    // without the node on stage add no runs.
    node->schedule([&](float) { ++runs; }, "tick");
    Director::getInstance()->runWithScene(scene);
    runFrames(2);
    EXPECT_EQ(runs, 0);
    scene->addChild(node);
    runFrames(2);
    EXPECT_EQ(runs, 2);
    node->removeFromParent();  // cleanup drops the schedule
    runFrames(2);
    EXPECT_EQ(runs, 2);
    node->release();
}

TEST_F(CoreTest, ChildrenAreOrderedByZThenArrival) {
    engine::Node* parent = engine::Node::create();
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* c = engine::Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    // The lowest z comes first, so b leads, and a precedes c because both have z 1 and a arrived
    // earlier. Raising a to 2 then puts it behind c.
    EXPECT_EQ(parent->getChildren(), (std::vector<engine::Node*>{b, a, c}));
    parent->reorderChild(a, 2);
    EXPECT_EQ(parent->getChildren(), (std::vector<engine::Node*>{b, c, a}));
}

TEST_F(CoreTest, BoundingBoxFollowsAnchorScaleAndPosition) {
    engine::Node* node = engine::Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setScale(2.0f);
    node->setPosition(200, 300);
    // Scaled by 2 the content is 200 by 100, and the centre anchor lies at (200, 300). The box
    // therefore starts at 200 - 100 = 100 and 300 - 50 = 250.
    const engine::Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 100);
    EXPECT_FLOAT_EQ(box.getMinY(), 250);
    EXPECT_FLOAT_EQ(box.size.width, 200);
    EXPECT_FLOAT_EQ(box.size.height, 100);
    engine::Node* parent = engine::Node::create();
    parent->setPosition(10, 20);
    parent->addChild(node);
    // Taking off the parent's (10, 20) gives (200, 300), which is where the anchor sits. In the
    // node's own unscaled space that is half of 100 by 50, so (50, 25).
    const engine::Vec2 local = node->convertToNodeSpace({210, 320});
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 25, 1e-3);
}

TEST_F(CoreTest, ReplaceSceneTakesEffectAtTheEndOfTheFrame) {
    Director* director = Director::getInstance();
    director->runWithScene(sceneWith("a", &log));
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.enterDone"}));
    log.clear();
    director->replaceScene(sceneWith("b", &log));
    // The request alone must call nothing; a scene may ask for its own replacement while its code
    // is still running.
    EXPECT_TRUE(log.empty());
    runFrames(1);
    // The old scene leaves completely before the new one enters, and it is destroyed only after
    // that.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitStart", "a.exit", "b.enter", "b.enterDone", "a.destroyed"}));
}

TEST_F(CoreTest, PushAndPopKeepTheCoveredSceneAlive) {
    Director* director = Director::getInstance();
    director->runWithScene(sceneWith("a", &log));
    runFrames(1);
    director->pushScene(sceneWith("b", &log));
    runFrames(1);
    director->popScene();
    runFrames(2);
    // Scene a exits when covered but has no "a.destroyed" entry, and it enters again after the
    // pop. Only b, which nobody holds any more, is destroyed.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.enter", "a.enterDone", "a.exitStart", "a.exit", "b.enter", "b.enterDone",
                                        "b.exitStart", "b.exit", "a.enter", "a.enterDone", "b.destroyed"}));
    // Popping the last scene leaves nothing to return to, which ends the director.
    director->popScene();
    runFrames(1);
    EXPECT_TRUE(director->hasEnded());
}

TEST_F(CoreTest, TransitionEntersTheNewSceneAtItsStartAndExitsTheOldAtItsEnd) {
    Director* director = Director::getInstance();
    director->runWithScene(sceneWith("a", &log));
    runFrames(1);
    log.clear();
    engine::Scene* b = sceneWith("b", &log);
    director->replaceScene(engine::TransitionScene::create(0.3f, b));
    runFrames(1);
    // While the transition runs, a has only started to exit and b has entered without finishing.
    // The two closing callbacks wait for the end.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitStart", "b.enter"}));
    EXPECT_FALSE(director->getEventDispatcher() == nullptr);
    runFrames(17);  // 0.3 s have not yet run out
    EXPECT_EQ(log.size(), 2u);
    runFrames(3);
    // The transition scene has handed over by now, so the director runs b itself and not the
    // wrapper.
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitStart", "b.enter", "a.exit", "b.enterDone", "a.destroyed"}));
}

TEST_F(CoreTest, SceneSetSceneForwardsToItsFirstLayer) {
    engine::Scene* scene = sceneWith("a", &log);
    scene->setScene();
    EXPECT_EQ(log, (std::vector<std::string>{"a.setScene"}));
    engine::Scene::create()->setScene();  // no children: nothing happens
}

TEST_F(CoreTest, StoppedFrameLoopRunsNothing) {
    Director* director = Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    runFrames(1);
    int runs = 0;
    scene->schedule([&](float) { ++runs; }, "tick");
    director->stopAnimation();
    // These three frames are lost and not caught up: after the restart one frame gives exactly one
    // run.
    runFrames(3);
    EXPECT_EQ(runs, 0);
    director->startAnimation();
    runFrames(1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
