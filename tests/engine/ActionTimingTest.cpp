/*
 * Pins down in which frame engine actions start, step and end, and what they leave on their node.
 * The fixture puts one node on a running scene; a test attaches actions, advances simulated time
 * with runFrames, then compares the frame count, the node's properties and the number of running
 * actions. Frame lengths that do not divide the durations show whether leftover time is carried
 * on. The later tests cover property values, copies and reversal, and callbacks that remove the
 * target or stop their own sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A running scene with one node on it; actions on the node step every frame.
class ActionTest : public testing_support::EngineTest {
protected:
    // The scene gets a frame of its own before the node is added, so the first frame a test runs
    // is also the first one for its actions. The scene owns the node; the pointers here are plain
    // references.
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        node = Node::create();
        scene->addChild(node);
    }

    // frames until the node has no running action (or limit)
    int framesUntilIdle(float dt, int limit = 10000) {
        // Counts from 1, so the result is the number of the frame in which the last action ended.
        // An endless action gives -1 once the limit is reached instead of hanging the test.
        for (int i = 1; i <= limit; ++i) {
            runFrames(1, dt);
            if (node->getNumberOfRunningActions() == 0) return i;
        }
        return -1;
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

}  // namespace

// -- frame timing of the core (elapsed is the sum of the frames' dt)

TEST_F(ActionTest, DelayThenCallFiresOnceInTheFrameTheDelayRunsOut) {
    // The expected frame is the first one whose summed dt reaches the delay: 0.02 s at 1/60 s
    // needs 1.2 frames, so 2; 0.35 s at 1/30 s needs 10.5, so 11; a single frame of 0.5 s already
    // covers 0.35 s.
    struct Case {
        float dt;
        float delay;
        int frame;
    };
    // 60 frames of 1/60 s add up to slightly less than 1 s in float
    const Case cases[] = {{kFrame, 0.35f, 21},    {kFrame, 1.0f, 60}, {kFrame, 0.02f, 2}, {0.01f, 1.0f, 100},
                          {1.0f / 30, 0.35f, 11}, {0.007f, 0.02f, 3}, {0.5f, 0.35f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + " delay " + std::to_string(c.delay));
        std::vector<int> calls;
        // Declared outside the loop because the callback holds a reference to it and records the
        // value it has when the call happens.
        int frame = 0;
        node->runAction(
            Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { calls.push_back(frame); })));
        // The five extra frames would show a second call.
        for (frame = 1; frame <= c.frame + 5; ++frame) runFrames(1, c.dt);
        EXPECT_EQ(calls, std::vector<int>{c.frame});
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, RepeatedDelayThenCallFiresOncePerPeriod) {
    for (float dt : {kFrame, 0.03f}) {
        SCOPED_TRACE(dt);
        // the call of each period lands in the frame in which n * 0.5 s is reached
        std::vector<int> expected;
        // For 0.03 s the four calls are expected in frames 17, 34, 50 and 67. The small
        // subtraction matters for the third: 0.03f is slightly below 0.03, so 1.5 / dt comes out
        // just above 50 and would be rounded up to 51.
        for (int n = 1; n <= 4; ++n) expected.push_back(static_cast<int>(std::ceil(n * 0.5 / dt - 1e-4)));
        std::vector<int> frames;
        int frame = 0;
        Action* repeat = node->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { frames.push_back(frame); }))));
        for (frame = 1; frame <= expected.back() + 1; ++frame) runFrames(1, dt);
        // The endless action has to go before this pass ends, since its callback refers to the
        // locals frames and frame.
        node->stopAction(repeat);
        EXPECT_EQ(frames, expected);
    }
    // a run of instant actions repeats once per frame
    int calls = 0;
    // The repeated sequence has no duration, so a repeat that went on until the frame's time was
    // used up would never return. One round per frame gives 5 calls in 5 frames.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    runFrames(5, kFrame);
    EXPECT_EQ(calls, 5);
}

// When the duration is no multiple of dt, the action ends in the frame that passes it: 0.3 s at
// 0.07 s takes 5 frames, 0.35 s in all. The scale must still be exactly 3, so the last step may
// not run past the target.
TEST_F(ActionTest, IntervalActionEndsInTheFrameItsDurationIsReached) {
    const struct {
        float dt;
        float duration;
        int frames;
    } cases[] = {{kFrame, 1.0f, 60}, {kFrame, 0.9f, 54}, {0.01f, 1.8f, 180}, {0.07f, 0.3f, 5}, {0.02f, 0.02f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration));
        node->setScale(1.0f);
        node->runAction(ScaleTo::create(c.duration, 3.0f));
        EXPECT_EQ(framesUntilIdle(c.dt), c.frames);
        EXPECT_EQ(node->getScale(), 3.0f);
    }
}

TEST_F(ActionTest, SchedulerTimersDoNotLoseAFrameToRoundingOfDt) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    for (float dt : {kFrame, 0.01f}) {
        SCOPED_TRACE(dt);
        // 60 frames for 1/60 s and 100 for 0.01 s. Both the single call at 1 s and the tenth tick
        // of 0.1 s are due in the very last frame, so a sum that falls short by a rounding error
        // would show up as onceFrame 0 or as 9 ticks.
        const int frames = static_cast<int>(std::lround(1.0f / dt));
        int onceFrame = 0;
        int ticks = 0;
        int frame = 0;
        scheduler->scheduleOnce([&](float) { onceFrame = frame; }, node, 1.0f, "once");
        scheduler->schedule([&](float) { ++ticks; }, node, 0.1f, false, "tick");
        for (frame = 1; frame <= frames; ++frame) runFrames(1, dt);
        EXPECT_EQ(onceFrame, frames);
        EXPECT_EQ(ticks, 10);
        // The repeating timer has no end and both callbacks refer to this pass's locals, so they
        // are removed before those locals go out of scope.
        scheduler->unscheduleAllForTarget(node);
        runFrames(1, dt);
    }
}

// -- sequences

TEST_F(ActionTest, InstantActionsInASequenceRunInTheFrameTheirTurnComes) {
    std::vector<std::string> log;
    int frame = 0;
    auto mark = [&](const char* name) {
        // The name is captured by value because the parameter is gone once mark returns; log and
        // frame are captured by reference so that the entry carries the frame of the call.
        return CallFunc::create([&log, &frame, name] { log.push_back(name + std::to_string(frame)); });
    };
    // Instant actions use no time. "a" runs in frame 1, the scaling takes 0.1 s or 6 frames, so
    // "b" and "c" both run in frame 6, and the delay of 0.05 s adds 3 frames for "d". The closing
    // nullptr is accepted and adds no action.
    node->runAction(Sequence::create(mark("a"), ScaleTo::create(0.1f, 2.0f), mark("b"), mark("c"),
                                     DelayTime::create(0.05f), mark("d"), nullptr));
    for (frame = 1; frame <= 12; ++frame) runFrames(1, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b6", "c6", "d9"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceCarriesTheOvershootIntoTheNextAction) {
    // At 0.12 s the second move has used 0.02 of its 0.1 s, hence y = 20. If the first move
    // swallowed the overshoot, y would be 0 there and the sequence would still be running at 0.21
    // s.
    node->runAction(Sequence::create(MoveBy::create(0.1f, {100, 0}), MoveBy::create(0.1f, {0, 100})));
    runFrames(4, 0.03f);  // 0.12 s: the first move is over, 0.02 s into the second
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_NEAR(node->getPositionY(), 20.0f, 1e-3f);
    runFrames(2, 0.03f);  // 0.18 s
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1, 0.03f);  // 0.21 s
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(ActionTest, SequenceStartsEachActionFromTheStateWhenItsTurnComes) {
    // The scale goes from 1 to 2 and then to 2 * 3 = 6; a start value taken when the sequence was
    // built would give 3.
    node->runAction(
        Sequence::create(ScaleTo::create(0.1f, 2.0f), ScaleBy::create(0.1f, 3.0f), MoveBy::create(0.1f, {5, 0})));
    // Set after runAction but before the first frame: the move has to start from 10 and end at 15,
    // because it reads the position only when its turn comes.
    node->setPosition(10, 0);
    runFrames(18, kFrame);
    EXPECT_FLOAT_EQ(node->getScale(), 6.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15.0f);
}

TEST_F(ActionTest, SpawnRunsSideBySideForTheLongestDuration) {
    int called = 0;
    // The spawn lasts as long as its longest part, 0.2 s. After 0.05 s the move is a quarter done
    // (50) and the scaling half done (1.5). From 0.1 s on the scale rests at 2 while the move
    // continues, and the instant call must not be repeated in later frames.
    node->runAction(Spawn::create(MoveTo::create(0.2f, {200, 0}), ScaleTo::create(0.1f, 2.0f),
                                  CallFunc::create([&] { ++called; })));
    runFrames(1, 0.05f);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    runFrames(2, 0.05f);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 150.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1, 0.05f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(called, 1);
}

TEST_F(ActionTest, RepeatRunsNTimesAndCatchesUpWithinOneLongFrame) {
    // Three rounds take 0.3 s. At 1/60 s they spread over many frames; at 1 s all of them fit into
    // one frame, which must still perform every doubling (2 * 2 * 2 = 8) and each of the 3 calls.
    for (float dt : {kFrame, 1.0f}) {
        SCOPED_TRACE(dt);
        node->setScale(1.0f);
        int calls = 0;
        node->runAction(
            Repeat::create(Sequence::create(ScaleBy::create(0.1f, 2.0f), CallFunc::create([&] { ++calls; })), 3));
        framesUntilIdle(dt);
        EXPECT_FLOAT_EQ(node->getScale(), 8.0f);
        EXPECT_EQ(calls, 3);
    }
}

// -- the menu button's idle pulse and press pop

namespace {

// scale of the pulse between base and 1.1*base, 1 s each way, at time t
float pulseAt(double t, float base) {
    // For t = 2.5 the phase is 0.5, half way up, which gives 0.84 with a base of 0.8. The phase is
    // computed in double so that the reference curve stays accurate at large t.
    const double phase = std::fmod(t, 2.0);
    const double up = phase < 1.0 ? phase : 2.0 - phase;
    return static_cast<float>(base + 0.1 * base * up);
}

// Both targets are absolute, so rounding in one round does not add up over the next ones. The
// curve of pulseAt holds only if the node's scale is already base when the pulse starts.
ActionInterval* pulse(float base) {
    return RepeatForever::create(Sequence::create(ScaleTo::create(1.0f, 1.1f * base), ScaleTo::create(1.0f, base)));
}

}  // namespace

TEST_F(ActionTest, IdlePulseFollowsItsCurveWithoutDrift) {
    const float base = 0.8f;
    node->setScale(base);
    node->runAction(pulse(base));
    // Frame 60 is the peak, frame 120 the return to base, and frame 150 is 2.5 s, half way up
    // again.
    runFrames(60, kFrame);
    EXPECT_FLOAT_EQ(node->getScale(), 1.1f * base);
    runFrames(60, kFrame);
    EXPECT_FLOAT_EQ(node->getScale(), base);
    runFrames(30, kFrame);
    EXPECT_NEAR(node->getScale(), pulseAt(2.5, base), 1e-5f);

    // odd frame lengths: the leftover of each run counts towards the next
    Node* other = Node::create();
    scene->addChild(other);
    other->setScale(base);
    other->runAction(pulse(base));
    // One leg of 1 s is not a whole number of 0.07 s frames. If the leftover were dropped, every
    // leg would take 15 frames or 1.05 s, and by frame 301 (21.07 s) the pulse would lag a full
    // second behind the curve. The three checks lie early and late in the run so that slow drift
    // shows.
    for (int n = 1; n <= 301; ++n) {
        runFrames(1, 0.07f);
        if (n == 37 || n == 201 || n == 301) {
            EXPECT_NEAR(other->getScale(), pulseAt(n * 0.07, base), 1e-4f) << "frame " << n;
        }
    }
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, PressPopBesideThePulseWinsWhileItRunsThenThePulseResumes) {
    const float base = 1.0f;
    node->setScale(base);
    node->runAction(pulse(base));
    runFrames(30, kFrame);  // the pulse is half way up
    // the pop's first part takes its start scale in its first frame, after the
    // pulse has stepped
    const float start = pulseAt(31.0 / 60.0, base);
    const float d1 = 0.1f;
    const float d2 = 0.15f;
    // Pulse and pop both write the scale in each frame. The pop was added later and steps after
    // the pulse, so its value is the one that remains.
    node->runAction(Sequence::create(EaseOut::create(ScaleTo::create(d1, 1.1f * base), 2.7f),
                                     EaseOut::create(ScaleTo::create(d2, base), 1.7f)));
    runFrames(3, kFrame);  // half way through the first part
    // An ease-out with rate r maps progress p to p^(1/r). Half way with rate 2.7 that is about
    // 0.774, so the scale goes from about 1.0517 to about 1.0891.
    EXPECT_NEAR(node->getScale(), start + (1.1f * base - start) * std::pow(0.5f, 1.0f / 2.7f), 1e-5f);
    runFrames(3, kFrame);
    EXPECT_NEAR(node->getScale(), 1.1f * base, 1e-4f);
    runFrames(3, kFrame);  // 0.05 s into the second part
    // 0.05 s of 0.15 s is a third; raised to 1/1.7 it gives about 0.524, so the scale has come
    // down from 1.1 to about 1.0476.
    EXPECT_NEAR(node->getScale(), 1.1f * base - 0.1f * base * std::pow(1.0f / 3.0f, 1.0f / 1.7f), 1e-5f);
    runFrames(6, kFrame);  // the pop ends at 0.25 s
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1, kFrame);
    // 30 frames before the pop, 15 during it and 1 after make 46: the pulse kept counting
    // underneath, and the scale returns to the pulse's present value, not to where the pop began.
    EXPECT_NEAR(node->getScale(), pulseAt(46.0 / 60.0, base), 1e-5f);
}

TEST_F(ActionTest, StoppingAllActionsKeepsTheCurrentScale) {
    node->setScale(1.0f);
    node->runAction(pulse(1.0f));
    // 0.75 s into the climb, so the action is stopped between its two targets and must neither
    // jump to an end value nor go back to the start.
    runFrames(45, kFrame);
    const float scale = node->getScale();
    EXPECT_GT(scale, 1.0f);
    node->stopAllActions();
    runFrames(30, kFrame);
    EXPECT_EQ(node->getScale(), scale);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EndlessBlinkKeepsItsPhase) {
    node->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.9f), FadeIn::create(0.9f))));
    runFrames(27, kFrame);
    // Half of 255 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    // Each fade takes 0.9 s, 54 frames: opacity is 0 after the first one and 255 again after 108
    // frames.
    runFrames(27, kFrame);
    EXPECT_EQ(node->getOpacity(), 0);
    runFrames(54, kFrame);
    EXPECT_EQ(node->getOpacity(), 255);
    // ten more cycles at an odd frame length
    runFrames(360, 0.05f);
    EXPECT_EQ(node->getOpacity(), 255);
    // The 360 frames before this made 18 s, exactly ten cycles of 1.8 s; another 0.9 s must end on
    // 0, which fails if the phase has slipped by even a frame.
    runFrames(18, 0.05f);
    EXPECT_EQ(node->getOpacity(), 0);
}

// -- property actions

TEST_F(ActionTest, PropertyActionsInterpolateFromTheStartValue) {
    // One row of the table: the start state, a factory for the action, and the checks at half time
    // and at the end. The action is built by a function because objects made up front would be
    // gone once a frame has drained the pool.
    struct Case {
        const char* name;
        std::function<void(Node*)> setUp;
        std::function<ActionInterval*()> make;
        std::function<void(Node*)> checkHalf;
        std::function<void(Node*)> checkEnd;
    };
    const Case cases[] = {
        {"MoveTo", [](Node* n) { n->setPosition(10, 10); },
         [] {
             return MoveTo::create(0.2f, {30, -10});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(20, 0)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(30, -10)); }},
        {"ScaleTo xy", [](Node* n) { n->setScale(1.0f); }, [] { return ScaleTo::create(0.2f, 2.0f, 3.0f); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 1.5f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 2.0f);
         },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 2.0f);
             EXPECT_EQ(n->getScaleY(), 3.0f);
         }},
        {"FadeTo", [](Node* n) { n->setOpacity(200); }, [] { return FadeTo::create(0.2f, 100); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        {"FadeIn", [](Node* n) { n->setOpacity(55); }, [] { return FadeIn::create(0.2f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 155); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"TintTo",
         [](Node* n) {
             n->setColor({0, 100, 255});
         },
         [] { return TintTo::create(0.2f, 100, 0, 255); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(50, 50, 255)); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(100, 0, 255)); }},
        {"TintBy clamps",
         [](Node* n) {
             // The true end value for red is 300. It is limited to 255 only at the end; at half
             // time it is 250, so the step follows the full change of 100 and not one cut down to
             // 55.
             n->setColor({200, 100, 0});
         },
         [] { return TintBy::create(0.2f, 100, -40, 20); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(250, 80, 10)); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 60, 20)); }},
        {"RotateTo short way", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(0.2f, 10); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 360.0f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 370.0f); }},
        {"RotateBy", [](Node* n) { n->setRotation(10); }, [] { return RotateBy::create(0.2f, -90); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -35.0f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -80.0f); }},
    };
    // Every action lasts 0.2 s, so two frames of 0.1 s reach the middle and the end. In the
    // rotation rows angles are not wrapped: from 350 to 10 the short way is +20 degrees, through
    // 360 to 370, and 10 - 90 ends at -80.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(node);
        node->runAction(c.make());
        runFrames(1, 0.1f);
        c.checkHalf(node);
        runFrames(1, 0.1f);
        c.checkEnd(node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, ShowHideAndEaseCurves) {
    node->runAction(Hide::create());
    runFrames(1);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    runFrames(1);
    EXPECT_TRUE(node->isVisible());

    // Values at p = 0.25 with rate 2: ease-in gives 0.25^2 = 0.0625, ease-out 0.25^(1/2) = 0.5,
    // and ease-in-out half of (2 * 0.25)^2 = 0.125. All of them must still end exactly on the
    // target.
    const struct {
        const char* name;
        ActionInterval* (*make)(ActionInterval*);
        float atQuarter;
    } eases[] = {
        {"in", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.0f); }, 0.0625f},
        {"out", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2.0f); }, 0.5f},
        {"in-out", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 2.0f); }, 0.125f},
    };
    for (const auto& e : eases) {
        SCOPED_TRACE(e.name);
        node->setPosition(0, 0);
        node->runAction(e.make(MoveTo::create(0.4f, {100, 0})));
        runFrames(1, 0.1f);
        EXPECT_NEAR(node->getPositionX(), 100.0f * e.atQuarter, 1e-3f);
        runFrames(3, 0.1f);
        EXPECT_EQ(node->getPositionX(), 100.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
    // Without an action to wrap there is no ease, and create passes the null on.
    EXPECT_EQ(EaseOut::create(nullptr, 2.0f), nullptr);
}

// -- copies and reversal

TEST_F(ActionTest, ReverseUndoesAndCloneRepeats) {
    node->setPosition(0, 0);
    node->setScale(1.0f);
    node->setOpacity(255);
    Sequence* forward = Sequence::create(MoveBy::create(0.1f, {30, 40}), ScaleBy::create(0.1f, 2.0f),
                                         FadeOut::create(0.1f), Hide::create());
    forward->retain();  // used again after frames have drained the pool
    // Not retained, unlike forward: it is handed to the node before any frame runs.
    Sequence* backward = forward->reverse();
    // Fatal on failure, because the next line reads through the pointer.
    ASSERT_NE(backward, nullptr);
    EXPECT_FLOAT_EQ(backward->getDuration(), forward->getDuration());
    node->runAction(Sequence::create(forward, backward));
    framesUntilIdle(kFrame);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isVisible());

    // a clone runs the same way on another node, independently of the original
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(forward);
    other->runAction(forward->clone());
    // 0.15 s: the move is over and the scaling from 1 to 2 is half way, hence 1.5.
    runFrames(9, kFrame);
    EXPECT_EQ(node->getPosition(), other->getPosition());
    EXPECT_EQ(node->getScale(), other->getScale());
    EXPECT_FLOAT_EQ(other->getScale(), 1.5f);
    forward->release();

    // no reverse for an absolute action makes the sequence's reverse null
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), MoveTo::create(1, {0, 0}))->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(static_cast<FiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(ActionTest, TaggedActionCanBeFoundAndStopped) {
    Action* action = node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    action->setTag(7);
    node->runAction(MoveBy::create(1.0f, {10, 0}));
    EXPECT_EQ(node->getActionByTag(7), action);
    runFrames(6, kFrame);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    const float rotation = node->getRotation();
    runFrames(6, kFrame);
    EXPECT_EQ(node->getRotation(), rotation);
    // The untagged move keeps running after the tagged action was stopped: 12 frames are 0.2 s of
    // its 10 points per second.
    EXPECT_FLOAT_EQ(node->getPositionX(), 2.0f);
}

// -- callbacks that take the target away

TEST_F(ActionTest, CallbackThatRemovesItsTargetEndsTheActionSafely) {
    // the scene holds the only reference: removal destroys the node mid-step
    int after = 0;
    // The removal comes in frame 3. From then on the fixture's node pointer is dangling, so the
    // rest of the test looks only at the scene. The second call and the scaling must not run.
    node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([this] { node->removeFromParent(); }),
                                     CallFunc::create([&] { ++after; }), ScaleTo::create(0.1f, 3.0f)));
    runFrames(10, kFrame);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);

    // inside a spawn inside an endless repeat
    Node* second = Node::create();
    scene->addChild(second);
    // Here the node disappears while three enclosing actions are still in the middle of their
    // step, and the endless repeat must not begin another round on it.
    second->runAction(RepeatForever::create(
        Spawn::create(MoveBy::create(0.1f, {1, 0}),
                      Sequence::create(DelayTime::create(0.02f), RemoveSelf::create(), ScaleTo::create(0.1f, 2.0f)))));
    runFrames(10, kFrame);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, CallbackThatReleasesTheLastReferenceEndsTheActionSafely) {
    Node* held = Node::create();
    held->retain();
    scene->addChild(held);
    runFrames(1);  // the pool lets go: the scene and this test hold it
    int calls = 0;
    held->runAction(Sequence::create(CallFuncN::create([&](Node* target) {
                                         ++calls;
                                         // The removal gives up the scene's reference and the
                                         // release gives up the test's own, so the target is
                                         // destroyed inside its own callback. Neither target nor
                                         // held may be used after this.
                                         target->removeFromParentAndCleanup(false);
                                         target->release();  // the last reference
                                     }),
                                     MoveBy::create(0.1f, {5, 5}), CallFunc::create([&] { ++calls; })));
    runFrames(10, kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the fixture's node
}

TEST_F(ActionTest, CallbackMayStopItsSequenceAndStartAnother) {
    std::vector<int> log;
    // The callback stops the sequence it is running in, so 2 must never be logged. The action it
    // starts has to survive that and run within the three frames; which of them is left open.
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         log.push_back(1);
                                         node->stopAllActions();
                                         node->runAction(CallFunc::create([&] { log.push_back(3); }));
                                     }),
                                     CallFunc::create([&] { log.push_back(2); })));
    runFrames(3, kFrame);
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}
