/*
 * Checks the pulse of an animated button. Switching it on stores no second action when repeated,
 * the scale swells by 7 percent and returns, and switching it off restores the starting scale.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"

namespace {

class ButtonPulseTest : public testing_support::EngineTest {};

TEST_F(ButtonPulseTest, PulsesAroundTheScaleItWasSwitchedOnAtAndPutsItBack) {
    engine::Scene* scene = engine::Scene::create();
    engine::ui::Button* button = engine::ui::Button::create();
    button->setScale(2.0f, 3.0f);
    scene->addChild(button);
    engine::Director::getInstance()->runWithScene(scene);
    runFrames(1);

    // The second call must not start another pulse, or the two would both drive the scale.
    button->setAnimationEnabled(true);
    button->setAnimationEnabled(true);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
    runFrames(36);  // 0.6 s: the top of the pulse
    EXPECT_NEAR(button->getScaleX(), 2.0f * 1.07f, 1e-3);
    EXPECT_NEAR(button->getScaleY(), 3.0f * 1.07f, 1e-3);
    runFrames(18);
    EXPECT_GT(button->getScaleX(), 2.0f);
    EXPECT_LT(button->getScaleX(), 2.0f * 1.07f);
    runFrames(18);
    EXPECT_NEAR(button->getScaleX(), 2.0f, 1e-3);

    // Ten frames into the next pulse the scale is off its base, so the exact values below come
    // from switching off.
    runFrames(10);
    button->setAnimationEnabled(false);
    EXPECT_FALSE(button->isAnimationEnabled());
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 3.0f);
}

}  // namespace
