/*
 * Drives the level map through the real scene loop: frames are run, touches are sent through the
 * dispatcher, and the result is read from the map's buttons, popups and labels. The map is created
 * empty, built by setScene and refreshed from saved progress when it is entered, so the tests
 * prepare the store before the step that reads it. Popups pass through a shared manager and open
 * or close over several frames. Buttons are numbered from 1, while saved progress counts levels
 * from index 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "app/Wallet.h"
#include "app/state/ProgressStore.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/images/Texture2D.h"
#include "engine/input/EventDispatcher.h"
#include "engine/labels/Label.h"
#include "engine/menus/Menu.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transitions.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/services/ServicesFixture.h"
#include "levelmodel/LevelInitializer.h"
#include "map/MapLevelButton.h"
#include "ui/BasePopUp.h"
#include "ui/DefaultBubbleMenuItem.h"
#include "ui/PopUpManager.h"

using puzzle::LevelsMapLayer;
using puzzle::MapLevelButton;

namespace {

class MapScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // today's bonus collected: no daily popup in the way
        collectedDay(0);
    }

    // the daily bonus last collected days before today
    void collectedDay(int daysAgo) {
        // The stored value is a day number, found by integer division: 1700000000 / 86400 gives
        // 19675. The test clock starts 80000 seconds into that day, so advancing it by 86400
        // reaches the next day.
        store()->setIntegerForKey(LevelsMapLayer::kDailyDayKey, 1700000000 / 86400 - daysAgo);
    }

    engine::ui::Widget* widget(BasePopUp* popup, const char* name) {
        engine::ui::Widget* found = popup->getChildByName(name);
        // A missing widget is reported with its name and null is returned. EXPECT is used because
        // ASSERT needs a function that returns void.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // a tap on the screen at the centre of the level's button
    void tapLevel(LevelsMapLayer* map, int number) {
        MapLevelButton* button = map->GetLevelButton(number);
        // The button's position is relative to its parent in the scrolled map, so it has to be
        // converted before it can serve as a touch point.
        tapAt(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
};

TEST_F(MapScreenTest, PreloadLoadsTheSheetsAndTheSoundsWith32BitTextures) {
    // A different format is set first, so that the check below proves the preload itself switches
    // to 32 bits.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA4444);
    // Sounds requested earlier would otherwise count as preloaded by the map.
    engine::AudioEngine::getInstance()->clearRequests();
    LevelsMapLayer::PreloadCache();
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), engine::PixelFormat::RGBA8888);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_NE(frames->getSpriteFrameByName(MapLevelButton::kCurrentFrame), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("coin_map_idle_70.png"), nullptr);
    std::vector<std::string> effects;
    for (const auto& r : engine::AudioEngine::getInstance()->requestsOf(engine::AudioEngine::Kind::PreloadEffect)) {
        effects.push_back(r.file);
    }
    EXPECT_EQ(effects, (std::vector<std::string>{"sounds_ogg/next_b.ogg", "sounds_ogg/handle.ogg"}));
    EXPECT_EQ(engine::AudioEngine::getInstance()->requestsOf(engine::AudioEngine::Kind::PreloadBackgroundMusic).size(),
              2u);
}

TEST_F(MapScreenTest, CreateKeepsTheViewForSetSceneWhichBuildsItThenCallsBack) {
    std::vector<LevelsMapLayer*> calls;
    // The callback is kept by create and runs during setScene, when the map is already built.
    // Collecting the calls shows that it ran once and with the same layer.
    LevelsMapLayer* map = LevelsMapLayer::create([&calls](LevelsMapLayer* layer) {
        EXPECT_TRUE(layer->IsBuilt());
        calls.push_back(layer);
    });
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->IsBuilt());
    EXPECT_EQ(map->getChildrenCount(), 0u);
    EXPECT_TRUE(calls.empty());

    // levels 1 to 3 won with 3, 1 and 2 stars: level 4 is the current one
    const int stars[] = {3, 1, 2};
    for (int index = 0; index < 3; ++index) {
        // Saved after create and before setScene, so the buttons can show these stars only if
        // setScene is what reads the progress.
        ProgressStore::getInstance()->setLevelScore(index, 1000);
        ProgressStore::getInstance()->setLevelStars(index, stars[index]);
    }
    map->setScene();
    EXPECT_EQ(calls, std::vector<LevelsMapLayer*>{map});
    EXPECT_FLOAT_EQ(shared()->popupMargins.x, 0.12f * 720);
    EXPECT_FLOAT_EQ(shared()->popupMargins.y, 100);

    // Valid numbers run from 1 to 600; one below and one above give null.
    EXPECT_EQ(map->GetLevelButton(0), nullptr);
    EXPECT_EQ(map->GetLevelButton(601), nullptr);
    for (int number = 1; number <= 600; ++number) {
        ASSERT_NE(map->GetLevelButton(number), nullptr) << number;
        EXPECT_EQ(map->GetLevelButton(number)->GetNumberLabel()->getString(), std::to_string(number));
    }
    const struct {
        int number;
        MapLevelButton::EState state;
        int stars;
    } cases[] = {
        {1, MapLevelButton::EState::Won, 3},    {2, MapLevelButton::EState::Won, 1},
        {3, MapLevelButton::EState::Won, 2},    {4, MapLevelButton::EState::Current, 0},
        {5, MapLevelButton::EState::Locked, 0}, {600, MapLevelButton::EState::Locked, 0},
    };
    for (const auto& c : cases) {
        MapLevelButton* button = map->GetLevelButton(c.number);
        EXPECT_EQ(button->GetState(), c.state) << c.number;
        EXPECT_EQ(button->GetStars(), c.stars) << c.number;
        // A button without stars may have no star sprite at all or a hidden one; either counts as
        // showing none.
        EXPECT_EQ(button->GetStarsSprite() != nullptr && button->GetStarsSprite()->isVisible(), c.stars > 0);
    }
    // the trail climbs: each tile of ten levels lies above the one before
    EXPECT_GT(shared()->mapTileHeight, 0);
    EXPECT_GT(map->GetLevelButton(11)->getPositionY(), map->GetLevelButton(1)->getPositionY());
    // Levels 1 and 11 have the same place in neighbouring tiles of ten, so they lie exactly one
    // tile height apart.
    EXPECT_FLOAT_EQ(map->GetLevelButton(11)->getPositionY() - map->GetLevelButton(1)->getPositionY(),
                    static_cast<float>(shared()->mapTileHeight));
    EXPECT_GE(map->GetScrollView()->getInnerContainerSize().height, map->GetLevelButton(600)->getPositionY());
    // the bags of levels 5, 10, ... wait beside their buttons
    EXPECT_NE(map->GetCoinBag(5), nullptr);
    EXPECT_NE(map->GetCoinBag(600), nullptr);
    // Bags exist only at levels that are multiples of 5.
    EXPECT_EQ(map->GetCoinBag(6), nullptr);
}

TEST_F(MapScreenTest, EnteringScrollsTheCurrentLevelIntoViewAndShowsNewProgress) {
    // The value is a zero-based index, so 249 makes level 250 the current one, far enough up the
    // trail that level 1 is out of view.
    shared()->SetUserGreatestLevel(249);  // level 250 is current
    LevelsMapLayer* map = showMap();
    const engine::Rect shown = map->GetScrollView()->getVisibleRect();
    EXPECT_TRUE(shown.containsPoint(map->GetLevelButton(250)->getPosition()));
    EXPECT_FALSE(shown.containsPoint(map->GetLevelButton(1)->getPosition()));

    // a level won while the map was away shows when it comes back
    engine::Scene* away = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(away);
    runFrames(1);
    // Index 249 is level 250. Its progress is written straight to the store while another scene
    // runs, so the map cannot know it until it is entered again.
    ProgressStore::getInstance()->setLevelScore(249, 500);
    ProgressStore::getInstance()->setLevelStars(249, 2);
    store()->setIntegerForKey("last_level_found_coins", 250);
    // The same map object is used again, and a node has one parent at a time, so it leaves its old
    // scene before it joins the new one.
    map->removeFromParent();
    engine::Scene* back = engine::Scene::create();
    back->addChild(map);
    engine::Director::getInstance()->replaceScene(back);
    runFrames(1);
    EXPECT_EQ(map->GetLevelButton(250)->GetState(), MapLevelButton::EState::Won);
    EXPECT_EQ(map->GetLevelButton(250)->GetStars(), 2);
    EXPECT_EQ(map->GetLevelButton(251)->GetState(), MapLevelButton::EState::Current);
    // The stored number says that the coins of level 250 have been found. Its bag disappears while
    // the bag of level 255, not reached yet, stays.
    EXPECT_FALSE(map->GetCoinBag(250)->isVisible());
    EXPECT_TRUE(map->GetCoinBag(255)->isVisible());
    EXPECT_TRUE(map->GetScrollView()->getVisibleRect().containsPoint(map->GetLevelButton(251)->getPosition()));
}

TEST_F(MapScreenTest, TapOnAnUnlockedLevelOpensItsPopupAndDragsOrLockedLevelsDoNot) {
    shared()->SetUserGreatestLevel(2);  // levels 1, 2 won, 3 current
    // Two stars for level 1 are needed at the end, when its popup has to show the second star but
    // not the third.
    ProgressStore::getInstance()->setLevelStars(0, 2);
    LevelsMapLayer* map = showMap();
    BasePopUp* popup = map->GetLevelPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), map);
    tapLevel(map, 4);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(map->GetSelectedLevel(), nullptr);

    const engine::Vec2 at =
        map->GetLevelButton(3)->getParent()->convertToWorldSpace(map->GetLevelButton(3)->getPosition());
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    // The same touch moves 60 units before it is lifted, which makes it a drag of the map and not
    // a tap, although it began on an unlocked button.
    input->handleTouchBegan(2, at);
    input->handleTouchMoved(2, at + engine::Vec2(0, -60));
    input->handleTouchEnded(2, at + engine::Vec2(0, -60));
    EXPECT_FALSE(popup->IsShown());

    tapLevel(map, 3);
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 3);
    ASSERT_NE(map->GetSelectedLevel(), nullptr);
    EXPECT_EQ(map->GetSelectedLevel()->moveLimit, 30);
    // While the popup is open, the scroll view and the top menu are switched off, so a touch
    // cannot move the map or open something else beneath it.
    EXPECT_FALSE(map->GetScrollView()->isEnabled());
    EXPECT_FALSE(map->GetTopMenu()->isEnabled());
    runFrames(30);

    // The tap aims at level 1, but the selection stays at level 3. After the popup has closed, the
    // same tap selects level 1.
    tapLevel(map, 1);  // the open popup takes the touch
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 3);
    popup->CloseWithPresetCallback();
    runFrames(30);
    EXPECT_TRUE(map->GetScrollView()->isEnabled());
    tapLevel(map, 1);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 1);
    EXPECT_TRUE(widget(popup, "star_2")->isVisible());
    EXPECT_FALSE(widget(popup, "star_3")->isVisible());
}

TEST_F(MapScreenTest, PreLevelPopupShowsTheLevelAndItsPlayButtonEntersIt) {
    LevelsMapLayer* map = showMap();
    // Opens the popup by number, past the unlock check that a tap goes through: with fresh
    // progress level 6 would still be locked.
    map->OpenLevelPopup(6);
    BasePopUp* popup = map->GetLevelPopup();
    runFrames(30);
    auto text = [&](const char* name) {
        auto* label = dynamic_cast<engine::ui::Text*>(widget(popup, name));
        // A widget that is missing or is no text gives "?", so the comparison fails instead of
        // crashing on null.
        return label != nullptr ? label->getString() : std::string("?");
    };
    EXPECT_EQ(text("level_txt"), "Level 6");
    EXPECT_EQ(text("moves_txt"), "25 moves");
    EXPECT_EQ(text("goal_txt"), "Free the dolls");
    EXPECT_FALSE(widget(popup, "star_1")->isVisible());

    tap(widget(popup, "play_btn"));
    runFrames(20);  // the popup's exit (0.25 s), then the move-in starts
    auto* transition = dynamic_cast<engine::TransitionMoveInR*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(transition, nullptr);
    // During the move-in the running scene is the transition; the play screen is the first child
    // of the scene it brings in.
    auto* screen = dynamic_cast<puzzle::LionTutorialLevelLayer*>(transition->getInScene()->getChildren().front());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetLevel()->moveLimit, 25);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(MapScreenTest, DailyBonusWaitsOncePerDayAndCreditsItsCoins) {
    collectedDay(1);
    std::vector<std::string>& events = recordEvents();
    LevelsMapLayer* map = showMap();
    runFrames(2);
    BasePopUp* daily = map->GetDailyPopup();
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->IsOpen());
    // The value for a rewarded video is stored when the popup is shown, before anything has been
    // collected.
    EXPECT_EQ(store()->getIntegerForKey("daily_bonus_for_multiple", 0), 30);

    map->collectButtonClicked(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    // The plain bonus is 10: 30 + 10 = 40. It is credited at the click, ahead of the popup's exit.
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 40);
    EXPECT_EQ(events.front(), "Economy|Source|Daily|10");
    runFrames(30);
    EXPECT_EQ(map->GetDailyPopup(), nullptr);
    EXPECT_EQ(shared()->dailyPopupCount, 1);
    EXPECT_FALSE(LevelsMapLayer::IsDailyBonusDue());

    // A new day is needed for each further credit, because taking the bonus marks the day as used.
    engine::Clock::advance(86400);
    EXPECT_TRUE(LevelsMapLayer::IsDailyBonusDue());
    // after a rewarded video: the stored multiple, else the bonus
    map->VideoAdCompleted();
    // The stored value 30 is credited in place of the bonus: 40 + 30 = 70. On the next day it is
    // 0, so the plain 10 is used and the balance becomes 80.
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 70);
    engine::Clock::advance(86400);
    store()->setIntegerForKey("daily_bonus_for_multiple", 0);
    map->VideoAdCompleted();
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 80);
}

TEST_F(MapScreenTest, DailyBonusIsCreditedOnceADayHoweverOftenItIsTaken) {
    enum Take { Tap, Collect, Video };
    struct Case {
        std::vector<Take> takes;  // one after the other, while the popup plays its exit
        int coins;
    };
    // The first take decides and later ones add nothing. From 30 coins, a tap or a collect first
    // gives 40 and a video first gives 60, whatever follows.
    const Case cases[] = {
        {{Tap, Tap, Tap}, 40},  {{Collect, Collect}, 40}, {{Collect, Video}, 40},
        {{Video, Collect}, 60}, {{Video, Video}, 60},
    };
    std::vector<std::string>& events = recordEvents();
    for (const Case& c : cases) {
        // The loop variable refers into the array, so the subtraction gives the index of the case
        // for the failure message.
        SCOPED_TRACE(&c - cases);
        collectedDay(1);
        Wallet::getInstance()->SetCoinsCount(30);
        events.clear();
        LevelsMapLayer* map = showMap();
        runFrames(30);
        BasePopUp* daily = map->GetDailyPopup();
        ASSERT_NE(daily, nullptr);
        ASSERT_TRUE(daily->IsOpen());
        for (Take take : c.takes) {
            switch (take) {
                // The tap goes through the button and touch handling, while the other two call the
                // map's handlers directly. The limit has to hold on both ways.
                case Tap: tapWidget(daily, "collect_btn"); break;
                case Collect: map->collectButtonClicked(nullptr, engine::ui::Widget::TouchEventType::ENDED); break;
                case Video: map->VideoAdCompleted(); break;
            }
            // A few frames only, so the next take arrives while the popup is still on its way out.
            runFrames(4);
        }
        EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), c.coins);
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [](const std::string& e) { return e.rfind("Economy|Source|Daily|", 0) == 0; }),
                  1);
        runFrames(30);
        EXPECT_EQ(map->GetDailyPopup(), nullptr);
        // A video that ends after the popup is gone must not pay either, since the day is already
        // marked.
        map->VideoAdCompleted();
        EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), c.coins) << "taken today";
        // Each case starts from a new map: the running scene goes first, then the map the fixture
        // has kept.
        engine::Director::getInstance()->reset();
        dropKeptMap();
    }
}

TEST_F(MapScreenTest, DailyBonusQueuedBeforeAScreenCameOverTheMapOpensWhenTheMapIsBack) {
    collectedDay(1);
    LevelsMapLayer* map = showMap();  // queued on entry
    engine::Layer* over = engine::Layer::create();
    PopUpManager::getInstance()->SetCurrentLayer(over, ELayersType::Current);
    // Leaving and entering are called by hand, as a scene change would do. Entering has to make
    // the map the manager's current layer again, otherwise its queue would stay closed behind the
    // other layer.
    map->onExit();
    map->onEnter();
    runFrames(2);
    ASSERT_NE(map->GetDailyPopup(), nullptr);
    EXPECT_TRUE(map->GetDailyPopup()->IsOpen());
}

TEST_F(MapScreenTest, PopupOpenWhenASceneIsPushedOverTheMapStillCountsAsOpenAfterThePop) {
    collectedDay(1);
    LevelsMapLayer* map = showMap();
    runFrames(30);
    BasePopUp* daily = map->GetDailyPopup();
    ASSERT_NE(daily, nullptr);
    PopUpManager* popups = PopUpManager::getInstance();
    ASSERT_TRUE(popups->GetIsAnyPopupOpened());

    engine::Director* director = engine::Director::getInstance();
    director->pushScene(engine::Scene::create());
    runFrames(2);
    director->popScene();
    runFrames(2);
    ASSERT_EQ(director->getRunningScene(), map->getParent());
    EXPECT_TRUE(daily->IsOpen());
    EXPECT_TRUE(popups->GetIsAnyPopupOpened());
    // The length is still 1: coming back must neither drop the open popup from the queue nor add
    // the daily bonus a second time.
    EXPECT_EQ(popups->GetQueueLength(ELayersType::LevelsMap), 1u);

    // the next popup waits for it
    BasePopUp* next =
        BasePopUp::Create(map, "error_popup", PopupDirection::None, "x_btn", nullptr, nullptr, true, false, true);
    ASSERT_NE(next, nullptr);
    popups->Push(ELayersType::LevelsMap, next);
    runFrames(2);
    // The manager opens one popup at a time, so the new one stays hidden although frames have run
    // since it was pushed.
    EXPECT_FALSE(next->IsShown());
    tapWidget(daily, "x_btn");
    runFrames(30);
    // Closing the first popup clears the map's pointer to it and lets the waiting one open.
    EXPECT_EQ(map->GetDailyPopup(), nullptr);
    EXPECT_TRUE(next->IsOpen());
    EXPECT_TRUE(popups->GetIsAnyPopupOpened());
}

TEST_F(MapScreenTest, CoinBagsIdleWithTheCoinAnimationAndTheShopButtonOpensTheCoinShop) {
    LevelsMapLayer* map = showMap();
    engine::Sprite* bag = map->GetCoinBag(5);
    ASSERT_NE(bag, nullptr);
    // The single running action is the idle animation; the frame check after ten frames shows that
    // it really changes the picture.
    ASSERT_EQ(bag->getNumberOfRunningActions(), 1u);
    engine::SpriteFrame* first = bag->getSpriteFrame();
    runFrames(10);
    EXPECT_NE(bag->getSpriteFrame(), first);

    map->OpenCoinsShop();
    BasePopUp* shop = map->GetCoinsShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetLayoutName(), "coins_popup");
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_FALSE(map->GetTopMenu()->isEnabled());
    shop->CloseWithPresetCallback();
    runFrames(30);
    EXPECT_TRUE(map->GetTopMenu()->isEnabled());
    map->OpenCoinsShop();  // the same shop again
    // The shop is kept after closing and shown again, unlike the daily popup, which the map drops
    // once its exit is over.
    EXPECT_EQ(map->GetCoinsShop(), shop);
}

TEST_F(MapScreenTest, StarterPromotionIsShownOnEntryOnlyWhileAllowed) {
    std::string picture;
    ASSERT_TRUE(engine::FileUtils::getInstance()->getData("promo_ad.png", picture));
    const engine::BridgeValue ad = services_test::adObject(picture, "starter_ad");
    const struct {
        bool hasAd;
        bool allowed;
        int fetches;
        bool allowedAfter;
    } cases[] = {{true, true, 1, true}, {true, false, 0, true}, {false, false, 0, false}};
    for (const auto& c : cases) {
        countCalls(platform_methods::kCrossPromotionHasAdForUnit, engine::BridgeValue::boolean(c.hasAd));
        int& fetches = countCalls(platform_methods::kCrossPromotionAdForUnit, ad);
        // Set back by hand, so that each case counts its own fetches.
        fetches = 0;
        shared()->mapStarterPromoAllowed = c.allowed;
        showMap();
        EXPECT_EQ(fetches, c.fetches) << c.hasAd << c.allowed;
        EXPECT_EQ(shared()->mapStarterPromoAllowed, c.allowedAfter) << c.hasAd << c.allowed;
        runFrames(30);
        // The fetched ad takes over the screen as a scene of its own, so the name of the running
        // scene shows whether it was presented.
        const bool promoted = engine::Director::getInstance()->getRunningScene()->getName() == "CrossPromotionScene";
        EXPECT_EQ(promoted, c.fetches == 1) << c.hasAd << c.allowed;
        engine::Director::getInstance()->reset();
        dropKeptMap();
    }
}

TEST_F(MapScreenTest, RatingButtonShowsAfterAWinAndSendsTheSession) {
    std::vector<std::string>& events = recordEvents();
    int& ratePages = countCalls(platform_methods::kRateUs);
    store()->setIntegerForKey("CurrentSession", 4);
    store()->setBoolForKey("did_last_try_win", false);
    LevelsMapLayer* map = showMap();
    EXPECT_FALSE(map->GetRateButton()->isVisible());
    store()->setBoolForKey("did_last_try_win", true);
    // The result of the last try is read on entry, so the map has to leave and enter again before
    // the button can appear.
    map->onExit();
    map->onEnter();
    EXPECT_TRUE(map->GetRateButton()->isVisible());
    map->rateButtonClicked(nullptr);
    // The session number from the store becomes part of the label, and one click sends one event
    // and opens one rating page.
    EXPECT_EQ(events, std::vector<std::string>{"Rate Us In Map|clicked_map|session_4|1"});
    EXPECT_EQ(ratePages, 1);
}

TEST_F(MapScreenTest, EnterLevelBuildsThePlaySceneBeforeItsMoveIn) {
    LevelsMapLayer* map = showMap();
    shared()->SetUserCurrentLevel(1);
    std::vector<std::string> lines;
    engine::setLogSink([&lines](engine::LogLevel, const std::string& tag, const std::string& line) {
        // Keeps the lines tagged "event" and drops other log output, so the last entry can be
        // compared directly.
        if (tag == "event") lines.push_back(line);
    });
    map->EnterLevelCommon();
    // the scene was built in the call: the transition only starts with the next frame
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "level 1 entered");
    // The sink writes into a local list, so it is taken out as soon as the lines have been
    // checked.
    engine::setLogSink(nullptr);
    runFrames(1);
    auto* transition = dynamic_cast<engine::TransitionMoveInR*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_FLOAT_EQ(transition->getDuration(), 0.2f);
    auto* screen = dynamic_cast<puzzle::LionTutorialLevelLayer*>(transition->getInScene()->getChildren().front());
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(screen->GetBubblesCount(), 0u);
    // Twenty frames outlast the 0.2 second move-in; after that the play scene itself is running
    // and the transition is gone.
    runFrames(20);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screen->getParent());
}

TEST_F(MapScreenTest, CoinLabelFollowsTheWalletUntilTheMapGoes) {
    LevelsMapLayer* map = LevelsMapLayer::create(nullptr);
    // The map is in no scene here, so this reference is what keeps it alive until the release
    // below.
    map->retain();
    map->setScene();
    EXPECT_EQ(map->GetCoinsLabel()->getString(), "30");
    Wallet::getInstance()->FoundCoins(5, "Test");
    EXPECT_EQ(map->GetCoinsLabel()->getString(), "35");
    Wallet::getInstance()->SetCoinsCount(7);
    EXPECT_EQ(map->GetCoinsLabel()->getString(), "7");
    map->release();
    // The release alone may leave a reference waiting in the autorelease pool. Draining the pool
    // lets the map go now, so the next balance change would reach a dead listener if the map had
    // not signed off.
    engine::AutoreleasePool::instance().drain();
    Wallet::getInstance()->SetCoinsCount(8);  // nobody left to tell
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 8);
}

TEST_F(MapScreenTest, ServerProgressTakesOverBetterLevelsAsThePendingList) {
    LevelsMapLayer* map = LevelsMapLayer::create(nullptr);
    ProgressStore::getInstance()->setLevelScore(5, 200);
    ProgressStore::getInstance()->setLevelScore(6, 200);
    // An entry holds index, stars and score, and it is taken over when its score beats the known
    // one. Index 3 is new and 6 improves from 200 to 300, while 5 with 100 against 200 and 4 with
    // a score of 0 are left out.
    map->SyncServerProgress({{3, 2, 500}, {4, 1, 0}, {5, 3, 100}, {6, 3, 300}}, 0);
    EXPECT_EQ(store()->getStringForKey("StarsAndScores", ""), "level_3_2_500/level_6_3_300/");
    EXPECT_EQ(shared()->GetLevelsScores(3), 500);
    EXPECT_EQ(shared()->GetLevelsStars(3), 2);
    EXPECT_EQ(shared()->GetLevelsScores(6), 300);
    EXPECT_EQ(shared()->GetLevelsScores(5), 200);
    // The highest index taken over is 6, so the frontier moves to the one after it.
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 7);
    // the cache only: the store keeps its values until the next start-up
    EXPECT_EQ(ProgressStore::getInstance()->getLevelScore(3), -1);

    // a second load in the same run adds to the list instead of losing it
    map->SyncServerProgress({{3, 2, 500}, {8, 1, 90}}, 0);
    EXPECT_EQ(store()->getStringForKey("StarsAndScores", ""), "level_3_2_500/level_6_3_300/level_8_1_90/");
}

TEST_F(MapScreenTest, ServerProgressFollowsTheResetCounters) {
    const struct {
        int stored;
        int server;
        int storedAfter;
        const char* pending;
    } cases[] = {
        {0, 0, 0, "level_2_3_400/"},
        {1, 2, 2, "level_2_3_400/"},  // the server's newer reset counts first
        {3, 2, 3, ""},                // an older reset's levels are not taken over
    };
    for (const auto& c : cases) {
        store()->setIntegerForKey("resetData", c.stored);
        store()->setStringForKey("StarsAndScores", "");
        // A new shared cache forgets the score taken over in the case before; otherwise the same
        // 400 points would not be an improvement and the list would stay empty.
        restartedShared();
        LevelsMapLayer* map = LevelsMapLayer::create(nullptr);
        map->SyncServerProgress({{2, 3, 400}}, c.server);
        EXPECT_EQ(store()->getIntegerForKey("resetData", -1), c.storedAfter) << c.stored << " " << c.server;
        EXPECT_EQ(store()->getStringForKey("StarsAndScores", "?"), c.pending) << c.stored << " " << c.server;
    }
}

}  // namespace
