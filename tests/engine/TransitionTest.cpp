/*
 * Checks how the director runs scene transitions: when a replaced, pushed or popped scene takes
 * over, in what order the two scenes get their life-cycle calls, and where they stand meanwhile.
 * LogScene notes those calls in a log owned by the fixture, which begins with scene A running and
 * an empty log. A test asks for a change, which starts in the next frame, then steps frames by
 * hand and compares log, positions and scene count. The frame that starts a transition adds
 * nothing to its elapsed time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transitions.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// At this step 0.2 s is 12 frames, 0.25 s is 15 and 0.3 s is 18, the counts expected below.
constexpr float kFrame = 1.0f / 60.0f;

// A scene that writes its life-cycle calls into a shared log.
class LogScene : public Scene {
public:
    // Name and log are set before init(), so a logged call has both. The result is autoreleased,
    // so a caller that keeps it across frames must retain it. The log is a plain pointer and has
    // to outlive the scene.
    static LogScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* scene = new (std::nothrow) LogScene();
        if (scene == nullptr) return nullptr;
        scene->name_ = name;
        scene->log_ = log;
        return autoreleasedOrNull(scene, scene->init());
    }
    void onEnter() override {
        // Logged ahead of the base call, so entries caused by the base call come after this one.
        log_->push_back(name_ + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ".enterDone");
        Scene::onEnterTransitionDidFinish();
        if (onEntered) {
            // Moved out and cleared before the call: the callback does not run again on a later
            // entrance, and it may set a new onEntered without having it wiped.
            auto once = std::move(onEntered);
            onEntered = nullptr;
            once();
        }
    }
    void onExitTransitionDidStart() override {
        log_->push_back(name_ + ".exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Scene::onExit();
    }

    // run once at the end of the next entrance
    std::function<void()> onEntered;

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class TransitionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director = Director::getInstance();
        a = LogScene::create("A", &log);
        b = LogScene::create("B", &log);
        a->retain();
        b->retain();
        director->runWithScene(a);
        // This frame makes A the running scene; its own entrance is then dropped from the log, so
        // tests see just the changes they ask for.
        runFrames(1);
        log.clear();
    }
    void TearDown() override {
        // The director lets go of its scenes first, while the references held here still keep A
        // and B alive.
        director->reset();
        a->release();
        b->release();
        EngineTest::TearDown();
    }

    // runs frames until the running scene is the given one; the number of frames
    int framesUntilRunning(Scene* scene, float dt, int limit = 1000) {
        // Counts from 1 because a frame is run before the check; the -1 after the limit cannot
        // match an expected count.
        for (int i = 1; i <= limit; ++i) {
            runFrames(1, dt);
            if (director->getRunningScene() == scene) return i;
        }
        return -1;
    }

    Director* director = nullptr;
    std::vector<std::string> log;
    LogScene* a = nullptr;
    LogScene* b = nullptr;
};

}  // namespace

TEST_F(TransitionTest, CreateReturnsNullWithoutAScene) {
    EXPECT_EQ(TransitionFade::create(0.3f, nullptr), nullptr);
    EXPECT_EQ(TransitionFade::create(0.3f, nullptr, Color3B(255, 0, 0)), nullptr);
    EXPECT_EQ(TransitionMoveInR::create(0.2f, nullptr), nullptr);
    EXPECT_EQ(TransitionSlideInR::create(0.25f, nullptr), nullptr);
}

TEST_F(TransitionTest, FadeEntersTheNewSceneAtOnceAndExitsTheOldOneAfterItsDuration) {
    TransitionFade* fade = TransitionFade::create(0.3f, b);
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    runFrames(1, kFrame);  // the fade starts at the end of this frame
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_EQ(log, (std::vector<std::string>{"A.exitStart", "B.enter"}));
    EXPECT_FALSE(director->getEventDispatcher()->isEnabled());
    LayerColor* layer = fade->getColorLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor(), Color3B::black());
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(a->isVisible());

    runFrames(9, kFrame);  // half way: fully covered, the scenes swap
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    // 13 of 18 frames: the cover is clearing again, now over B.
    runFrames(4, kFrame);
    EXPECT_LT(layer->getOpacity(), 255);

    runFrames(4, kFrame);  // 17 frames: still fading
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_EQ(log.size(), 2u);
    runFrames(1, kFrame);  // 18 frames = 0.3 s
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"A.exitStart", "B.enter", "A.exit", "B.enterDone"}));
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    EXPECT_EQ(director->getSceneCount(), 1u);
    runFrames(1, kFrame);
    EXPECT_EQ(a->getReferenceCount(), 1u);  // only this test still holds the old scene
}

TEST_F(TransitionTest, FadeLengthInFramesFollowsTheFrameTimes) {
    // Steps of 0.07 s need 5 frames, as 4 reach 0.28 s and 5 reach 0.35 s; one step of 0.5 s
    // passes the whole fade.
    const struct {
        float dt;
        int frames;
    } cases[] = {{kFrame, 18}, {0.07f, 5}, {0.01f, 30}, {0.5f, 1}};
    LogScene* scenes[] = {b, a};
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        // Gives B, A, B, A, so the next scene differs from the running one, which is A at first.
        Scene* next = scenes[i++ % 2];
        director->replaceScene(TransitionFade::create(0.3f, next, Color3B(255, 255, 255)));
        // Starts the fade and is not counted, even with the 0.5 s step that is longer than the
        // fade.
        runFrames(1, c.dt);
        EXPECT_EQ(framesUntilRunning(next, c.dt), c.frames);
    }
}

TEST_F(TransitionTest, MoveInFromTheRightReachesZeroAtTheEnd) {
    director->replaceScene(TransitionMoveInR::create(0.2f, b));
    runFrames(1, kFrame);
    EXPECT_EQ(b->getPositionX(), 720.0f);
    runFrames(6, kFrame);
    EXPECT_NEAR(b->getPositionX(), 360.0f, 1e-2f);
    EXPECT_EQ(a->getPositionX(), 0.0f);
    EXPECT_EQ(framesUntilRunning(b, kFrame), 6);
    // Compared exactly, unlike the half-way position: a rounding remainder would leave the scene
    // slightly off.
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"A.exitStart", "B.enter", "A.exit", "B.enterDone"}));
}

TEST_F(TransitionTest, SlideInPushedThenPoppedReturnsToTheOldScene) {
    director->pushScene(TransitionSlideInR::create(0.25f, b));
    runFrames(1, 0.025f);
    EXPECT_EQ(b->getPositionX(), 720.0f);
    runFrames(5, 0.025f);  // half way: side by side
    EXPECT_NEAR(b->getPositionX(), 360.0f, 1e-2f);
    EXPECT_NEAR(a->getPositionX(), -360.0f, 1e-2f);
    EXPECT_EQ(framesUntilRunning(b, 0.025f), 5);
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(a->getPosition(), Vec2(0, 0));  // put back for its return
    EXPECT_EQ(director->getSceneCount(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"A.exitStart", "B.enter", "A.exit", "B.enterDone"}));

    log.clear();
    director->popScene();
    runFrames(1, kFrame);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_EQ(director->getSceneCount(), 1u);
    // Without a transition the old scene leaves completely before the other enters; in a
    // transition the new one enters before the old one's exit.
    EXPECT_EQ(log, (std::vector<std::string>{"B.exitStart", "B.exit", "A.enter", "A.enterDone"}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
}

TEST_F(TransitionTest, EndingTheRunInTheMiddleOfATransitionIsSafe) {
    director->pushScene(TransitionSlideInR::create(0.25f, b));
    // One frame starts the slide and six of its 15 follow, so both scenes are still taking part
    // when the run ends.
    runFrames(7, kFrame);
    director->end();
    runFrames(2, kFrame);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(TransitionTest, SceneChangeAskedForAtTheEndOfAnEntranceStartsFromTheNewScene) {
    LogScene* c = LogScene::create("C", &log);
    c->retain();
    // the map pushes a promotion as soon as its own entrance is over
    b->onEntered = [&] { director->pushScene(TransitionSlideInR::create(0.25f, c)); };
    director->replaceScene(TransitionMoveInR::create(0.2f, b));
    runFrames(1, kFrame);
    EXPECT_EQ(framesUntilRunning(b, kFrame), 12);
    // No B.exitStart yet: a push asked for inside the entrance waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"A.exitStart", "B.enter", "A.exit", "B.enterDone"}));

    log.clear();
    runFrames(1, kFrame);  // the slide starts from the new scene
    EXPECT_EQ(log, (std::vector<std::string>{"B.exitStart", "C.enter"}));
    EXPECT_EQ(framesUntilRunning(c, kFrame), 15);
    EXPECT_EQ(log, (std::vector<std::string>{"B.exitStart", "C.enter", "B.exit", "C.enterDone"}));
    EXPECT_EQ(director->getSceneCount(), 2u);

    log.clear();
    director->popScene();
    runFrames(1, kFrame);
    EXPECT_EQ(director->getRunningScene(), b);
    // B enters a second time, but its onEntered is used up, so no new slide starts.
    EXPECT_EQ(log, (std::vector<std::string>{"C.exitStart", "C.exit", "B.enter", "B.enterDone"}));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    director->reset();
    c->release();
}
