/*
 * Checks how a bar-type ProgressTimer turns its percentage into a visible rectangle, and how the
 * progress actions change that percentage over frames. The fixture puts one 200 x 40 bar, filling
 * from the left, into a scene run by the director. The action tests then step the engine by a
 * fixed frame time, so each expected value follows from the number of frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/images/ProgressTimer.h"
#include "engine/images/Sprite.h"
#include "engine/images/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ProgressTimerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        Texture2D* texture = Texture2D::create(200, 40, "bar");
        bar = ProgressTimer::create(Sprite::createWithTexture(texture));
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // bar without checking it.
        ASSERT_NE(bar, nullptr);
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint({0, 0.5f});
        bar->setBarChangeRate({1, 0});
        scene->addChild(bar);
    }

    Scene* scene = nullptr;
    ProgressTimer* bar = nullptr;
};

}  // namespace

TEST_F(ProgressTimerTest, BarShowsTheShareOfTheSpriteFromItsMidpoint) {
    EXPECT_EQ(bar->getContentSize(), Size(200, 40));
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    EXPECT_FALSE(bar->isReverseDirection());
    // The visible rect is in the sprite's own coordinates, y up. The midpoint is the side the bar
    // grows from, and a rate of 0 leaves that axis at full size. At 40 percent 200 becomes 80
    // wide, so growing from the right it starts at 200 - 80 = 120. At 50 percent on both axes 100
    // x 20 is left, centred at (50, 10).
    const struct {
        const char* name;
        Vec2 midpoint;
        Vec2 rate;
        bool reverse;
        float percentage;
        Rect visible;
    } cases[] = {
        {"left to right", {0, 0.5f}, {1, 0}, false, 40, {0, 0, 80, 40}},
        {"right to left", {1, 0.5f}, {1, 0}, false, 40, {120, 0, 80, 40}},
        {"reversed", {0, 0.5f}, {1, 0}, true, 40, {120, 0, 80, 40}},
        {"from the centre, both axes", {0.5f, 0.5f}, {1, 1}, false, 50, {50, 10, 100, 20}},
        {"bottom up", {0.5f, 0}, {0, 1}, false, 25, {0, 0, 200, 10}},
        {"empty", {0, 0.5f}, {1, 0}, false, 0, {0, 0, 0, 40}},
        {"clamped above 100", {0, 0.5f}, {1, 0}, false, 130, {0, 0, 200, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setReverseDirection(c.reverse);
        bar->setPercentage(c.percentage);
        const Rect shown = bar->getVisibleRect();
        EXPECT_NEAR(shown.origin.x, c.visible.origin.x, 1e-3f);
        EXPECT_NEAR(shown.origin.y, c.visible.origin.y, 1e-3f);
        EXPECT_NEAR(shown.size.width, c.visible.size.width, 1e-3f);
        EXPECT_NEAR(shown.size.height, c.visible.size.height, 1e-3f);
    }
    // The stored percentage itself is clamped, not just the rect drawn from it.
    bar->setPercentage(-5);
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, ProgressToMovesThePercentageAndEndsWithTheDelayedCall) {
    bar->setPercentage(20);
    std::vector<std::string> log;
    int frame = 0;
    // 0.02 s ends inside the second frame: after one frame the value is 20 + 60 * 0.833 = 70,
    // after two it is 80. The log expects 80 in that same frame, so this action must step before
    // the sequence started after it.
    bar->runAction(ProgressTo::create(0.02f, 80));
    bar->runAction(Sequence::create(DelayTime::create(0.02f), CallFunc::create([&] {
                                        log.push_back("call " + std::to_string(frame) + " at " +
                                                      std::to_string(static_cast<int>(bar->getPercentage())));
                                    })));
    frame = 1;
    runFrames(1, kFrame);
    EXPECT_NEAR(bar->getPercentage(), 20 + 60 * (kFrame / 0.02f), 1e-3f);
    frame = 2;
    runFrames(1, kFrame);
    EXPECT_EQ(bar->getPercentage(), 80.0f);
    EXPECT_EQ(log, std::vector<std::string>{"call 2 at 80"});
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressTimerTest, ProgressFromToReversesAndIgnoresOtherNodes) {
    // 0.1 s is six frames each way. Three frames into the way back the bar is at 90 - 80 / 2 = 50.
    ProgressFromTo* fill = ProgressFromTo::create(0.1f, 10, 90);
    bar->runAction(Sequence::create(fill, fill->reverse()));
    runFrames(6, kFrame);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 90.0f);
    runFrames(3, kFrame);
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 1e-3f);
    runFrames(3, kFrame);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 10.0f);

    // A plain node has no percentage to set; the action must still run out, which takes three of
    // the five frames.
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(ProgressTo::create(0.05f, 50));
    runFrames(5, kFrame);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}
