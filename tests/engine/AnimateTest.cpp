/*
 * Checks that Animate shows the right sprite frame at each moment, starts over when repeated, and
 * refuses unusable input. The fixture builds three sprite frames and a sprite on a running scene;
 * the tests step time and ask shown() which frame is visible.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Three frames of 0.1 s each, on a sprite of a running scene.
class AnimateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Texture2D* texture = Texture2D::create(30, 10, "strip");
        for (int i = 0; i < 3; ++i) {
            frames_.push_back(SpriteFrame::create(texture, Rect(10.0f * i, 0, 10, 10)));
            // The frames must outlive the pool, which running a frame drains; TearDown gives these
            // references back before the base class cleans up.
            frames_.back()->retain();
        }
        // Starts on the last frame, so seeing frame 0 proves that the animation has set it.
        sprite_ = Sprite::createWithSpriteFrame(frames_[2]);
        Scene* scene = Scene::create();
        scene->addChild(sprite_);
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }

    void TearDown() override {
        for (SpriteFrame* frame : frames_) frame->release();
        EngineTest::TearDown();
    }

    // the index of the frame the sprite shows
    int shown() const {
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (sprite_->isFrameDisplayed(frames_[i])) return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<SpriteFrame*> frames_;
    Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, EachFrameShowsForItsShareOfTheDuration) {
    Animate* animate = Animate::create(frames_, 0.1f);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite_->runAction(animate);
    // The times add up to 0.01, 0.09, 0.11, 0.26 and 0.36 s. The last lies past the end at 0.3 s,
    // where the final frame stays visible.
    const struct {
        float dt;
        int frame;
    } steps[] = {{0.01f, 0}, {0.08f, 0}, {0.02f, 1}, {0.15f, 2}, {0.1f, 2}};
    for (const auto& s : steps) {
        runFrames(1, s.dt);
        EXPECT_EQ(shown(), s.frame) << s.dt;
    }
}

TEST_F(AnimateTest, RepeatedForeverItStartsOverAtTheFirstFrame) {
    sprite_->runAction(RepeatForever::create(Animate::create(frames_, 0.1f)));
    runFrames(1, 0.25f);
    EXPECT_EQ(shown(), 2);
    runFrames(1, 0.1f);  // 0.35 s: 0.05 s into the second run
    EXPECT_EQ(shown(), 0);
}

TEST_F(AnimateTest, NeedsFramesAPositiveTimeAndASpriteToShowThem) {
    // An empty list, a zero delay or a null frame gives no action at all.
    EXPECT_EQ(Animate::create({}, 0.1f), nullptr);
    EXPECT_EQ(Animate::create(frames_, 0.0f), nullptr);
    EXPECT_EQ(Animate::create({frames_[0], nullptr}, 0.1f), nullptr);
    Node* node = Node::create();
    Director::getInstance()->getRunningScene()->addChild(node);
    node->runAction(Animate::create(frames_, 0.1f));
    runFrames(3, 0.1f);  // nothing to show it on, nothing breaks
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
