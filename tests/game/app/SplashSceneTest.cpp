/*
 * Checks the splash's layout in a window larger than its visible area, then its timed handover to
 * the welcome screen. The first case inspects a scene that never runs; the second steps frames to
 * just before and just after the one-second mark and follows the fade to its end.
 */
#include "app/DefaultBubbleMenuItem.h"
#include "app/SplashScene.h"
#include "app/WelcomeScreen.h"
#include "engine/images/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transitions.h"
#include "engine/scene/View.h"
#include "game/app/ShellTest.h"

namespace {

class SplashSceneTest : public ShellTest {};

TEST_F(SplashSceneTest, LogoAndBlackFillTheVisibleAreaOfALargerWindow) {
    // Window and visible area differ in size and origin, so a layout taken from the window would
    // give 800 x 1400 instead of 720 x 1280.
    engine::View* view = engine::View::create({800, 1400});
    view->setVisibleRect(engine::Rect(40, 60, 720, 1280));
    engine::Director::getInstance()->setView(view);

    engine::Scene* scene = SplashScene::createScene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* splash = dynamic_cast<SplashScene*>(scene->getChildren().front());
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->getChildrenCount(), 2u);
    auto* black = dynamic_cast<engine::LayerColor*>(splash->getChildren()[0]);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(black->getOpacity(), 255);
    const engine::Rect area = black->getBoundingBox();
    // The black starts at the splash's own origin; the visible area's offset of (40, 60) must not
    // appear here.
    EXPECT_FLOAT_EQ(area.getMinX(), 0);
    EXPECT_FLOAT_EQ(area.getMinY(), 0);
    EXPECT_FLOAT_EQ(area.size.width, 720);
    EXPECT_FLOAT_EQ(area.size.height, 1280);

    auto* logo = dynamic_cast<engine::Sprite*>(splash->getChildren()[1]);
    ASSERT_NE(logo, nullptr);
    // 0.6 of the visible width is 432, and the centre below is half of 720 and of 1280.
    EXPECT_FLOAT_EQ(logo->getBoundingBox().size.width, 0.6f * 720);
    EXPECT_FLOAT_EQ(logo->getPositionX(), 360);
    EXPECT_FLOAT_EQ(logo->getPositionY(), 640);
}

TEST_F(SplashSceneTest, HandsOverToTheFirstWelcomeScreenAfterOneSecondThroughAFade) {
    engine::Director::getInstance()->replaceScene(SplashScene::createScene());
    runFrames(1);
    runSeconds(0.95);
    EXPECT_NE(dynamic_cast<SplashScene*>(runningLayer()), nullptr);
    runSeconds(0.1);
    // While the fade runs it is itself the running scene, so the welcome screen has to be reached
    // through its incoming scene.
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.3f);
    auto* welcome = dynamic_cast<classic::WelcomeScreen*>(fade->getInScene()->getChildren().front());
    ASSERT_NE(welcome, nullptr);
    EXPECT_FALSE(welcome->playButton->isVisible());  // the run's first welcome screen
    // Slightly longer than the 0.3 s fade, after which the same screen must be on stage.
    runSeconds(0.35);
    EXPECT_EQ(runningLayer(), welcome);
}

}  // namespace
