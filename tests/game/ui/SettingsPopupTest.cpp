/*
 * Tests the settings popup of a menu screen: its sound and music switches, restoring purchases,
 * the social login and the confirmed reset of progress. A test opens the popup through the screen,
 * taps a widget and compares the hooks logged by the screen with the stored values and the calls
 * to platform or server. Platform answers and the online state are set up before the tap, because
 * several answers arrive within it. A closed settings popup is removed and built anew at the next
 * opening.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/state/ProgressStore.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "game/app/ShellTest.h"
#include "game/services/ServicesFixture.h"
#include "services/InAppPurchases.h"
#include "ui/BasePopUp.h"
#include "ui/ErrorPopup.h"
#include "ui/SettingsPopupMethods.h"

using engine::BridgeValue;
using namespace services_test;

namespace {

// A menu screen that records its hooks; the social-login hooks keep the
// common answer.
class MenuScreen : public SettingsPopupMethods {
public:
    static MenuScreen* create() { return engine::initAndAutorelease(new (std::nothrow) MenuScreen()); }
    void FacebookReload() override { log.push_back("reload"); }
    void PopupOpened() override { log.push_back("opened"); }
    void PopupClosed() override { log.push_back("closed"); }
    // Logs before handing over to the common answer, so "login" stands ahead of whatever that
    // answer logs, such as "login ended".
    void openLoadingFaceBookPopUp() override {
        log.push_back("login");
        SettingsPopupMethods::openLoadingFaceBookPopUp();
    }
    void closeLoadingFaceBookPopUp() override { log.push_back("login ended"); }

    ErrorPopup* shownError() const {
        for (engine::Node* child : getChildren()) {
            auto* popup = dynamic_cast<ErrorPopup*>(child);
            // An error popup that is a child but not shown is passed over, so a result means one
            // that the player can see.
            if (popup != nullptr && popup->IsShown()) return popup;
        }
        return nullptr;
    }
    std::vector<std::string> log;

private:
    MenuScreen() = default;
};

// Remembers whether the restore was asked for when its answer came.
class RestoreWatcher : public ITransactionObserver {
public:
    // Puts the product, the status number and the state of the request flag into one string, for
    // example "24 -1 requested". The flag is read during the call, as its value afterwards would
    // not show the order.
    void TransactionStatusChanged(const int& product, const ETransactionStatus& status) override {
        answers.push_back(std::to_string(product) + " " + std::to_string(static_cast<int>(status)) +
                          (puzzle::SharedMembers::getInstance()->restoreRequested ? " requested" : " unrequested"));
    }
    std::vector<std::string> answers;
};

class SettingsPopupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screen_ = MenuScreen::create();
        // The scene holds the autoreleased screen from here on, so screen_ stays valid over the
        // frames that a test runs.
        engine::Director::getInstance()->getRunningScene()->addChild(screen_);
    }
    // Rounds up to whole frames at 60 a second and adds one: 0.5 seconds give 30 + 1 = 31 frames,
    // enough for a popup's motion to end.
    void settle(float seconds = 0.5f) { runFrames(static_cast<int>(std::ceil(seconds * 60)) + 1); }
    // Needs an existing settings popup, so it can be used just between opening and the end of
    // closing.
    engine::ui::Widget* widget(const char* name) const { return screen_->GetSettingsPopup()->getChildByName(name); }
    BasePopUp* openedSettings() {
        screen_->OpenSettingsPopup();
        settle();
        return screen_->GetSettingsPopup();
    }

    MenuScreen* screen_ = nullptr;
};

// Starts with sound on and music off, to show that the two switches follow their own stored values
// and not a common default.
TEST_F(SettingsPopupTest, OpensWithTheStoredSwitchesAndLeavesTheScreenWhenClosed) {
    shared()->SetIfMusic(false);
    engine::AudioEngine::getInstance()->playBackgroundMusic("sounds_ogg/master_background.ogg", true);
    BasePopUp* popup = openedSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), screen_);
    EXPECT_EQ(screen_->log, std::vector<std::string>{"opened"});
    auto* sound = dynamic_cast<engine::ui::CheckBox*>(widget("sound_btn"));
    auto* music = dynamic_cast<engine::ui::CheckBox*>(widget("music_btn"));
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(sound->isSelected());
    EXPECT_FALSE(music->isSelected());

    tap(sound);
    EXPECT_FALSE(shared()->GetIfSound());
    // The default passed is true, so a false result proves that the tap wrote the key.
    EXPECT_FALSE(store()->getBoolForKey("isSound", true));
    tap(music);
    EXPECT_TRUE(shared()->GetIfMusic());
    // The track was requested while music was off; switching music on is enough to have it
    // playing.
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());

    // Closing removes the popup from the screen. The extra reference keeps it valid for the parent
    // check that follows.
    popup->retain();
    tap(widget("x_btn"));
    settle();
    EXPECT_EQ(screen_->log, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_EQ(screen_->GetSettingsPopup(), nullptr);
    EXPECT_EQ(popup->getParent(), nullptr) << "built afresh next time";
    popup->release();
    EXPECT_NE(openedSettings(), nullptr);
}

// Offline the answer comes back inside the tap, so the request flag has to be set before the
// restore is asked for, or the watcher would see "unrequested".
TEST_F(SettingsPopupTest, RestoreMarksTheRequestBeforeAskingForIt) {
    RestoreWatcher watcher;
    InAppPurchases::getInstance()->AddObserver(&watcher);
    openedSettings();
    tap(widget("restore_btn"));
    EXPECT_EQ(watcher.answers, std::vector<std::string>{"24 -1 requested"}) << "offline: answered at once";

    setOnline(true);
    record(platform_methods::kRestorePurchases);
    // Cleared by hand, so that the check after the second tap shows that this tap has set it
    // again.
    shared()->restoreRequested = false;
    tap(widget("restore_btn"));
    EXPECT_TRUE(shared()->restoreRequested);
    EXPECT_EQ(calls_["restorePurchases"].size(), 1u);
    // The watcher is a local object and has to be taken off the list before it goes out of scope.
    InAppPurchases::getInstance()->RemoveObserver(&watcher);
}

// Both cases end without a login, but for different reasons, told apart by the error text: the
// connection is checked first, then the platform's login state.
TEST_F(SettingsPopupTest, SocialSwitchStartsTheLoginWhoseSecondStepChecksTheConnectionAndTheLoginState) {
    struct Case {
        const char* name;
        bool online;
        bool platformSignedIn;
        std::vector<std::string> log;
        const char* error;
    };
    const Case cases[] = {
        {"offline", false, false, {"login", "login ended", "opened"}, "No internet connection"},
        {"online, login refused", true, false, {"login", "login ended", "opened"}, "Failed to connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the handlers of the previous round, so each case meets just the answers it sets
        // itself.
        engine::PlatformBridge::getInstance()->unregisterAll();
        setOnline(c.online);
        answer(platform_methods::kFacebookIsLoggedIn, BridgeValue::boolean(c.platformSignedIn));
        screen_->log.clear();
        openedSettings();
        // Opening the settings logged "opened". With that cleared, the "opened" expected after the
        // tap belongs to the error popup.
        screen_->log.clear();
        tap(widget("switch_3"));
        EXPECT_EQ(screen_->log, c.log);
        ErrorPopup* error = screen_->shownError();
        ASSERT_NE(error, nullptr);
        // The ok button removes the error popup from the screen, and its parent is still read
        // after that.
        error->retain();
        EXPECT_EQ(dynamic_cast<engine::ui::Text*>(error->getChildByName("error_title"))->getString(), "Facebook Error");
        EXPECT_EQ(dynamic_cast<engine::ui::Text*>(error->getChildByName("error_info"))->getString(), c.error);
        EXPECT_FALSE(dynamic_cast<engine::ui::CheckBox*>(widget("switch_3"))->isSelected());
        settle();
        tap(error->getChildByName("ok_btn"));
        settle();
        EXPECT_EQ(screen_->log.back(), "closed");
        EXPECT_EQ(error->getParent(), nullptr);
        error->release();
        // Closes the settings as well, so the next round builds a popup with switches set from its
        // own answers.
        tap(widget("x_btn"));
        settle();
    }
}

// The tap on a switch that is already on must neither start a login nor turn it off. The second
// step is then called directly and reloads, as connection and login state are both good.
TEST_F(SettingsPopupTest, SignedInPlayerSeesTheSwitchOnAndTheSecondStepReloads) {
    setOnline(true);
    answer(platform_methods::kFacebookIsLoggedIn, BridgeValue::boolean(true));
    openedSettings();
    auto* toggle = dynamic_cast<engine::ui::CheckBox*>(widget("switch_3"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isSelected());
    screen_->log.clear();
    tap(toggle);
    EXPECT_TRUE(screen_->log.empty()) << "no login for a signed-in player";
    EXPECT_TRUE(toggle->isSelected());

    screen_->ConnectToFacebookClickedPartTwo();
    EXPECT_EQ(screen_->log, (std::vector<std::string>{"login ended", "reload"}));
    EXPECT_EQ(screen_->shownError(), nullptr);
}

// The local reset happens in all three rounds; the server hears of it just in the third, where the
// player is both signed in and online.
TEST_F(SettingsPopupTest, ResetConfirmationHidesTheProgressAndTellsTheServerWhenSignedInAndOnline) {
    RawHttpServer server([](const RawRequest&) { return RawReply{200, "{}"}; });
    engine::PlatformSettings::getInstance()->set("game_server_url", server.baseUrl());
    answer(platform_methods::kFacebookGetAccessToken, BridgeValue::string("token"));
    struct Case {
        bool signedIn, online;
        int counter;
        bool sent;
    };
    // The counter is the resetData value expected after the round. It is kept between rounds, so
    // it runs 1, 2, 3, and before the confirmation it must still be one lower.
    const Case cases[] = {{false, true, 1, false}, {true, false, 2, false}, {true, true, 3, true}};
    ProgressStore::getInstance()->setLevelStars(0, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        ProgressStore::getInstance()->userId = c.signedIn ? "1234" : "";
        setOnline(c.online);
        // Set to 7 in each round, so that the 0 read later is the work of the reset.
        store()->setIntegerForKey("last_level_found_coins", 7);
        openedSettings();
        tap(widget("reset_btn"));
        settle();
        EXPECT_EQ(store()->getIntegerForKey("resetData", 0), c.counter - 1) << "only once confirmed";
        ASSERT_NE(screen_->GetResetPopup(), nullptr);
        tap(screen_->GetResetPopup()->getChildByName("yes_btn"));
        EXPECT_EQ(store()->getIntegerForKey("resetData", 0), c.counter);
        EXPECT_EQ(store()->getIntegerForKey("last_level_found_coins", -1), 0);
        EXPECT_EQ(ProgressStore::getInstance()->getLevelStars(0), -1);
        // Lets a request that is under way finish before the server's list is read; otherwise an
        // empty list would prove nothing.
        runFramesUntilAnswered();
        const auto requests = server.requests();
        EXPECT_EQ(requests.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            std::string json;
            ASSERT_TRUE(decodeGameBody(requests.back().body, json));
            // The 3 matches the counter that the third round has just stored.
            EXPECT_NE(json.find("\"r\":\"3\""), std::string::npos) << json;
            EXPECT_NE(json.find("\"c_diff\":\"0\""), std::string::npos) << json;
        }
        settle();
        EXPECT_EQ(screen_->GetResetPopup(), nullptr) << "the confirmation closed";
        tap(widget("x_btn"));
        settle();
    }
}

}  // namespace
