/*
 * Checks two button classes of the same name, one in classic and one in puzzle, for their scales,
 * idle motion, press pop, sounds and factories. The fixture puts a button in a menu at the middle
 * of the screen, press() and release() send touches through the event dispatcher, and running
 * frames lets the scale actions advance. Callbacks write to the screen's log together with the
 * number of sounds taken so far, which ties the order of sound and click to one string. The
 * expected sizes follow from a visible width of 720.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTest.h"
#include "app/DefaultBubbleMenuItem.h"
#include "app/MenuButtonMotion.h"
#include "engine/images/Sprite.h"
#include "engine/images/Texture2D.h"
#include "engine/labels/Label.h"
#include "engine/menus/Menu.h"
#include "support/SpriteFrames.h"
#include "ui/DefaultBubbleMenuItem.h"

using namespace ui_test;
using testing_support::addSpriteFrame;

namespace {

// The texture size is given by the caller, so no image file is needed and the expected positions
// can be worked out by hand.
engine::Sprite* box(int w, int h) { return engine::Sprite::createWithTexture(engine::Texture2D::create(w, h, "box")); }

// Menus with one button in the middle of the running screen.
class MenuButtonTest : public UiTest {
protected:
    template <class Item>
    Item* inMenu(Item* item) {
        // With the menu at the origin the item's position is also its screen position, the same
        // point that press() and release() touch by default.
        item->setPosition(360, 640);
        engine::Menu* menu = engine::Menu::create(item);
        menu->setPosition(0, 0);
        screen_->addChild(menu);
        return item;
    }
    // Taking the sounds empties their list, so the count covers only what was played since the
    // last look. A count of 1 in a click entry means the sound came before the callback.
    engine::MenuItem::Callback logging(const std::string& what) {
        return [this, what](engine::Ref*) {
            screen_->log.push_back(what + " after " + std::to_string(takeEffects().size()) + " sounds");
        };
    }
    // the largest x scale that the node reaches, frame by frame, over the time
    float highestScaleOver(const engine::Node* node, float seconds) {
        float highest = node->getScaleX();
        // At 60 frames a second, 0.144 s is 8.64 frames; the cast keeps 8 and the two extra frames
        // cover the lost fraction. The maximum is kept because the pop shrinks again after its
        // top.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) + 2; ++frame) {
            runFrames(1);
            highest = std::max(highest, node->getScaleX());
        }
        return highest;
    }
    // The same default id in press() and release() makes them one touch.
    static void press(int id = 1) {
        engine::Director::getInstance()->getEventDispatcher()->handleTouchBegan(id, {360, 640});
    }
    static void release(const engine::Vec2& at = {360, 640}, int id = 1) {
        engine::Director::getInstance()->getEventDispatcher()->handleTouchEnded(id, at);
    }
};

TEST_F(MenuButtonTest, PressPopTakesItsTimesFromTheCurrentScale) {
    // The time up grows with the scale: at 2.2 on a base of 2.0 it is 0.144 * 1.1 = 0.1584. The
    // time back shrinks by the same ratio, from 1.25 to about 1.136. A scale of 0 gives the times
    // of the base scale.
    const struct {
        float scale, up, back;
    } cases[] = {{2.0f, 0.144f, 1.25f}, {2.2f, 0.1584f, 1.25f * 2.0f / 2.2f}, {0.0f, 0.144f, 1.25f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(menu_button::PressPopUpSeconds(c.scale, 2.0f), c.up, 1e-5) << c.scale;
        EXPECT_NEAR(menu_button::PressPopBackSeconds(c.scale, 2.0f), c.back, 1e-5) << c.scale;
    }
}

TEST_F(MenuButtonTest, WelcomeButtonDancesUntilStoppedAndPopsFromItsBaseScale) {
    auto* button = inMenu(
        classic::DefaultBubbleMenuItem::menuWithSprites(box(100, 50), box(100, 50), 2.0f, 3.0f, nullptr, nullptr));
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->baseScaleX, 2.0f);
    // 60 frames make one second, when both axes stand at 1.1 times their base: 2.0 becomes 2.2 and
    // 3.0 becomes 3.3.
    runFrames(60);
    EXPECT_NEAR(button->getScaleX(), 2.2f, 1e-3) << "the top of the dance after 1 s";
    EXPECT_NEAR(button->getScaleY(), 3.3f, 1e-3);
    runFrames(30);
    // Stopped half a second after the top, so the press that follows starts from wherever the
    // dance left the scale.
    button->StopDancing();
    const float stoppedAt = button->getScaleX();
    runFrames(30);
    EXPECT_FLOAT_EQ(button->getScaleX(), stoppedAt) << "the scale stays where it stopped";

    press();
    // The top is 1.1 times the base scale of 2.0, not of the scale where the dance stopped; only
    // the duration depends on that.
    EXPECT_NEAR(highestScaleOver(button, menu_button::PressPopUpSeconds(stoppedAt, 2.0f)), 2.2f, 0.01);
    runSeconds(menu_button::PressPopBackSeconds(stoppedAt, 2.0f));
    // The pop ends at the base scale, so the stopped scale is not restored.
    EXPECT_NEAR(button->getScaleX(), 2.0f, 1e-3);
    EXPECT_NEAR(button->getScaleY(), 3.0f, 1e-3);
}

TEST_F(MenuButtonTest, WelcomeButtonSoundsOnEveryReleaseBeforeItsCallbackAndKeepsItsNormalImage) {
    auto* button = inMenu(classic::DefaultBubbleMenuItem::menuWithSprites(box(100, 50), box(100, 50), 1.0f, 1.0f,
                                                                          nullptr, logging("clicked")));
    press();
    // While held, the button keeps showing its normal image and does not count as selected.
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    EXPECT_FALSE(button->getSelectedImage()->isVisible());
    EXPECT_FALSE(button->isSelected());
    release();
    EXPECT_EQ(screen_->log, std::vector<std::string>{"clicked after 1 sounds"});

    press();
    release({5, 5});  // slid off: the sound, no click
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds_ogg/next_b.ogg"});
    EXPECT_EQ(screen_->log.size(), 1u);

    // Turning the sound off must silence the button without losing the click.
    puzzle::SharedMembers::getInstance()->SetIfSound(false);
    press();
    release();
    EXPECT_EQ(screen_->log.back(), "clicked after 0 sounds");
    // A disabled button lets the touch through to the screen, whose own entry then becomes the
    // last in the log.
    button->setEnabled(false);
    press();
    release();
    EXPECT_EQ(screen_->log.back(), "touch") << "a disabled button takes no touch";
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(MenuButtonTest, WelcomeButtonFactories) {
    auto* rate = classic::DefaultBubbleMenuItem::menuWithFileImageNames("rate_us_btn.png", nullptr, nullptr);
    ASSERT_NE(rate, nullptr);
    // 720 / 120 / 3 = 2, so an image 120 wide is shown 240 wide.
    EXPECT_FLOAT_EQ(rate->baseScaleX, 720.0f / 120 / 3) << "a third of the visible width";
    EXPECT_EQ(rate->getNormalImage()->getParent(), rate);
    EXPECT_NE(rate->getSelectedImage(), nullptr);
    // A missing file or frame yields null instead of a button without an image.
    EXPECT_EQ(classic::DefaultBubbleMenuItem::menuWithFileImageNames("missing.png", nullptr, nullptr), nullptr);
    EXPECT_EQ(classic::DefaultBubbleMenuItem::menuWithFileImageFrames("no_frame", "no_frame", 1, 1, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(classic::DefaultBubbleMenuItem::menuWithText("Play", "", 1, 1, nullptr, nullptr), nullptr)
        << "no Button.png frame yet";

    addSpriteFrame("base.png", 100, 40);
    addSpriteFrame("over.png", 20, 10);
    addSpriteFrame("Button.png", 200, 60);
    addSpriteFrame("ButtonClicked.png", 200, 60);
    auto* doubled = classic::DefaultBubbleMenuItem::menuWithFileDoubleImageFrames("base.png", "over.png", "base.png",
                                                                                  "ignored", 1, 1, nullptr, nullptr);
    ASSERT_NE(doubled, nullptr);
    engine::Node* overlay = doubled->getNormalImage()->getChildren().at(0);
    // The overlay sits in the middle of the 100 by 40 base image, not at its corner.
    EXPECT_EQ(overlay->getPosition(), engine::Vec2(50, 20));

    auto* text = classic::DefaultBubbleMenuItem::menuWithText("Play", "rate_us_btn.png", 0.5f, 0.5f, nullptr, nullptr);
    ASSERT_NE(text, nullptr);
    // These come to 2.7 and 2.25, so the button is stretched more in width than in height.
    const float sx = 720 * 1.2f / 320, sy = 720.0f / 320;
    EXPECT_FLOAT_EQ(text->baseScaleX, sx);
    EXPECT_FLOAT_EQ(text->baseScaleY, sy);
    ASSERT_NE(text->label, nullptr);
    ASSERT_NE(text->icon, nullptr);
    EXPECT_FLOAT_EQ(text->label->getFontSize(), 720 * 23.0f / 320);
    // The label is a child of the stretched button, so it is scaled by 1 / 2.7, about 0.37, to
    // cancel the horizontal stretch.
    EXPECT_FLOAT_EQ(text->label->getScaleX(), 1 / sx);
    // 60 / 2.7 is about 22.2 in the button's own units. That puts the icon at x = 20 and moves the
    // label by about 5.6 from the middle of the 200 wide frame, to 105.6.
    const float iconWidth = 120 * 0.5f / sx;
    EXPECT_FLOAT_EQ(text->icon->getPositionX(), 1.8f * iconWidth / 2);
    EXPECT_FLOAT_EQ(text->icon->getPositionY(), 60.0f);
    EXPECT_FLOAT_EQ(text->label->getPositionX(), 100 + iconWidth / 4);
    EXPECT_EQ(text->getNumberOfRunningActions(), 0u) << "a text button does not dance";

    // Runs both overloads, with and without a colour. The plain text has scale 0.4 and sits in the
    // middle at (50, 20); the coloured one has scale 0.7 and sits slightly left and below, at
    // about (47.6, 18.6).
    for (bool coloured : {false, true}) {
        auto* titled = coloured ? classic::DefaultBubbleMenuItem::menuWithFileImageFramesWithText(
                                      "base.png", "base.png", 1, 1, nullptr, nullptr, "Go", "title_font-export.fnt",
                                      "title_font-export.fnt", engine::Color3B(1, 2, 3), 0, 0, false)
                                : classic::DefaultBubbleMenuItem::menuWithFileImageFramesWithText(
                                      "base.png", "base.png", 1, 1, nullptr, nullptr, "Go", "title_font-export.fnt",
                                      "title_font-export.fnt", 0, 0, false);
        ASSERT_NE(titled, nullptr);
        engine::Node* first = titled->getChildByTag(classic::DefaultBubbleMenuItem::kTextTag);
        engine::Node* shadow = titled->getChildByTag(classic::DefaultBubbleMenuItem::kTextShadowTag);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(shadow, nullptr);
        EXPECT_FLOAT_EQ(first->getScaleX(), coloured ? 0.7f : 0.4f);
        EXPECT_EQ(first->getPosition(), coloured ? engine::Vec2(100 / 2.1f, 40 / 2.15f) : engine::Vec2(50, 20));
        // The shadow must follow the text in both variants.
        EXPECT_EQ(shadow->getPosition(), first->getPosition());
    }
}

TEST_F(MenuButtonTest, WelcomeButtonNewFramesRestartTheDanceWithTheSameCallback) {
    addSpriteFrame("a.png", 100, 40);
    addSpriteFrame("b.png", 60, 30);
    auto* button = inMenu(
        classic::DefaultBubbleMenuItem::menuWithFileImageFrames("a.png", "a.png", 1, 1, nullptr, logging("clicked")));
    button->StopDancing();
    // The dance is stopped first, so a running action afterwards can only have been started by
    // this call.
    button->changeImageFrames("b.png", "b.png", 2, 2);
    // The content size is that of the new frame, unaffected by the scale of 2.
    EXPECT_EQ(button->getContentSize(), engine::Size(60, 30));
    // Exactly one action: the dance is back and has not been started twice.
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
    press();
    release();
    // The callback passed at creation must outlive the change of images.
    EXPECT_EQ(screen_->log.size(), 1u);
}

TEST_F(MenuButtonTest, MapButtonPulsesUnderItsSwitchAndSoundsOnActivation) {
    struct Case {
        bool animation, big;
        float top;
    };
    // After 60 frames the scale is expected at 2.0 with the animation off, 2.14 with the small
    // pulse and 2.4 with the big one.
    for (const Case& c : {Case{false, false, 2.0f}, Case{true, false, 2.0f * 1.07f}, Case{true, true, 2.0f * 1.2f}}) {
        auto* button = puzzle::DefaultBubbleMenuItem::menuWithSprites(box(100, 50), box(100, 50), 2.0f, 2.0f,
                                                                      c.animation, nullptr);
        ASSERT_NE(button, nullptr);
        button->SetIfBigPulse(c.big);
        // Added straight to the screen, since the pulse needs no menu; only touches do.
        screen_->addChild(button);
        runFrames(60);
        EXPECT_NEAR(button->getScaleX(), c.top, 1e-3) << c.animation << c.big;
    }

    auto* button = inMenu(puzzle::DefaultBubbleMenuItem::menuWithSprites(box(100, 50), box(100, 50), 2.0f, 2.0f, true,
                                                                         logging("clicked")));
    press();
    // 2.2 lies above the small pulse's top of 2.14, so reaching it proves that the press pop ran.
    // The 0.2 s cover the 0.144 s the pop needs to rise.
    EXPECT_NEAR(highestScaleOver(button, 0.2f), 2.2f, 0.01) << "the same press pop";
    release({5, 5});
    // Here it differs from the classic button, which sounds even when the finger slides off.
    EXPECT_TRUE(takeEffects().empty()) << "no sound without activation";
    press();
    release();
    EXPECT_EQ(screen_->log, std::vector<std::string>{"clicked after 1 sounds"});

    button->SetIfAnimation(false);
    // No frame runs in between, so switching the animation off must restore the base scale at
    // once.
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
    EXPECT_EQ(puzzle::DefaultBubbleMenuItem::menuWithFileImageNames("missing.png", true, nullptr), nullptr);
    auto* fromFile = puzzle::DefaultBubbleMenuItem::menuWithFileImageNames("rate_us_btn.png", false, nullptr);
    ASSERT_NE(fromFile, nullptr);
    // The same rule as for the classic button: 720 / 120 / 3 = 2.
    EXPECT_FLOAT_EQ(fromFile->GetBaseScaleX(), 2.0f);
}

}  // namespace
