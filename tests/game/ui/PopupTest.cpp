/*
 * Drives pop-ups through their life on a 720 by 1280 screen: creation from a layout file,
 * entrance, touches and back key, exit and closing callback, then the manager that queues them per
 * screen kind. Tests build a popup, open it, run frames until the motion is over and compare the
 * screen's log, the events and the sounds with what is expected. Time moves on just when a test
 * runs frames, so states in the middle of a motion can be checked exactly. Popups are
 * autoreleased: one that has no parent and sits in no queue is gone after a frame.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "ui/BasePopUp.h"
#include "ui/ErrorPopup.h"
#include "ui/ScreenButtons.h"

using namespace ui_test;

namespace {

// The root is anchored at its middle, so its position is the centre of the popup whatever the
// size. The names x_btn and caption are the ones the tests look up, so they must stay in step with
// them.
std::string layoutOfSize(int width, int height) {
    return "{\"type\":\"Layout\",\"name\":\"root\",\"size\":[" + std::to_string(width) + "," + std::to_string(height) +
           "],\"anchor\":[0.5,0.5],\"touchable\":true,\"children\":["
           "{\"type\":\"Button\",\"name\":\"x_btn\",\"position\":[40,40],\"image\":\"close_btn.png\"},"
           "{\"type\":\"Text\",\"name\":\"caption\",\"position\":[100,100],\"text\":\"hi\",\"fontSize\":20}]}";
}

class PopupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // 400 by 300 fits the screen without scaling, so the tests that use this layout can expect
        // a resting scale of 1.
        writeResource("test_popup.json", layoutOfSize(400, 300));
    }

    // a horizontal popup on the screen, added by the caller as the welcome screen does
    BasePopUp* addedPopup(BasePopUp** slot = nullptr, bool cancelPulse = false) {
        // The callback writes "closed" to the screen's log, which puts the end of the exit motion
        // in order with the touches and keys logged there.
        BasePopUp* popup = BasePopUp::CreateHorizontal(
            screen_, "test_popup", "x_btn", [this] { screen_->log.push_back("closed"); }, slot, false, cancelPulse);
        // Creation does not add the popup here, as the flag before cancelPulse is false. Order 100
        // is the same one the dimming layer gets.
        if (popup != nullptr) screen_->addChild(popup, 100);
        return popup;
    }

    static const engine::Vec2 kCentre;
};

// Half of 720 by 1280: the resting place of a layout root, from which the tests work out where an
// entrance starts.
const engine::Vec2 PopupTest::kCentre{360, 640};

// Creation already puts the hidden dimming layer on the parent, while the popup itself is left for
// the caller to add. Opening then shows both and starts the motion.
TEST_F(PopupTest, HorizontalPopupDimsItsParentAndEntersFromTheLeft) {
    BasePopUp* slot = nullptr;
    BasePopUp* popup = BasePopUp::CreateHorizontal(screen_, "test_popup", "x_btn", nullptr, &slot, false, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), nullptr) << "the caller adds it";
    EXPECT_FALSE(popup->isVisible());
    engine::LayerColor* dim = popup->GetDimLayer();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getParent(), screen_);
    EXPECT_EQ(dim->getLocalZOrder(), 100);
    EXPECT_EQ(dim->getColor(), engine::Color3B::black());
    EXPECT_FALSE(dim->isVisible());
    EXPECT_EQ(popup->GetDirection(), PopupDirection::Horizontal);

    screen_->addChild(popup, 100);
    popup->Open(popup_selector(&RecordingScreen::Opened));
    EXPECT_EQ(screen_->log, std::vector<std::string>{"opened"}) << "the selector runs as the entrance starts";
    EXPECT_EQ(events_, std::vector<std::string>{"popup opened: test_popup"});
    engine::ui::Widget* root = popup->GetLayoutRoot();
    // The start is one screen width left of the centre: 360 - 720 = -360. A root 400 wide then
    // reaches from -560 to -160, fully out of view.
    EXPECT_FLOAT_EQ(root->getPositionX(), kCentre.x - 720) << "starts beyond the left edge";
    runFrames(1);
    // After a single frame the root must lie strictly between -360 and 360, which proves that it
    // travels there and does not jump.
    const float afterOneFrame = root->getPositionX();
    EXPECT_GT(afterOneFrame, kCentre.x - 720);
    EXPECT_LT(afterOneFrame, kCentre.x);
    // 0.4 seconds outlast the entrance, so position and dimming have their final values when they
    // are compared.
    runSeconds(0.4f);
    EXPECT_EQ(root->getPosition(), kCentre);
    EXPECT_TRUE(dim->isVisible());
    EXPECT_EQ(dim->getOpacity(), 100);

    // The log still holds the one entry from the first opening, so the selector did not run a
    // second time.
    popup->Open(popup_selector(&RecordingScreen::Opened));
    EXPECT_EQ(screen_->log.size(), 1u) << "opening an open popup does nothing";
}

// The slot is the caller's own pointer to the popup. It is cleared before the callback runs, so a
// callback may put a new popup in it without having that wiped afterwards.
TEST_F(PopupTest, CancelWidgetClosesWithSoundClearsTheSlotAndKeepsTheNode) {
    BasePopUp* slot = nullptr;
    BasePopUp* popup = BasePopUp::CreateHorizontal(
        screen_, "test_popup", "x_btn",
        [&] { screen_->log.push_back(slot == nullptr ? "closed, slot cleared" : "closed, slot set"); }, &slot, false,
        false);
    // The test fills the slot itself. It is captured by reference and also passed by address, so
    // it has to outlive the closing.
    slot = popup;
    screen_->addChild(popup, 100);
    popup->Open();
    runSeconds(0.4f);
    // Drops the sounds of the entrance, so that the next call returns just those of the closing
    // tap.
    takeEffects();

    tap(popup->getChildByName("x_btn"));
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"sounds_ogg/close_b.ogg", "sounds_ogg/swish_out.ogg"}));
    EXPECT_TRUE(screen_->log.empty()) << "the callback waits for the exit motion";
    // Closing has begun but the exit is still running: the slot stays set and the callback has not
    // run until the motion ends.
    EXPECT_EQ(slot, popup);
    runSeconds(0.3f);
    EXPECT_EQ(screen_->log, std::vector<std::string>{"closed, slot cleared"});
    EXPECT_EQ(events_.back(), "popup closed: test_popup");
    EXPECT_EQ(popup->getParent(), screen_) << "a closed popup stays on its parent";
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->GetDimLayer()->isVisible());

    popup->Open();
    EXPECT_TRUE(popup->IsOpen()) << "and can be opened again";
}

// The muted swish is enough to make the entrance silent. Closing through the cancel widget also
// plays a button sound, so the sound switch is turned off before the tap.
TEST_F(PopupTest, SoundSwitchAndSwishMuteSilenceThePopup) {
    BasePopUp* popup = addedPopup();
    puzzle::SharedMembers::getInstance()->popupSwishMuted = true;
    popup->Open();
    runSeconds(0.4f);
    EXPECT_TRUE(takeEffects().empty());
    puzzle::SharedMembers::getInstance()->SetIfSound(false);
    tap(popup->getChildByName("x_btn"));
    EXPECT_TRUE(takeEffects().empty());
}

// While shown, the popup keeps input from the screen below it; once closed, the same tap and key
// reach the screen.
TEST_F(PopupTest, ShownPopupTakesTheBackKeyAndTheTouchesItsWidgetsMiss) {
    BasePopUp* popup = addedPopup();
    popup->Open();
    runSeconds(0.4f);
    // The layout covers x from 160 to 560 and y from 490 to 790, so a tap at 5, 5 misses its
    // widgets and would fall through to the screen if the popup did not take it.
    tapAt({5, 5});
    pressBack();
    EXPECT_TRUE(screen_->log.empty());
    EXPECT_FALSE(popup->IsOpen()) << "the back key closes it like its cancel widget";
    runSeconds(0.3f);
    EXPECT_EQ(screen_->log, std::vector<std::string>{"closed"});

    // The same two inputs as before now get logged, which shows that the empty log above came from
    // the popup and not from a tap or key that was lost.
    tapAt({5, 5});
    pressBack();
    EXPECT_EQ(screen_->log, (std::vector<std::string>{"closed", "touch", "key 8"}));
}

// Guards against a second press while the popup is on its way out, both from a finger already down
// and from a new tap. Without it one popup could run its button action twice.
TEST_F(PopupTest, ClosingPopupsWidgetsTakeNoTouchUntilItHasClosed) {
    BasePopUp* popup = addedPopup();
    engine::ui::Widget* caption = popup->getChildByName("caption");
    int presses = 0;
    ASSERT_TRUE(puzzle::OnPopupButtonReleased(popup, "caption", [&] {
        ++presses;
        popup->CloseWithPresetCallback();
    }));
    popup->Open();
    runSeconds(0.4f);
    const engine::Size size = caption->getContentSize();
    // The middle of the widget's own area, turned into screen coordinates, since the dispatcher is
    // fed directly here and not through tap.
    const engine::Vec2 at = caption->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    // Both fingers go down before either is lifted. Lifting the first starts the closing, so the
    // second release arrives at a widget that was pressed while the popup was still open.
    input->handleTouchBegan(1, at);
    input->handleTouchBegan(2, at);
    input->handleTouchEnded(1, at);
    EXPECT_EQ(presses, 1);
    input->handleTouchEnded(2, at);  // a finger that was already on it
    tap(caption);
    tap(popup->getChildByName("x_btn"));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(screen_->log.empty()) << "the touches went to the closing popup, not the screen";
    runSeconds(0.3f);
    EXPECT_EQ(screen_->log, std::vector<std::string>{"closed"});

    popup->Open();
    runSeconds(0.4f);
    tap(caption);
    EXPECT_EQ(presses, 2) << "open again, its widgets take touches again";
}

TEST_F(PopupTest, CancelPulseFollowsItsFlag) {
    for (bool pulse : {false, true}) {
        BasePopUp* popup = addedPopup(nullptr, pulse);
        auto* cancel = dynamic_cast<engine::ui::Button*>(popup->getChildByName("x_btn"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->isAnimationEnabled(), pulse);
    }
}

// The scale is the smaller of the free width and the free height over the layout's size, capped at
// 1. For 600 by 700 with margins 86.4 and 100 the width gives 547.2 / 600 = 0.912 and the height
// 1080 / 700 = 1.54, so 0.912 is used. For 300 by 1200 the height decides: 1080 / 1200 = 0.9.
TEST_F(PopupTest, LackOfSpaceResizeKeepsTheSharedMarginsOnEachSide) {
    struct Case {
        int width, height;
        engine::Vec2 margins;
        float scale;
    };
    const Case cases[] = {
        {400, 300, {0, 0}, 1.0f},                                 // fits: never scaled up
        {900, 300, {0, 0}, 720.0f / 900},                         // too wide for the screen
        {600, 700, {720 * 0.12f, 100}, (720 - 2 * 86.4f) / 600},  // the map's margins
        {300, 1200, {720 * 0.12f, 100}, (1280.0f - 200) / 1200},  // too tall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        writeResource("sized_popup.json", layoutOfSize(c.width, c.height));
        // The margins must be set before creation: the scale is checked straight after it, without
        // opening the popup.
        puzzle::SharedMembers::getInstance()->popupMargins = c.margins;
        BasePopUp* popup =
            BasePopUp::Create(screen_, "sized_popup", PopupDirection::None, "x_btn", nullptr, nullptr, false, false);
        ASSERT_NE(popup, nullptr);
        EXPECT_NEAR(popup->GetFitScale(), c.scale, 1e-4);
        EXPECT_NEAR(popup->GetLayoutRoot()->getScaleY(), c.scale, 1e-4);
        EXPECT_EQ(popup->GetLayoutRoot()->getPosition(), kCentre);
    }
}

// Takes every direction through entrance and exit, comparing the first position and scale, the
// resting state and the way out.
TEST_F(PopupTest, EachDirectionEntersAndLeavesItsOwnWay) {
    struct Case {
        PopupDirection direction;
        engine::Vec2 start;
        float startScale;
    };
    const Case cases[] = {
        {PopupDirection::Horizontal, {kCentre.x - 720, kCentre.y}, 1.0f},
        {PopupDirection::Vertical, {kCentre.x, kCentre.y + 1280}, 1.0f},
        {PopupDirection::Zoom, kCentre, 0.0f},
        {PopupDirection::None, kCentre, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        int closed = 0;
        // The flag true lets the popup add itself when opened, so the loop has no addChild.
        BasePopUp* popup = BasePopUp::Create(
            screen_, "test_popup", c.direction, "x_btn", [&] { ++closed; }, nullptr, true, false);
        ASSERT_NE(popup, nullptr);
        popup->Open();
        engine::ui::Widget* root = popup->GetLayoutRoot();
        EXPECT_EQ(root->getPosition(), c.start);
        EXPECT_FLOAT_EQ(root->getScaleX(), c.startScale);
        runSeconds(0.4f);
        EXPECT_EQ(root->getPosition(), kCentre);
        EXPECT_FLOAT_EQ(root->getScaleX(), 1.0f);

        popup->CloseWithPresetCallback();
        // Without a motion the callback runs inside the closing call itself, before any frame, so
        // there is no halfway state to look at.
        if (c.direction == PopupDirection::None) {
            EXPECT_EQ(closed, 1) << "no motion: closed at once";
            continue;
        }
        // Eight frames end in the middle of the exit: the callback has not run yet, but the root
        // has already left its resting state.
        runFrames(8);
        EXPECT_EQ(closed, 0);
        switch (c.direction) {
            case PopupDirection::Horizontal: EXPECT_GT(root->getPositionX(), kCentre.x) << "leaves to the right"; break;
            case PopupDirection::Vertical: EXPECT_GT(root->getPositionY(), kCentre.y) << "leaves upwards"; break;
            default: EXPECT_LT(root->getScaleX(), 1.0f) << "shrinks"; break;
        }
        runSeconds(0.3f);
        EXPECT_EQ(closed, 1);
    }
}

// Both failures must give null and leave the parent as it was. The dimming layer is the thing at
// risk, since creation adds it to the parent by itself.
TEST_F(PopupTest, NoPopupWithoutItsLayoutOrParent) {
    const std::size_t children = screen_->getChildrenCount();
    EXPECT_EQ(BasePopUp::CreateHorizontal(screen_, "no_such_layout", "x_btn", nullptr, nullptr, false, false), nullptr);
    EXPECT_EQ(BasePopUp::CreateHorizontal(nullptr, "test_popup", "x_btn", nullptr, nullptr, false, false), nullptr);
    EXPECT_EQ(screen_->getChildrenCount(), children) << "no dimming layer is left behind";
}

class PopUpManagerTest : public PopupTest {
protected:
    static PopUpManager* manager() { return PopUpManager::getInstance(); }
};

// A popup is refused when it is already first or last in the queue, but not when it is in the
// middle. The pushes build a, then a b; a second b and another a change nothing; c gives a b c,
// and b, now in the middle, is added again for a length of 4.
TEST_F(PopUpManagerTest, PushKeepsOneCopyAtEitherEndAndIgnoresTheCurrentKind) {
    BasePopUp* a = addedPopup();
    BasePopUp* b = addedPopup();
    BasePopUp* c = addedPopup();
    const struct {
        BasePopUp* popup;
        std::size_t length;
    } pushes[] = {{a, 1}, {a, 1}, {b, 2}, {b, 2}, {a, 2}, {c, 3}, {b, 4}};
    for (const auto& push : pushes) {
        manager()->Push(ELayersType::Welcome, push.popup);
        EXPECT_EQ(manager()->GetQueueLength(ELayersType::Welcome), push.length);
    }
    manager()->Push(ELayersType::Current, a);
    EXPECT_EQ(manager()->GetQueueLength(ELayersType::Current), 0u);
}

// One call opens at most one popup, and just from the queue of the current kind. The next one has
// to wait until the open one has finished its exit and CheckPopups is called again.
TEST_F(PopUpManagerTest, CheckPopupsOpensTheCurrentKindsPopupsOneAtATime) {
    BasePopUp* a = addedPopup();
    BasePopUp* b = addedPopup();
    BasePopUp* other = addedPopup();
    manager()->SetCurrentLayer(screen_, ELayersType::Welcome);
    manager()->SetStartCallback(ELayersType::Welcome, [&] {
        // The logged text fixes the order: the manager marks itself open first, then runs the
        // start callback, and opens the popup last.
        screen_->log.push_back(std::string("start, marked ") + (manager()->GetIsAnyPopupOpened() ? "open" : "closed") +
                               ", popup " + (a->IsOpen() || b->IsOpen() ? "open" : "closed"));
    });
    manager()->Push(ELayersType::Welcome, a);
    manager()->Push(ELayersType::Welcome, b);
    manager()->Push(ELayersType::LevelsMap, other);

    manager()->CheckPopups();
    // The second call finds a popup already open and must leave b in the queue.
    manager()->CheckPopups();
    EXPECT_TRUE(a->IsOpen());
    EXPECT_FALSE(b->IsShown());
    EXPECT_FALSE(other->IsShown());
    EXPECT_EQ(screen_->log, std::vector<std::string>{"start, marked open, popup closed"});

    runSeconds(0.4f);
    a->CloseWithPresetCallback();
    // Called during the exit on purpose: a is closing but still counts as open, so b must not
    // start yet.
    manager()->CheckPopups();
    EXPECT_TRUE(manager()->GetIsAnyPopupOpened()) << "open until its exit motion ends";
    runSeconds(0.3f);
    EXPECT_FALSE(manager()->GetIsAnyPopupOpened());
    EXPECT_EQ(manager()->GetQueueLength(ELayersType::Welcome), 1u);
    manager()->CheckPopups();
    EXPECT_TRUE(b->IsOpen());
    EXPECT_FALSE(other->IsShown());
}

// Changing the current screen clears the manager's own record, that is the old queue and the open
// mark, but touches neither the popups nor their parents.
TEST_F(PopUpManagerTest, NewCurrentScreenEmptiesThePreviousQueueWithoutClosingItsPopups) {
    BasePopUp* a = addedPopup();
    BasePopUp* b = addedPopup();
    BasePopUp* onMap = addedPopup();
    manager()->SetCurrentLayer(screen_, ELayersType::Welcome);
    manager()->Push(ELayersType::Welcome, a);
    manager()->Push(ELayersType::Welcome, b);
    manager()->Push(ELayersType::LevelsMap, onMap);
    manager()->CheckPopups();
    ASSERT_TRUE(manager()->GetIsAnyPopupOpened());

    manager()->SetCurrentLayer(screen_, ELayersType::LevelsMap);
    EXPECT_EQ(manager()->GetQueueLength(ELayersType::Welcome), 0u);
    EXPECT_FALSE(manager()->GetIsAnyPopupOpened());
    EXPECT_TRUE(a->IsOpen()) << "the popup itself is left alone";
    EXPECT_EQ(b->getParent(), screen_);
    manager()->CheckPopups();
    EXPECT_TRUE(onMap->IsOpen());
    runSeconds(0.4f);
    // This popup was opened for the previous screen. Its late closing must not reset the mark that
    // now stands for onMap.
    a->CloseWithPresetCallback();
    runSeconds(0.3f);
    EXPECT_TRUE(manager()->GetIsAnyPopupOpened()) << "the old screen's popup closing does not count";
}

// Neither popup has a parent. The first cannot get one and is dropped, while the second adds
// itself on opening. A single CheckPopups call skips the one and opens the other.
TEST_F(PopUpManagerTest, QueueKeepsASelfAddingPopupAndDropsOneThatCannotComeOnScreen) {
    manager()->SetCurrentLayer(screen_, ELayersType::LevelsMap);
    BasePopUp* stranded = BasePopUp::CreateHorizontal(screen_, "test_popup", "x_btn", nullptr, nullptr, false, false);
    BasePopUp* selfAdding = BasePopUp::CreateHorizontal(screen_, "test_popup", "x_btn", nullptr, nullptr, true, false);
    manager()->Push(ELayersType::LevelsMap, stranded);
    manager()->Push(ELayersType::LevelsMap, selfAdding);
    // After this frame the queue is what keeps selfAdding alive, so opening it below also shows
    // that the queue holds a reference.
    runFrames(1);  // the autorelease pool lets go of both

    manager()->CheckPopups();
    EXPECT_EQ(manager()->GetQueueLength(ELayersType::LevelsMap), 1u);
    EXPECT_TRUE(selfAdding->IsOpen());
    EXPECT_EQ(selfAdding->getParent(), screen_);
    EXPECT_EQ(selfAdding->getLocalZOrder(), 100);
}

// Based directly on UiTest, because an error popup loads its own layout, error_popup.json, and
// needs no test_popup.
class ErrorPopupTest : public UiTest {};

// With the last two flags false and true the popup is added on creation and removed on closing,
// together with its dimming layer.
TEST_F(ErrorPopupTest, ShowsItsTextsDropsInAndClosesThroughOk) {
    int closed = 0;
    ErrorPopup* popup = ErrorPopup::Create(
        screen_, "Failed to restore", "No internet connection", [&] { ++closed; }, false, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), screen_) << "added at once";
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    EXPECT_EQ(popup->GetDirection(), PopupDirection::Vertical);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(popup->getChildByName("error_title"))->getString(), "Failed to restore");
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(popup->getChildByName("error_info"))->getString(),
              "No internet connection");
    engine::Node* dim = popup->GetDimLayer();
    // Closing takes the dimming layer off the screen, which could destroy it. The extra reference
    // keeps it valid for the parent check, and the release at the end gives it back.
    dim->retain();
    popup->Open();
    runSeconds(0.4f);
    takeEffects();
    tap(popup->getChildByName("ok_btn"));
    EXPECT_EQ(takeEffects().front(), "sounds_ogg/next_b.ogg");
    runSeconds(0.3f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dim->getParent(), nullptr) << "the dimming layer leaves with it";
    EXPECT_EQ(screen_->getChildrenCount(), 0u);
    dim->release();
}

// The opposite flags: true puts off the adding until Open, and false leaves the popup on its
// parent after closing.
TEST_F(ErrorPopupTest, AddedWhenOpenedAndKeptWhenClosedOnRequest) {
    ErrorPopup* popup = ErrorPopup::Create(screen_, "Facebook Error", "Failed to connect", nullptr, true, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->Open();
    EXPECT_EQ(popup->getParent(), screen_);
    runSeconds(0.4f);
    tap(popup->getChildByName("x_btn"));
    runSeconds(0.3f);
    EXPECT_EQ(popup->getParent(), screen_);
}

TEST_F(ErrorPopupTest, NullWithoutItsLayout) {
    // Deleting the layout from the test's own directory makes the load fail; creation must then
    // return null and add nothing to the screen.
    std::remove((tempDir() + "/error_popup.json").c_str());
    EXPECT_EQ(ErrorPopup::Create(screen_, "t", "x", nullptr, false, false), nullptr);
    EXPECT_EQ(screen_->getChildrenCount(), 0u);
}

}  // namespace
