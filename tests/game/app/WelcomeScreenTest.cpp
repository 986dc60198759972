/*
 * Covers the welcome screen from its first frame to its destruction, with player input, platform
 * answers and local HTTP servers around it. A first-launch screen spreads its start-up work over
 * frames: it applies pending progress, builds the map and may offer an update before the play
 * button is enabled. Later screens are ready at once. The finished map is kept in the static
 * initial_map_layer, which outlives the screen and which many cases wait for. Stored values and
 * platform answers are mostly put in place before the screen is shown.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/DefaultBubbleMenuItem.h"
#include "app/state/Settings.h"
#include "app/state/SharedMembers.h"
#include "engine/ImageFixtures.h"
#include "engine/audio/AudioEngine.h"
#include "engine/images/ProgressTimer.h"
#include "engine/images/Sprite.h"
#include "engine/images/TextureCache.h"
#include "engine/labels/Label.h"
#include "engine/menus/Menu.h"
#include "engine/platform/Browser.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Text.h"
#include "game/app/ShellTest.h"
#include "levelmodel/LevelsFactory.h"
#include "services/CrossPromotionScene.h"
#include "services/InAppPurchases.h"
#include "services/platform/PlatformMethods.h"
#include "ui/ErrorPopup.h"

using classic::WelcomeScreen;

namespace {

class WelcomeScreenTest : public ShellTest {
protected:
    // the sprite child of the screen showing that image's texture size, or null
    static std::vector<engine::Sprite*> sprites(const WelcomeScreen* screen) {
        // Looks at direct children only and returns all sprites among them; the caller picks the
        // one it wants by texture width.
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : screen->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) found.push_back(sprite);
        }
        return found;
    }
    // the texts of a popup that the player can see, in layout order
    static std::vector<std::string> shownTexts(const engine::Node* node) {
        std::vector<std::string> texts;
        for (const engine::Node* child : node->getChildren()) {
            // A hidden node is skipped with everything below it, so a visible text under a hidden
            // parent does not count.
            if (!child->isVisible()) continue;
            if (auto* text = dynamic_cast<const engine::ui::Text*>(child)) texts.push_back(text->getString());
            const std::vector<std::string> inner = shownTexts(child);
            texts.insert(texts.end(), inner.begin(), inner.end());
        }
        return texts;
    }
    // a pending list of n entries for levels 1 to n
    static std::string pendingList(int n) {
        // Indexes start at 0, so n = 2 gives "level_0_3_900/level_1_3_900/". The closing slash
        // adds no further entry.
        std::string text;
        for (int i = 0; i < n; ++i) text += "level_" + std::to_string(i) + "_3_900/";
        return text;
    }
};

TEST_F(WelcomeScreenTest, FirstLaunchHidesTheButtonsUntilTheStartupWorkHasBuiltTheMap) {
    WelcomeScreen* screen = showWelcome(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shared()->firstLaunch);
    EXPECT_FALSE(screen->playButton->isVisible());
    EXPECT_FALSE(screen->playButton->isEnabled());
    EXPECT_FALSE(screen->rateButton->isVisible());
    EXPECT_EQ(screen->loadingLabel->getString(), "Loading...");
    EXPECT_TRUE(screen->loadingLabel->isVisible());
    EXPECT_EQ(screen->getChildByTag(WelcomeScreen::kBarFillTag), nullptr);  // nothing pending

    // With the next wait this encloses the start-up work: no map after 0.2 s, a finished one after
    // 0.3 s.
    runSeconds(0.2);
    EXPECT_EQ(WelcomeScreen::initial_map_layer, nullptr);
    runSeconds(0.1);
    puzzle::LevelsMapLayer* map = WelcomeScreen::initial_map_layer;
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsBuilt());
    // Built but placed in no scene yet; the play button does that later.
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_FALSE(shared()->firstLaunch);
    EXPECT_TRUE(screen->playButton->isVisible());
    EXPECT_TRUE(screen->playButton->isEnabled());
    EXPECT_FALSE(screen->loadingLabel->isVisible());
    EXPECT_FALSE(screen->rateButton->isVisible());
    // a fresh player starts on level 1
    EXPECT_EQ(puzzle::LevelsFactory::getInstance()->GetCurrentLevel(), 1);
    EXPECT_NE(std::find(gameEvents_.begin(), gameEvents_.end(), "welcome screen ready: play button enabled"),
              gameEvents_.end());

    // the map lives on after the screen
    map->retain();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // Gives the old scene time to be released, so the count below no longer includes anything the
    // screen held.
    runFrames(2);
    // One reference is the test's own; the other must be the one that keeps the map alive without
    // its screen.
    EXPECT_EQ(map->getReferenceCount(), 2u);
    map->release();
}

TEST_F(WelcomeScreenTest, ALaterScreenIsReadyAtOnceWithTheRateButtonAfterAWin) {
    for (const bool lastWon : {true, false}) {
        SCOPED_TRACE(lastWon);
        // Stored before the screen is created, since the rate button's state is checked without
        // running further frames.
        store()->setBoolForKey("did_last_try_win", lastWon);
        WelcomeScreen* screen = showWelcome(false);
        EXPECT_FALSE(shared()->firstLaunch);
        EXPECT_TRUE(screen->playButton->isVisible());
        EXPECT_TRUE(screen->playButton->isEnabled());
        EXPECT_EQ(screen->rateButton->isVisible(), lastWon);
        EXPECT_EQ(screen->rateButton->isEnabled(), lastWon);
        runSeconds(1.0);
        // A full second is well past the 0.3 s that a first launch needs, so a missing map means
        // that no build was started.
        EXPECT_EQ(WelcomeScreen::initial_map_layer, nullptr);  // no start-up work
    }
}

TEST_F(WelcomeScreenTest, EveryScreenMovesTheOfflineCoinsIntoTheBalance) {
    store()->setIntegerForKey("coins", 70);
    store()->setIntegerForKey("offline_coins", 25);
    // Not a first launch, and still the 25 offline coins join the 70.
    showWelcome(false);
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 95);
    EXPECT_EQ(store()->getIntegerForKey("offline_coins", -1), 0);
}

TEST_F(WelcomeScreenTest, MenuAndLogoFollowTheWindowAndTheImages) {
    const struct {
        const char* name;
        int logoWidth, logoHeight;
        float expectedScale;  // of the logo on a 720 x 1280 window
    } logos[] = {
        {"the placeholder logo: 0.8 of the width", 600, 300, 0.96f},
        {"a small logo: at most 1.3", 200, 100, 1.3f},
        {"a tall logo: 85 % of the band above the play button", 100, 2000, -1.0f},
    };
    for (const auto& logo : logos) {
        SCOPED_TRACE(logo.name);
        // A texture cached in the former round would be used in place of the new logo.png.
        engine::TextureCache::getInstance()->removeAllTextures();
        // The temporary directory goes to the front of the search path, so its logo wins over the
        // placeholder.
        engine::FileUtils::getInstance()->addSearchPath(tempDir(), true);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the screen loads it.
        std::ofstream(tempDir() + "/logo.png", std::ios::binary) << fixtures::pngBytes(logo.logoWidth, logo.logoHeight);
        WelcomeScreen* screen = showWelcome(false);

        // play button: 0.3 of the width (at most 1.3 x), centred, below the middle
        const float playScale = std::min(0.3f * 720 / 300, 1.3f);
        // 0.3 * 720 / 300 is 0.72, below the limit of 1.3. The button is then 86.4 high and its
        // centre lies at 640 - 51.84 = 588.16.
        EXPECT_FLOAT_EQ(screen->playButton->baseScaleX, playScale);
        const float playHeight = 120 * playScale;
        EXPECT_FLOAT_EQ(screen->playButton->getPositionX(), 360);
        EXPECT_NEAR(screen->playButton->getPositionY(), 640 - 0.6f * playHeight, 1e-3);
        // rate button: 0.135 of the width high, in the lower right corner
        const float rateScale = 0.135f * 720 / 120;
        // The height is 97.2, so the scale is 0.81 and the centre lies 0.7 * 97.2 = 68.04 from the
        // right edge, at 651.96.
        EXPECT_FLOAT_EQ(screen->rateButton->baseScaleX, rateScale);
        EXPECT_NEAR(screen->rateButton->getPositionX(), 720 - 0.7f * 120 * rateScale, 1e-3);

        // The band for the logo runs from the button's upper edge, 588.16 + 43.2 = 631.36, to the
        // window's top at 1280, so it is 648.64 high.
        const float top = screen->playButton->getPositionY() + playHeight / 2;
        engine::Sprite* shown = nullptr;
        for (engine::Sprite* sprite : sprites(screen)) {
            if (sprite->getContentSize().width == logo.logoWidth) shown = sprite;
        }
        ASSERT_NE(shown, nullptr);
        // A negative table value asks for the scale set by the band: 0.85 * 648.64 / 2000 is about
        // 0.276. The other two follow from the width: 0.8 * 720 / 600 = 0.96, and 2.88 for the
        // small logo, which is cut to 1.3.
        const float expected = logo.expectedScale > 0 ? logo.expectedScale : 0.85f * (1280 - top) / logo.logoHeight;
        EXPECT_NEAR(shown->getScale(), expected, 1e-4);
        EXPECT_FLOAT_EQ(shown->getPositionY(), (top + 1280) / 2);
        EXPECT_LE(shown->getBoundingBox().size.height, 1280 - top);
    }
}

TEST_F(WelcomeScreenTest, VersionCodeChangeEasesTheCurrentLevelOnce) {
    const struct {
        int stored;  // 0: first install
        int current;
        bool eased;
    } cases[] = {{0, 57, false}, {56, 57, true}, {57, 57, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store()->setIntegerForKey("last_version_code", c.stored);
        // Removed in each round, so that a count of 5 can only come from this screen.
        store()->deleteValueForKey("lost_levels_count");
        answer(platform_methods::kGetCurrentAppVersionCode, engine::BridgeValue::integer(c.current));
        showWelcome(false);
        // The new code is stored in every case, also on a first install, so the same version does
        // not ease the level again.
        EXPECT_EQ(store()->getIntegerForKey("last_version_code", -1), c.current);
        EXPECT_EQ(store()->getIntegerForKey("lost_levels_count", 0), c.eased ? 5 : 0);
    }
}

TEST_F(WelcomeScreenTest, PlayPutsTheKeptMapInANewSceneAndMarksTheFirstPlay) {
    WelcomeScreen* screen = showWelcome(true);
    runSeconds(0.3);
    // Drops earlier sounds, so the list at the end holds only what the tap caused.
    engine::AudioEngine::getInstance()->clearRequests();
    tap(screen->playButton);
    // The new scene takes over with the next frame, not during the tap.
    runFrames(1);
    EXPECT_EQ(runningLayer(), WelcomeScreen::initial_map_layer);
    EXPECT_TRUE(shared()->GetFTE(9));
    EXPECT_TRUE(shared()->GetFTE(33));
    EXPECT_TRUE(store()->getBoolForKey("puzzleModeCliked", false));
    EXPECT_EQ(classic::Settings::getInstance()->GetMode(), classic::EMODE_TYPE::Puzzle);
    // the button's release sound, then the play action's start sound
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"sounds_ogg/next_b.ogg", "sounds_ogg/start_b.ogg"}));
}

TEST_F(WelcomeScreenTest, OpenedFromANotificationPlaysByItself) {
    // Must be answered before the screen appears. Nothing is tapped in this case, so the change of
    // scene can only come from this answer.
    answer(platform_methods::kGetIfFromNotificationOnce, engine::BridgeValue::boolean(true));
    showWelcome(true);
    while (WelcomeScreen::initial_map_layer == nullptr) runFrames(1);  // ready
    // The play follows the finished map by more than 0.3 s and at most 0.4 s.
    runSeconds(0.3);
    EXPECT_NE(runningLayer(), WelcomeScreen::initial_map_layer);
    runSeconds(0.1);
    EXPECT_EQ(runningLayer(), WelcomeScreen::initial_map_layer);
    EXPECT_TRUE(shared()->GetFTE(9));
}

TEST_F(WelcomeScreenTest, BackKeyQueuesTheExitPopupAndAClosedOneIsBuiltAfresh) {
    WelcomeScreen* screen = showWelcome(false);
    pressBack();
    BasePopUp* first = screen->exitPopup;
    ASSERT_NE(first, nullptr);
    // The back key only queues the popup; it is shown with the next frame.
    EXPECT_FALSE(first->IsShown());
    runFrames(1);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_TRUE(PopUpManager::getInstance()->GetIsAnyPopupOpened());

    pressBack();  // the open popup handles it
    runSeconds(1.0);
    // The screen forgets the popup once it has closed, which is why the next press builds another.
    EXPECT_EQ(screen->exitPopup, nullptr);

    pressBack();
    runFrames(1);
    ASSERT_NE(screen->exitPopup, nullptr);
    EXPECT_NE(screen->exitPopup, first);
    // Leaves the popup a second to open before its button is tapped.
    runSeconds(1.0);
    tapWidget(screen->exitPopup, "stay_btn");
    runSeconds(1.0);
    EXPECT_EQ(screen->exitPopup, nullptr);
    // Staying closes the popup and must not ask the director to end.
    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());

    pressBack();
    runSeconds(1.0);
    tapWidget(screen->exitPopup, "exit_btn");
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(WelcomeScreenTest, ExitPopupOffersTheRatingOnlyAfterAWin) {
    for (const bool lastWon : {true, false}) {
        SCOPED_TRACE(lastWon);
        store()->setBoolForKey("did_last_try_win", lastWon);
        WelcomeScreen* screen = showWelcome(false);
        pressBack();
        runSeconds(1.0);
        // The button exists in both rounds; without a win it is hidden and disabled rather than
        // left out.
        ASSERT_NE(screen->exitRateButton, nullptr);
        EXPECT_EQ(screen->exitRateButton->isVisible(), lastWon);
        EXPECT_EQ(screen->exitRateButton->isEnabled(), lastWon);
        EXPECT_EQ(screen->exitPopup->getChildByName("rateus_txt")->isVisible(), lastWon);
    }
}

TEST_F(WelcomeScreenTest, RatingFromTheMenuAndFromTheExitPopupSendsTheirEvents) {
    recordEvents();
    record(platform_methods::kRateUs);
    store()->setIntegerForKey("CurrentSession", 4);
    WelcomeScreen* screen = showWelcome(false);
    // Set after the screen was built, yet the events carry it: the level is read at the click.
    shared()->SetUserCurrentLevel(12);
    tap(screen->rateButton);
    pressBack();
    runSeconds(1.0);
    tapWidget(screen->exitPopup, "rateus_btn");
    // Each click sends two events, one with the level and one with the session. The action name
    // alone tells the menu from the exit popup.
    const std::vector<services_test::Event> expected{
        {"Rate Us In Menu", "clicked_welcome", "level_12", 1},
        {"Rate Us In Menu", "clicked_welcome", "session_4", 1},
        {"Rate Us In Menu", "clicked_welcome_backbutton", "level_12", 1},
        {"Rate Us In Menu", "clicked_welcome_backbutton", "session_4", 1},
    };
    EXPECT_EQ(events_, expected);
    // One platform call per click, although each click sends two events.
    EXPECT_EQ(calls_["rateUs"].size(), 2u);
    EXPECT_TRUE(screen->exitPopup->IsOpen());
}

TEST_F(WelcomeScreenTest, MoreGamesOpensThePromotionWithItsTitleOnlyWhenThereIsAnAd) {
    // adForUnit hands the ad over whenever asked, so only hasAdForUnit decides
    const std::string picture = fixtures::pngBytes(400, 600);
    const auto& adForUnit = platform_methods::kCrossPromotionAdForUnit;
    engine::PlatformBridge::getInstance()->registerMethod(
        adForUnit.classPath, adForUnit.name, adForUnit.signature,
        [picture](const std::vector<engine::BridgeValue>& args) {
            // The ad is handed out only for "moregames" with an explicit false as second argument;
            // a value that is no boolean reads as true and gets null.
            if (args[0].asString() != "moregames" || args[1].asBool(true)) return engine::BridgeValue::null();
            return services_test::adObject(picture, "moregames_ad");
        });
    for (const bool hasAd : {false, true}) {
        SCOPED_TRACE(hasAd);
        const auto& hasAdForUnit = platform_methods::kCrossPromotionHasAdForUnit;
        // Registered anew in each round, because the answer holds its own copy of hasAd.
        engine::PlatformBridge::getInstance()->registerMethod(
            hasAdForUnit.classPath, hasAdForUnit.name, hasAdForUnit.signature,
            [hasAd](const std::vector<engine::BridgeValue>& args) {
                return engine::BridgeValue::boolean(hasAd && args[0].asString() == "moregames");
            });
        WelcomeScreen* screen = showWelcome(false);
        pressBack();
        runSeconds(1.0);
        BasePopUp* exitPopup = screen->exitPopup;
        ASSERT_NE(exitPopup, nullptr);
        // Clears the sounds made so far, so that without an ad the tap's own sound is the only one
        // left to count.
        engine::AudioEngine::getInstance()->clearRequests();
        tapWidget(exitPopup, "moregames_btn");

        CrossPromotionScene* promotion = nullptr;
        // With an ad the search ends as soon as the promotion runs. Without one all 60 frames
        // pass, which shows that nothing opens late.
        for (int frame = 0; frame < 60 && promotion == nullptr; ++frame) {
            runFrames(1);
            promotion = dynamic_cast<CrossPromotionScene*>(runningLayer());
        }
        if (hasAd) {
            ASSERT_NE(promotion, nullptr);
            EXPECT_EQ(promotion->GetMode(), ECPSceneMode::TitleImage);
            EXPECT_EQ(promotion->GetAd().unit, "moregames");
            auto* title = dynamic_cast<engine::Sprite*>(promotion->GetTitle());
            ASSERT_NE(title, nullptr);
            // The size identifies which image was chosen as title.
            EXPECT_EQ(title->getContentSize(), engine::Size(600, 150)) << "the try-new-game banner";
            EXPECT_EQ(title->getColor(), engine::Color3B(240, 0, 0));
        } else {
            EXPECT_EQ(promotion, nullptr);
            EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
            const auto effects = engine::AudioEngine::getInstance()->requestsOf(engine::AudioEngine::Kind::PlayEffect);
            ASSERT_EQ(effects.size(), 1u);
            EXPECT_EQ(effects[0].file, "sounds_ogg/next_b.ogg");
        }
        EXPECT_EQ(screen->exitPopup, exitPopup);
        EXPECT_TRUE(exitPopup->IsOpen()) << "the exit popup stays open";
    }
}

TEST_F(WelcomeScreenTest, RestoreAnswersShowAPopupOnlyWhenThePlayerAskedForTheRestore) {
    WelcomeScreen* screen = showWelcome(false);
    const struct {
        ETransactionStatus status;
        bool asked;
        const char* popup;  // what opens: "error", "restore" or nothing
        bool succeeded;
    } cases[] = {
        {ETransactionStatus::Purchasing, true, "", false},
        {ETransactionStatus::Cancelled, true, "", false},
        {ETransactionStatus::Complete, false, "", false},
        {ETransactionStatus::Failed, true, "restore", false},
        {ETransactionStatus::CompleteAlt, true, "restore", true},
        {ETransactionStatus::NoConnection, true, "error", false},
    };
    BasePopUp* restore = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // The count shows whether an answer added anything to the screen.
        const std::size_t childrenBefore = screen->getChildrenCount();
        shared()->restoreRequested = c.asked;
        screen->TransactionStatusChanged(InAppPurchases::kRestoreProduct, c.status);
        // Every answer clears the request, even Purchasing and Cancelled, which open nothing.
        EXPECT_FALSE(shared()->restoreRequested);
        const std::string popup = c.popup;
        // The menu is blocked exactly while a popup is open, so taps cannot reach the buttons
        // behind it.
        EXPECT_EQ(screen->menu->isEnabled(), popup.empty());
        if (popup == "restore") {
            // Remembers the popup of the first restore answer, so that the next one can be
            // compared with it.
            if (restore == nullptr) restore = screen->restorePopup;
            EXPECT_EQ(screen->restorePopup, restore);  // built once, kept
            EXPECT_TRUE(restore->IsShown());
            EXPECT_EQ(restore->getChildByName("succeeded_txt")->isVisible(), c.succeeded);
            EXPECT_EQ(restore->getChildByName("failed_txt")->isVisible(), !c.succeeded);
            // Both result texts belong to the same popup, so exactly one may be visible; a
            // leftover from the former round would make two.
            EXPECT_EQ(shownTexts(restore),
                      std::vector<std::string>{c.succeeded ? "Purchases restored" : "Restore failed"});
        } else if (popup == "error") {
            EXPECT_GT(screen->getChildrenCount(), childrenBefore);
            const ErrorPopup* error = nullptr;
            for (engine::Node* child : screen->getChildren()) {
                if (auto* found = dynamic_cast<ErrorPopup*>(child)) error = found;
            }
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(shownTexts(error), (std::vector<std::string>{"Failed to restore", "No internet connection"}));
        } else {
            EXPECT_EQ(screen->getChildrenCount(), childrenBefore);
        }
        runSeconds(0.8);
        if (!popup.empty()) {
            // The wait before lets the popup open and the one after lets it close; only then is
            // the menu enabled again.
            pressBack();  // closes it
            runSeconds(0.8);
        }
        EXPECT_TRUE(screen->menu->isEnabled());
    }
}

TEST_F(WelcomeScreenTest, PendingListIsAppliedOneEntryPerFrameBehindTheBar) {
    const struct {
        int entries;
        std::vector<int> barSteps;  // the bar's percentage after each pause
    } cases[] = {{30, {}}, {120, {41, 83}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        // Gives each round a fresh installation. Teardown comes first because the framework has
        // already run SetUp, and its own final TearDown then matches the last SetUp here.
        TearDown();
        SetUp();
        store()->setStringForKey("StarsAndScores", pendingList(c.entries));
        WelcomeScreen* screen = showWelcome(true);
        ASSERT_NE(screen->syncProgressBar, nullptr);
        EXPECT_EQ(screen->loadingLabel->getString(), "CONNECTING TO FACEBOOK...");
        // Long enough for the list to be split and queued, short enough that no entry has been
        // taken off yet.
        runSeconds(0.25);  // the first step queues the list
        ASSERT_EQ(screen->_LevelsScoresAndStars.size(), static_cast<std::size_t>(c.entries));
        EXPECT_EQ(shared()->fullProgressCounter, c.entries);

        std::vector<int> steps;
        int frames = 0;
        // The limit of 1000 frames ends the loop if the map is never built.
        while (WelcomeScreen::initial_map_layer == nullptr && frames < 1000) {
            const std::size_t before = screen->_LevelsScoresAndStars.size();
            runFrames(1);
            ++frames;
            // The sizes are unsigned, so a queue that grew would wrap to a huge difference and
            // fail here as well.
            ASSERT_LE(before - screen->_LevelsScoresAndStars.size(), 1u);  // never two entries in one frame
            // A running action means that the bar has just been told to move. Two more frames let
            // it arrive before its percentage is read.
            if (screen->syncProgressBar->getNumberOfRunningActions() > 0) {
                runFrames(2);  // the bar's 0.02 s move
                frames += 2;
                steps.push_back(static_cast<int>(screen->syncProgressBar->getPercentage()));
            }
        }
        EXPECT_EQ(steps, c.barSteps);
        // one frame per entry, one to finish, and two frames of pause per step
        EXPECT_LE(frames, c.entries + 1 + 3 * static_cast<int>(c.barSteps.size()) + 1);
        EXPECT_EQ(store()->getStringForKey("StarsAndScores", "x"), "");
        EXPECT_EQ(store()->getIntegerForKey("score_level_0", -1), 900);
        EXPECT_FALSE(screen->getChildByTag(WelcomeScreen::kBarFrameTag)->isVisible());
        EXPECT_FALSE(screen->getChildByTag(WelcomeScreen::kBarFillTag)->isVisible());
        // The entries use indexes 0 to n - 1, so the last one is level n and the current level is
        // the one after it.
        EXPECT_EQ(shared()->GetUserGreatestLevel(), c.entries);
        EXPECT_EQ(shared()->GetUserCurrentLevel(), c.entries + 1);
        runSeconds(0.1);
        EXPECT_TRUE(screen->playButton->isEnabled());
    }
}

TEST_F(WelcomeScreenTest, UpdateOfferKeepsThePlayButtonDisabledUntilClosed) {
    answer(platform_methods::kCrossPromotionGetVersionUpdateData,
           engine::BridgeValue::object({{"link", engine::BridgeValue::string("https://store.example/app")},
                                        {"description", engine::BridgeValue::string("new")},
                                        {"force", engine::BridgeValue::boolean(false)}}));
    WelcomeScreen* screen = showWelcome(true);
    runSeconds(0.3);
    ASSERT_NE(screen->updatePopup, nullptr);
    // The start-up work is over, since the popup is there; now the offer is what holds the button
    // back.
    EXPECT_FALSE(screen->playButton->isEnabled());
    EXPECT_FALSE(screen->menu->isEnabled());
    runSeconds(1.0);
    tapWidget(screen->updatePopup, "update_btn");
    EXPECT_EQ(engine::Browser::openedURLs(), std::vector<std::string>{"https://store.example/app"});
    // Opening the store link does not close the offer, even after a second; the player has to skip
    // it.
    runSeconds(1.0);
    ASSERT_NE(screen->updatePopup, nullptr);
    EXPECT_TRUE(screen->updatePopup->IsOpen());

    tapWidget(screen->updatePopup, "skip_btn");
    runSeconds(1.0);
    // Closing clears the pointer and gives back both the play button and the menu.
    EXPECT_EQ(screen->updatePopup, nullptr);
    EXPECT_TRUE(screen->playButton->isEnabled());
    EXPECT_TRUE(screen->menu->isEnabled());
}

TEST_F(WelcomeScreenTest, StartupWorkEndsWithoutItsBarOrItsUpdatePopup) {
    // a damaged update layout: the offer cannot be shown
    engine::FileUtils::getInstance()->addSearchPath(tempDir(), true);
    // Found before the real layout because of the front search path, and its content cannot be
    // parsed.
    std::ofstream(tempDir() + "/update_version.json") << "{ not json";
    answer(platform_methods::kCrossPromotionGetVersionUpdateData,
           engine::BridgeValue::object({{"link", engine::BridgeValue::string("https://store.example/app")}}));
    // More than 50 entries, so the work reaches the point where it would move the bar.
    store()->setStringForKey("StarsAndScores", pendingList(60));
    WelcomeScreen* screen = showWelcome(true);
    // Cleared right after the first frame, before the list is worked through.
    screen->syncProgressBar = nullptr;  // as when its images are missing
    // Ample for the 0.3 s of start-up and about one second for 60 entries at one per frame.
    runSeconds(3.0);
    EXPECT_TRUE(screen->_LevelsScoresAndStars.empty());
    EXPECT_EQ(store()->getStringForKey("StarsAndScores", "x"), "");
    EXPECT_NE(WelcomeScreen::initial_map_layer, nullptr);
    EXPECT_EQ(screen->updatePopup, nullptr);
    // An offer that could not be shown must not leave the button disabled.
    EXPECT_TRUE(screen->playButton->isEnabled());
}

TEST_F(WelcomeScreenTest, DestructionIsLoggedAndLeavesTheMap) {
    std::vector<std::string> lines;
    // Takes the place of the fixture's sink, so gameEvents_ receives nothing in this case.
    engine::setLogSink(
        [&lines](engine::LogLevel, const std::string&, const std::string& line) { lines.push_back(line); });
    showWelcome(true);
    runSeconds(0.3);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The old scene is destroyed only when the new one has taken over, so frames must run before
    // the log is searched.
    runFrames(2);
    const auto start = std::find(lines.begin(), lines.end(), "destructing ClassicWelcomeScreen S");
    ASSERT_NE(start, lines.end());
    // Searching from the first line onwards proves the order as well as the presence of the
    // second.
    EXPECT_NE(std::find(start, lines.end(), "destructing ClassicWelcomeScreen E"), lines.end());
    EXPECT_NE(WelcomeScreen::initial_map_layer, nullptr);
}

}  // namespace

namespace {

using services_test::RawHttpServer;
using services_test::RawReply;
using services_test::RawRequest;

// the coin change of an "updateUser" request
std::string coinChange(const RawRequest& request) {
    std::string json;
    // An unreadable body or a missing field gives "?", which no expected list contains, so the
    // comparison fails with a visible mark.
    if (!services_test::decodeGameBody(request.body, json)) return "?";
    const std::size_t at = json.find("\"c_diff\":\"");
    if (at == std::string::npos) return "?";
    // The searched text is 10 characters long, so this is the first character of the value:
    // "c_diff":"30" gives 30.
    const std::size_t start = at + 10;
    return json.substr(start, json.find('"', start) - start);
}

TEST_F(WelcomeScreenTest, ASignedInPlayerIsRegisteredAndOnlyANewAccountGetsTheStartingPrize) {
    const struct {
        bool isNew;
        std::vector<std::string> changes;  // the coin change of each request, registration first
        int coins;
    } cases[] = {{true, {"0", "30", "70"}, 100}, {false, {"0"}, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isNew);
        // Starts over with an empty store and no signed-in user, so the second account gains
        // nothing from the first.
        TearDown();
        SetUp();
        const std::string reply =
            std::string(R"({"fbid":"fb-42","coins":0,"is_new":)") + (c.isNew ? "true" : "false") + R"(,"legal":true})";
        // Every request gets the same reply, the later coin updates included, so is_new arrives
        // repeatedly for the new account and the prize must still be given once.
        RawHttpServer server([reply](const RawRequest&) { return RawReply{200, reply}; });
        // The server's address and the sign-in answers must be in place before the screen starts
        // its work.
        engine::PlatformSettings::getInstance()->set("game_server_url", server.baseUrl());
        setOnline(true);
        answer(platform_methods::kFacebookIsLoggedIn, engine::BridgeValue::boolean(true));
        answer(platform_methods::kFacebookGetAccessToken, engine::BridgeValue::string("token"));
        store()->setIntegerForKey("coins", 70);

        showWelcome(true);
        runSeconds(0.3);
        // Waits for the user and the requests together, because either may come first.
        ASSERT_TRUE(runFramesUntil([&] {
            return ProgressStore::getInstance()->userId == "fb-42" && server.requests().size() >= c.changes.size();
        }));
        // Lets outstanding answers arrive, so that any request they cause is counted below.
        runFramesUntilAnswered();
        const std::vector<RawRequest> requests = server.requests();
        ASSERT_EQ(requests.size(), c.changes.size());
        std::vector<std::string> changes;
        for (const RawRequest& request : requests) changes.push_back(coinChange(request));
        // registration first; the balance and the prize follow it, sent one after the
        // other but over parallel connections, so they may arrive in either order
        ASSERT_EQ(changes.front(), "0");
        // Sorting leaves the registration in front and removes the dependence on arrival order.
        // With a single request the range is empty, which is allowed.
        std::sort(changes.begin() + 1, changes.end());
        EXPECT_EQ(changes, c.changes);
        // A new account has 70 + 30 = 100; a known one keeps its 70, although the server reports 0
        // coins.
        EXPECT_EQ(store()->getIntegerForKey("coins", 0), c.coins);
    }
}

TEST_F(WelcomeScreenTest, StartupFetchesTheSupportTicketsAndReportsTheServedOne) {
    RawHttpServer server([](const RawRequest& request) {
        // Only the ticket path gets a ticket; the report that follows receives an empty object.
        if (request.path != "/b1.0/tickets") return RawReply{200, "{}"};
        return RawReply{200, R"({"tickets":[{"_id":"t-1","key":"add_coins","value":"25"}]})"};
    });
    engine::PlatformSettings::getInstance()->set("support_server_url", server.baseUrl());
    store()->setIntegerForKey("coins", 70);

    showWelcome(true);
    runSeconds(0.3);
    // Two requests are awaited because the report can be sent only after the ticket's id has
    // arrived.
    ASSERT_TRUE(runFramesUntil([&] { return server.requests().size() >= 2; }));
    runFramesUntilAnswered();
    const std::vector<RawRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/b1.0/tickets");
    EXPECT_EQ(requests[1].path, "/b1.0/served");
    EXPECT_EQ(requests[1].body, R"({"tickets":["t-1"]})");
    // The ticket's value is the text "25", read as a number and added to 70.
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 95);
}

TEST_F(WelcomeScreenTest, SignedOutOrOfflineNobodyIsRegistered) {
    RawHttpServer server([](const RawRequest&) { return RawReply{200, "{}"}; });
    engine::PlatformSettings::getInstance()->set("game_server_url", server.baseUrl());
    // A token is at hand in both rounds, so it alone must not lead to a registration.
    answer(platform_methods::kFacebookGetAccessToken, engine::BridgeValue::string("token"));
    for (const bool online : {false, true}) {
        setOnline(online);
        // Signed out in both rounds; only the connection changes.
        answer(platform_methods::kFacebookIsLoggedIn, engine::BridgeValue::boolean(false));
        showWelcome(true);
        runSeconds(0.3);
        runFramesUntilAnswered();
        // Both rounds share the server, so a request from either would show up here.
        EXPECT_TRUE(server.requests().empty());
    }
}

}  // namespace
