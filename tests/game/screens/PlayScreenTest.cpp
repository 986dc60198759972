/*
 * Drives the level play screen through its own methods and through simulated touches, then checks
 * the outcome in the stored keys, the wallet, the shared state and the node tree. The tests write
 * stored progress, boosts or settings before the level is entered where the screen has to pick
 * them up during set-up. Board contents are checked by filling a reference board from the same
 * random seed and comparing the two descriptions. Tests that go through several levels in a loop
 * reset the director at the end of each pass, so no screen is carried into the next one.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <memory>
#include <string>

#include "ScreenTest.h"
#include "app/EaseLevels.h"
#include "app/EaseMechanism.h"
#include "app/Wallet.h"
#include "app/state/ABTests.h"
#include "app/state/Boost.h"
#include "app/state/Settings.h"
#include "board/ArcadeBubblesMode.h"
#include "board/Ball.h"
#include "board/BallRope.h"
#include "board/BallRopeManager.h"
#include "board/DollsBubbleManager.h"
#include "board/TurnBubbleManager.h"
#include "engine/images/ProgressTimer.h"
#include "engine/images/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "levelmodel/LevelCase.h"
#include "levelmodel/RandomLevelInitializer.h"
#include "play/RopesView.h"
#include "support/TestBoard.h"

using puzzle::ArcadeLevelLayer;
using puzzle::LionTutorialLevelLayer;

namespace {

// Adds two helpers to the shared screen fixture: one stores the state that makes a level due for
// easing, the other fetches a level definition independent of the screen, to compare the screen
// with.
class PlayScreenTest : public ScreenTest {
protected:
    // level number made the frontier after `losses` losses, with an old ease
    // step: its next set-up thins it; the per-level switch is on as well
    void easeLevel(int number, int losses) {
        // The greatest level is the last one passed, so storing number - 1 makes number itself the
        // frontier: for level 3 this stores 2.
        shared()->SetUserGreatestLevel(number - 1);
        store()->setIntegerForKey("lost_levels_count", losses);
        store()->setIntegerForKey("curr_ease_level", 1);
        store()->setDoubleForKey("last_ease_update_time", 1000.0);
        // The per-level easing keys carry the level number itself, while scores and stars are read
        // at number - 1: level 3 uses ease_lvl_3 but score index 2.
        store()->setIntegerForKey("ease_lvl_" + std::to_string(number), 1);
        store()->setIntegerForKey("lose_count_lvl_" + std::to_string(number), 6);
    }

    // The caller owns the result, so GetLevelByIndex has to give a new object on each call; the
    // first test holds two definitions of level 3 at once and a shared object would be deleted
    // twice. The static_cast is unchecked and relies on the level being a RandomLevelInitializer.
    static std::unique_ptr<RandomLevelInitializer> definition(int number) {
        return std::unique_ptr<RandomLevelInitializer>(
            static_cast<RandomLevelInitializer*>(LevelCase::getInstance()->GetLevelByIndex(number, -1)));
    }
};

TEST_F(PlayScreenTest, SceneIsMadeUnbuiltAndSetSceneFillsTheBoardAsTheEasedLevelFills) {
    const int number = 3;
    easeLevel(number, 6);
    shared()->SetUserCurrentLevel(number);
    engine::Scene* scene = LionTutorialLevelLayer::createScene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* screen = dynamic_cast<LionTutorialLevelLayer*>(scene->getChildren().front());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetBubblesCount(), 0u);
    EXPECT_EQ(screen->GetLevel(), nullptr);

    // The seed is set after the scene is created and directly before setScene, because the fill
    // happens there. A random draw between the two lines would shift the sequence and the
    // reference board below would no longer match.
    srand48(99);
    scene->setScene();
    // levelRows is read after setScene because the set-up writes it. The description covers two
    // rows beyond it, so a bubble placed just past the level's rows shows up as a difference too.
    const int rows = shared()->levelRows;
    EXPECT_EQ(rows, 14);
    const std::string shown = testing_support::DescribeBoard(*screen, rows + 2, 11);

    // the same level filled through the same easing from the same seed
    std::unique_ptr<RandomLevelInitializer> level = definition(number);
    // Declared after the definition, so it is destroyed first and does not outlive the level that
    // filled it.
    testing_support::TestBoard reference;
    srand48(99);
    // The order counts: SetLevel fills the board and MakeEasier then works on the filled board.
    // Both draw on the seed set just above, so nothing else may use the generator in between.
    puzzle::EaseMechanism::getInstance()->SetLevel(level.get(), &reference);
    puzzle::EaseLevels::getInstance()->MakeEasier(&reference, number);
    EXPECT_EQ(shown, reference.Describe(rows + 2, 11));
    EXPECT_EQ(screen->GetDollsBubbleManager()->GetDollsCount(), reference.GetDollsBubbleManager()->GetDollsCount());
    EXPECT_GT(screen->GetDollsBubbleManager()->GetDollsCount(), 0u);
    // the easing did thin this board: the plain fill differs
    std::unique_ptr<RandomLevelInitializer> plain = definition(number);
    testing_support::TestBoard unthinned;
    // With the same seed as the other two fills, a difference from the screen can come from the
    // easing and not from chance.
    srand48(99);
    plain->SetLevel(&unthinned);
    EXPECT_NE(shown, unthinned.Describe(rows + 2, 11));

    // every bubble is drawn at its cell, dolls with their key
    for (auto& row : screen->GetBubbles()) {
        // The outer key is the row and the inner key the column, the order in which
        // GetPositionForIndex takes them.
        for (auto& cell : row.second) {
            puzzle::Ball* ball = cell.second;
            EXPECT_EQ(ball->GetSprite()->getParent(), screen->GetBubblesNode());
            const engine::Vec2 at = screen->GetPositionForIndex(row.first, cell.first);
            EXPECT_FLOAT_EQ(ball->GetSprite()->getPositionX(), at.x);
            EXPECT_FLOAT_EQ(ball->GetSprite()->getPositionY(), at.y);
            EXPECT_NE(ball->GetBody(), nullptr);
            if (screen->GetDollsBubbleManager()->IsDoll(ball)) {
                EXPECT_EQ(screen->GetDollsBubbleManager()->GetKeySprite(ball)->getParent(), ball->GetSprite());
            }
        }
    }
    EXPECT_NE(screen->GetCannon(), nullptr);
    EXPECT_NE(screen->GetShotBubble()->getSpriteFrame(), nullptr);
    EXPECT_TRUE(shared()->inLevel);
    EXPECT_EQ(screen->getName(), "LevelLayer");
    engine::Director::getInstance()->runWithScene(scene);
    runFrames(1);
}

TEST_F(PlayScreenTest, ModeTakesTheLevelRowsDollsAndLanternsFromTheSelectedLevel) {
    Boost(BoostTypes::FireBall, nullptr, Boost::KeyFor(BoostTypes::FireBall)).SetCount(0);
    // This counter belongs to no screen, so its count reaches the store through the explicit Save.
    // A counter in a screen's table is saved by the screen when it changes.
    Boost stored(BoostTypes::FireBall, nullptr, Boost::KeyFor(BoostTypes::FireBall));
    stored.SetCount(4);
    stored.Save();
    const struct {
        int number;
        int rows;
    } cases[] = {{35, 9}, {6, 18}};  // row counts 8 and 18
    for (const auto& c : cases) {
        // The stored count of 4 has to be in place before this call, as the screen reads it while
        // building its boost table. Nothing is stored here for the bomb, which is why 0 is
        // expected for it below.
        ArcadeLevelLayer* screen = enterLevel(c.number);
        EXPECT_EQ(shared()->levelRows, c.rows) << c.number;
        std::unique_ptr<RandomLevelInitializer> level = definition(c.number);
        EXPECT_EQ(screen->GetLevel()->targetCount, static_cast<int>(level->dollCells.size())) << c.number;
        // The label shows dolls found over dolls to find, so it starts at zero over the size of
        // the definition's doll list.
        EXPECT_EQ(screen->GetTargetLabel()->getString(), "0/" + std::to_string(level->dollCells.size()));
        puzzle::ArcadeBubblesMode* mode = screen->GetArcadeMode();
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->GetLevel(), screen->GetLevel());
        ASSERT_EQ(screen->GetBoostTable().size(), 2u);
        EXPECT_EQ(mode->GetBoost(BoostTypes::FireBall)->GetCount(), 4);
        EXPECT_EQ(mode->GetBoost(BoostTypes::Bomb)->GetCount(), 0);
        EXPECT_NE(screen->GetLantern(BoostTypes::FireBall), nullptr);
        EXPECT_NE(screen->GetLantern(BoostTypes::Bomb), nullptr);
        // Drops this pass's screen; the pointers taken from it must not be used afterwards.
        engine::Director::getInstance()->reset();
    }
}

// RestartLevel(true) moves on to the next level inside the same screen, here from 6 to 7. The 500
// points added first make sure that the zero score checked later comes from the restart.
TEST_F(PlayScreenTest, RestartInPlaceRebuildsTheBoardWithANewDescriptionAndNewManagers) {
    ArcadeLevelLayer* screen = enterLevel(6);
    screen->AddScore(500);

    // The restart fills the new board within the call, so the seed goes immediately before it, and
    // again before the reference fill.
    srand48(5);
    screen->RestartLevel(true);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 7);
    EXPECT_TRUE(shared()->nextLevelRequested);
    EXPECT_EQ(screen->GetScore(), 0);
    EXPECT_EQ(screen->GetArcadeMode()->GetLevel(), screen->GetLevel());

    std::unique_ptr<RandomLevelInitializer> level = definition(7);
    testing_support::TestBoard reference;
    srand48(5);
    // The plain fill serves as reference because this test stores no losses or ease steps for
    // level 7, unlike the first test, which has to go through the easing.
    level->SetLevel(&reference);
    const int rows = shared()->levelRows;
    EXPECT_EQ(testing_support::DescribeBoard(*screen, rows + 2, 11), reference.Describe(rows + 2, 11));
    // the old description and managers are gone: only level 7's dolls are known
    EXPECT_EQ(screen->GetDollsBubbleManager()->GetDollsCount(), level->dollCells.size());
    // Frames are run on the rebuilt board so that the per-frame updates work with the new managers
    // as well.
    runFrames(2);
}

TEST_F(PlayScreenTest, TheNextLevelInPlaceShowsItsOwnStarMarksAndLanternsAndAReplayKeepsThem) {
    // what the score bar and the lanterns show
    struct Shown {
        std::vector<float> marks;  // x of each star mark on the bar
        std::string fireball, bomb;
    };
    // Takes a snapshot and checks the node tree on the way. It returns a value, so the ASSERT
    // macros, which leave with a plain return, cannot be used inside; a missing lantern is
    // reported with ADD_FAILURE and skipped.
    auto shownOn = [](ArcadeLevelLayer* screen) {
        Shown shown;
        for (engine::Sprite* mark : screen->GetStarMarks()) {
            EXPECT_EQ(mark->getParent(), screen->GetScoreBar());
            shown.marks.push_back(mark->getPositionX());
        }
        // Counts the bar's children at z-order 1, each comparison adding 0 or 1. Marks left behind
        // by the previous level would make this six instead of three, which the list from
        // GetStarMarks alone would not reveal.
        int onBar = 0;
        for (engine::Node* child : screen->GetScoreBar()->getChildren()) onBar += child->getLocalZOrder() == 1;
        EXPECT_EQ(onBar, 3) << "three marks on the bar";
        for (BoostTypes kind : {BoostTypes::FireBall, BoostTypes::Bomb}) {
            engine::ProgressTimer* lantern = screen->GetLantern(kind);
            if (lantern == nullptr) {
                ADD_FAILURE() << "no lantern " << static_cast<int>(kind);
                continue;
            }
            EXPECT_EQ(lantern->getParent(), screen);
            (kind == BoostTypes::FireBall ? shown.fireball : shown.bomb) = screen->GetLanternCount(kind)->getString();
        }
        return shown;
    };
    // Compares the ratios of first to third star score by cross-multiplying, which avoids integer
    // division. Scores of 100 and 300 against 200 and 600 would give 60000 on both sides, meaning
    // equal mark positions. In that case the test could not tell stale marks from new ones, so it
    // stops here.
    ASSERT_NE(definition(3)->GetStar1Score() * definition(4)->GetStar3Score(),
              definition(4)->GetStar1Score() * definition(3)->GetStar3Score())
        << "levels 3 and 4 place their first mark alike";

    ArcadeLevelLayer* screen = enterLevel(3);
    const Shown first = shownOn(screen);
    engine::ProgressTimer* firstLantern = screen->GetLantern(BoostTypes::FireBall);
    // The extra reference keeps the lantern alive after the screen drops it, so its parent can
    // still be asked for. Without it the pointer would dangle after the restart; the release below
    // balances it.
    firstLantern->retain();
    {
        // units granted behind the table's back, as the purchase bridge grants them
        Boost granted(BoostTypes::FireBall, nullptr, Boost::KeyFor(BoostTypes::FireBall));
        // Loading first puts the four units on top of whatever is stored. The screen's own table
        // is not told, so the new count can reach the lantern only if the restart reads the store
        // again.
        granted.Load();
        granted.SetCount(granted.GetCount() + 4);
        granted.Save();
    }
    screen->RestartLevel(true);
    const Shown next = shownOn(screen);
    EXPECT_EQ(firstLantern->getParent(), nullptr) << "the first level's lantern is gone";
    firstLantern->release();

    const std::vector<engine::Sprite*> marks = screen->GetStarMarks();
    engine::ProgressTimer* lantern = screen->GetLantern(BoostTypes::FireBall);
    // A replay keeps the level, so the very same mark and lantern nodes are expected, compared by
    // pointer and not just by what they show.
    screen->RestartLevel(false);
    EXPECT_EQ(screen->GetStarMarks(), marks);
    EXPECT_EQ(screen->GetLantern(BoostTypes::FireBall), lantern);
    const Shown replay = shownOn(screen);

    // a screen entered for level 4 shows the same
    const Shown fresh = shownOn(enterLevel(4));
    // Confirms that levels 3 and 4 really look different on the bar; otherwise the comparisons
    // below would pass even with the marks of level 3 still showing.
    EXPECT_NE(fresh.marks, first.marks);
    EXPECT_EQ(fresh.fireball, "4");
    for (const Shown* shown : {&next, &replay}) {
        EXPECT_EQ(shown->marks, fresh.marks);
        EXPECT_EQ(shown->fireball, fresh.fireball);
        EXPECT_EQ(shown->bomb, fresh.bomb);
    }
}

// The easing counts a win or loss for the frontier level, so it has to hear of the result while
// that level is still the frontier. Storing the score first would move the frontier on and the win
// would no longer match it.
TEST_F(PlayScreenTest, EndOfLevelReportsToTheEasingBeforeAnyResultIsStored) {
    const int number = 4;
    shared()->SetUserGreatestLevel(number - 1);  // level 4 is the frontier
    store()->setIntegerForKey("lost_levels_count", 3);
    ArcadeLevelLayer* screen = enterLevel(number);

    screen->openGameEndPopup(false);
    EXPECT_EQ(store()->getIntegerForKey("lost_levels_count", 0), 4);
    // A loss stores no score: the entry for level 4, at index 3, still reads -1, the value of a
    // level without a result.
    EXPECT_EQ(shared()->GetLevelsScores(number - 1), -1);
    EXPECT_FALSE(store()->getBoolForKey("did_last_try_win", true));

    // The score is exactly the second threshold, which already earns two stars, so the limit is
    // inclusive. It has to be added before the popup call, which stores it.
    screen->AddScore(screen->GetLevel()->GetStar2Score());
    screen->openGameEndPopup(true);
    // the win matched the frontier: the score had not moved it on yet
    EXPECT_EQ(store()->getIntegerForKey("lost_levels_count", -1), 0);
    EXPECT_EQ(ProgressStore::getInstance()->getLevelScore(number - 1), screen->GetLevel()->GetStar2Score());
    EXPECT_EQ(ProgressStore::getInstance()->getLevelStars(number - 1), 2);
    EXPECT_EQ(shared()->GetUserGreatestLevel(), number);
    EXPECT_TRUE(store()->getBoolForKey("did_last_try_win", false));
}

TEST_F(PlayScreenTest, AWinKeepsTheBestScoreAndStarsAndCollectsTheLevelsCoinBagOnce) {
    ArcadeLevelLayer* screen = enterLevel(5);
    const int star3 = screen->GetLevel()->GetStar3Score();
    const int coins = Wallet::getInstance()->GetCoinsCount();
    screen->AddScore(star3);
    screen->gameEndPopup(true);
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), coins + 5);
    EXPECT_EQ(store()->getIntegerForKey("last_level_found_coins", 0), 5);

    screen->RestartLevel(false);
    // The replay starts again from zero, so this win scores 10. Had the earlier points been kept,
    // the total would be star3 + 10, a new best, and the score check below would fail.
    screen->AddScore(10);
    screen->gameEndPopup(true);
    EXPECT_EQ(ProgressStore::getInstance()->getLevelScore(4), star3);
    EXPECT_EQ(ProgressStore::getInstance()->getLevelStars(4), 3);
    // The bag paid 5 coins on the first win; a second win on the same level must leave the wallet
    // unchanged.
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), coins + 5);
}

// The table spells out the rule: a win on level 5 prompts whatever the last showing was, and a win
// on level 6 prompts if it was never shown or long enough ago, where 60 is too recent and 10800 is
// enough. A loss, an existing rating or level 4 gives no prompt.
TEST_F(PlayScreenTest, RatingPromptAfterAWinOnLevelFiveAlwaysAndLaterWhenDue) {
    // Has to equal the time the screen sees in the tests, because an offer is recognised by this
    // exact stamp.
    const long now = 1700000000;
    const struct {
        int number;
        bool won;
        bool rated;
        long lastShown;  // 0: never
        bool offered;
    } cases[] = {
        {5, true, false, now - 60, true}, {5, true, true, 0, false},         {5, false, false, 0, false},
        {6, true, false, 0, true},        {6, true, false, now - 60, false}, {6, true, false, now - 10800, true},
        {4, true, false, 0, false},
    };
    for (const auto& c : cases) {
        store()->setBoolForKey("rated", c.rated);
        store()->setIntegerForKey("last_rate_show", static_cast<int>(c.lastShown));
        ArcadeLevelLayer* screen = enterLevel(c.number);
        screen->openGameEndPopup(c.won);
        // Showing the prompt stamps the current time. No row starts with a stamp equal to now, so
        // finding it here means that this call offered the rating.
        const bool offered = store()->getIntegerForKey("last_rate_show", 0) == now;
        EXPECT_EQ(offered, c.offered) << c.number << " won " << c.won << " rated " << c.rated << " " << c.lastShown;
        EXPECT_EQ(screen->GetRatePopup() != nullptr, c.offered);
        engine::Director::getInstance()->reset();
    }
}

TEST_F(PlayScreenTest, EndOfLevelPopupLeadsToTheNextLevelTheSameLevelOrTheMap) {
    puzzle::LevelsMapLayer* map = keptMap();
    store()->setBoolForKey("rated", true);  // no rating prompt over the popup
    ArcadeLevelLayer* screen = enterLevel(9);
    screen->AddScore(screen->GetLevel()->GetStar2Score());
    screen->openGameEndPopup(true);
    // Popups open and close over several frames, so frames are run before a button is tapped or
    // the popup pointer is checked again.
    runFrames(30);
    BasePopUp* popup = screen->GetEndPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(popup->getChildByName("star_2")->isVisible());
    EXPECT_FALSE(popup->getChildByName("star_3")->isVisible());
    EXPECT_FALSE(popup->getChildByName("coin_bag_img")->isVisible());
    tapWidget(popup, "next_btn");
    runFrames(30);
    EXPECT_EQ(screen->GetEndPopup(), nullptr);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 10);
    EXPECT_EQ(screen->GetScore(), 0);
    // The next level is played in the same scene: the screen's parent is still the running scene,
    // and the screen pointer stays valid.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screen->getParent());

    // a loss offers no next level; replay keeps the level
    screen->openGameEndPopup(false);
    runFrames(30);
    // Fetched anew, because the first popup has closed and its pointer must not be used again.
    popup = screen->GetEndPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getChildByName("next_btn")->isVisible());
    tapWidget(popup, "replay_btn");
    runFrames(30);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 10);
    EXPECT_TRUE(shared()->replayRequested);

    screen->openGameEndPopup(false);
    runFrames(30);
    tapWidget(screen->GetEndPopup(), "map_btn");
    runFrames(30);
    // The pointer comparison shows that the kept map comes back, not a newly built one.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildren().front(), map);
}

TEST_F(PlayScreenTest, OptionsPopupOffersOneAimingChoiceAtATimeAndSavesIt) {
    ArcadeLevelLayer* screen = enterLevel(2);
    screen->OpenOptions();
    runFrames(30);
    BasePopUp* popup = screen->GetOptionsPopup();
    ASSERT_NE(popup, nullptr);
    // Looks a box up by name on each use; the result is null if the child is missing or is not a
    // check box. It must not be called once the popup has closed.
    auto box = [popup](const char* name) { return dynamic_cast<engine::ui::CheckBox*>(popup->getChildByName(name)); };
    EXPECT_FALSE(box("aim_sight_cb")->isSelected());
    EXPECT_TRUE(box("aim_dots_cb")->isSelected());  // the puzzle mode's default
    tapWidget(popup, "aim_none_cb");
    EXPECT_TRUE(box("aim_none_cb")->isSelected());
    EXPECT_FALSE(box("aim_dots_cb")->isSelected());
    tapWidget(popup, "save_btn");
    // The stored numbers are 0 for the sight, 1 for the dots and 2 for no guide.
    EXPECT_EQ(store()->getIntegerForKey("puzzleModeAim", -1), 2);
    runFrames(30);
    EXPECT_EQ(screen->GetOptionsPopup(), nullptr);

    // the back key closes an open popup and leaves the screen where it is
    screen->OpenOptions();
    runFrames(30);
    pressBack();
    runFrames(30);
    EXPECT_EQ(screen->GetOptionsPopup(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screen->getParent());
}

TEST_F(PlayScreenTest, RatingButtonsMarkTheRatingAndSendTheirEvents) {
    std::vector<std::string>& events = recordEvents();
    // This is a reference to a running counter, as events is to the recorded list, so later checks
    // see new calls without fetching it again.
    int& ratePages = countCalls(platform_methods::kRateUs);
    store()->setIntegerForKey("CurrentSession", 7);
    ArcadeLevelLayer* screen = enterLevel(5);
    using Touch = engine::ui::Widget::TouchEventType;

    // The handler also receives the start of a touch, which must do nothing; the rating is marked
    // when the touch ends. The sender may be null.
    screen->SelectedRating(nullptr, Touch::BEGAN);
    EXPECT_FALSE(store()->getBoolForKey("rated", false));
    screen->openGameEndPopup(true);  // level 5: the prompt comes over the result
    runFrames(30);
    // Drops what the win itself recorded, so the exact comparison below covers the button's events
    // alone.
    events.clear();
    tapWidget(screen->GetRatePopup(), "rate_btn");
    runFrames(30);
    EXPECT_EQ(screen->GetRatePopup(), nullptr);
    EXPECT_TRUE(store()->getBoolForKey("rated", false));
    EXPECT_TRUE(store()->getBoolForKey("OnRateClicked", false));
    EXPECT_EQ(shared()->rateLeftTime, 1700000000);
    EXPECT_EQ(ratePages, 1);
    // One press sends two events, the first labelled with the level and the second with the
    // session number stored above as 7.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Rate Us After Level|rate|level_5|1", "Rate Us After Level|rate|session_7|1"}));

    events.clear();
    // Both flags are set by the first button, so they are cleared to show which of them the
    // refusal sets. Refusing counts as rated, which stops later prompts, but opens no rating page.
    store()->setBoolForKey("rated", false);
    store()->setBoolForKey("OnRateClicked", false);
    screen->NoThankYouClicked(nullptr, Touch::ENDED);
    EXPECT_TRUE(store()->getBoolForKey("rated", false));
    EXPECT_FALSE(store()->getBoolForKey("OnRateClicked", false));
    EXPECT_EQ(ratePages, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Rate Us After Level|no_thanks|level_5|1",
                                                "Rate Us After Level|no_thanks|session_7|1"}));
}

TEST_F(PlayScreenTest, BoostTableSavesItsChangesGiftsAndReloadsAfterABoostPurchase) {
    ArcadeLevelLayer* screen = enterLevel(2);
    Boost* fireball = screen->GetBoostTable().at(BoostTypes::FireBall);
    const std::string fireKey = Boost::KeyFor(BoostTypes::FireBall);

    fireball->SetCount(3);  // told to the screen, which saves it
    // The stored text is compared character by character, tabs and line break included, so a
    // change in the way the count is written fails here even if the number is right.
    EXPECT_EQ(store()->getStringForKey(fireKey, ""), "{\n\t\"count\":\t3\n}");

    screen->FoundGift(BoostTypes::FireBall, 2);
    // The gift is added to the count in the table: 3 + 2 = 5, and the same counter object stays in
    // use.
    EXPECT_EQ(fireball->GetCount(), 5);
    EXPECT_EQ(store()->getStringForKey(fireKey, ""), "{\n\t\"count\":\t5\n}");
    screen->FoundGift(BoostTypes::Sniper, 2);  // not in the table: a temporary counter
    EXPECT_EQ(store()->getStringForKey(Boost::KeyFor(BoostTypes::Sniper), ""), "{\n\t\"count\":\t2\n}");
    EXPECT_EQ(screen->GetBoostTable().count(BoostTypes::Sniper), 0u);

    screen->initLanternForLevel({BoostTypes::FireBall, BoostTypes::Sniper});
    EXPECT_EQ(screen->GetBoostTable().at(BoostTypes::FireBall), fireball);  // kept, not reloaded
    EXPECT_EQ(screen->GetBoostTable().at(BoostTypes::Sniper)->GetCount(), 2);

    // a purchase changed the stored count behind the table's back
    store()->setStringForKey(fireKey, "{\"count\": 9}");
    // The reload needs both an open purchase popup and the purchase of a boost. With 9 stored and
    // 5 in the table, the first call finds no popup and the second is for coins, so both leave 5.
    // The third meets both conditions and brings the table and the lantern text to 9.
    screen->TransactionStatusChanged(5, ETransactionStatus::Complete);
    EXPECT_EQ(fireball->GetCount(), 5);  // no purchase popup open
    screen->OpenBoostShop(BoostTypes::FireBall);
    EXPECT_TRUE(screen->IsPurchasePopupOpen());
    screen->TransactionStatusChanged(10, ETransactionStatus::Complete);  // a coin pack
    EXPECT_EQ(fireball->GetCount(), 5);
    screen->TransactionStatusChanged(5, ETransactionStatus::Complete);
    EXPECT_EQ(fireball->GetCount(), 9);
    EXPECT_EQ(screen->GetLanternCount(BoostTypes::FireBall)->getString(), "9");
}

// The shop raises the stored count while the table holds its own copy. The table has to take over
// the new count before the next use, or saving would write the older number back over the bought
// unit.
TEST_F(PlayScreenTest, ABoostBoughtWithCoinsInTheLanternShopIsNotLostToTheTablesOlderCount) {
    ArcadeLevelLayer* screen = enterLevel(2);
    Boost* fireball = screen->GetBoostTable().at(BoostTypes::FireBall);
    fireball->SetCount(2);
    // a tap on the fireball lantern opens its shop
    tap(screen->GetLantern(BoostTypes::FireBall));
    ASSERT_TRUE(screen->IsPurchasePopupOpen());
    runFrames(30);

    BasePopUp* shop = nullptr;
    // The shop is found as an open popup among the screen's children; if several were open, the
    // last one would be taken.
    for (engine::Node* child : screen->getChildren()) {
        if (auto* popup = dynamic_cast<BasePopUp*>(child); popup != nullptr && popup->IsOpen()) shop = popup;
    }
    ASSERT_NE(shop, nullptr);
    tapWidget(shop, "purchase_btn");  // 12 of the 30 coins
    runFrames(30);
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 18);
    EXPECT_FALSE(screen->IsPurchasePopupOpen());
    EXPECT_EQ(fireball->GetCount(), 3);
    // Traced through: 2 in the table, 3 after the purchase, 2 after arming one. A table still at 2
    // would save 1 here and the bought boost would be gone.
    fireball->SetCount(fireball->GetCount() - 1);  // arming one
    EXPECT_EQ(store()->getStringForKey(Boost::KeyFor(BoostTypes::FireBall), ""), "{\n\t\"count\":\t2\n}");
}

TEST_F(PlayScreenTest, CoinBarFollowsTheWalletWhileTheScreenLives) {
    ArcadeLevelLayer* screen = enterLevel(2);
    EXPECT_EQ(screen->GetCoinsLabel()->getString(), "30");
    Wallet::getInstance()->FoundCoins(12, "Test");
    EXPECT_EQ(screen->GetCoinsLabel()->getString(), "42");
    engine::Director::getInstance()->reset();  // the screen goes
    // The screen and its label no longer exist, so the wallet must have stopped notifying them.
    // The test checks the wallet's own count, since the screen pointer may not be touched any
    // more.
    Wallet::getInstance()->SetCoinsCount(3);   // and is not told any more
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 3);
}

TEST_F(PlayScreenTest, AimPointAndGuidesFollowTheAimingMethod) {
    const struct {
        classic::EAIM_METHOD method;
        bool sightShown;
        bool lineShown;
        bool raised;
    } cases[] = {
        {classic::Sight, true, false, true},
        {classic::GuideDots, false, true, false},
        {classic::NoGuide, false, false, false},
    };
    for (const auto& c : cases) {
        classic::Settings::getInstance()->SetPuzzleAimingMethod(c.method);
        ArcadeLevelLayer* screen = enterLevel(2);
        engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
        // With the sight, the aim point is lifted above the finger by half the sight's height plus
        // one ball width. A sight 100 high and a ball 60 wide would give 110, taking a touch at
        // 650 to 760. The other two methods aim at the finger itself.
        const float raise =
            c.raised ? static_cast<float>(screen->GetSight()->getBoundingBox().size.height / 2 + shared()->ballWidth)
                     : 0.0f;
        input->handleTouchBegan(1, {300, 700});
        EXPECT_FLOAT_EQ(shared()->fingerPoint.y, 700) << c.method;  // a first touch is never raised
        EXPECT_EQ(screen->GetSight()->isVisible(), c.sightShown) << c.method;
        EXPECT_EQ(screen->GetAimLine()->isVisible(), c.lineShown) << c.method;
        input->handleTouchMoved(1, {320, 650});
        // The lift applies to the height alone; the horizontal position follows the finger.
        EXPECT_FLOAT_EQ(shared()->fingerPoint.x, 320);
        EXPECT_FLOAT_EQ(shared()->fingerPoint.y, 650 + raise) << c.method;
        input->handleTouchEnded(1, {330, 640});
        // The last point gets the same lift as the moves, so the aim does not jump when the finger
        // is released.
        EXPECT_FLOAT_EQ(shared()->fingerPoint.y, 640 + raise) << c.method;
        EXPECT_FALSE(screen->GetSight()->isVisible());
        EXPECT_FALSE(screen->GetAimLine()->isVisible());
        engine::Director::getInstance()->reset();
    }
}

// Choosing the method already in force writes nothing, so the key stays absent and the default
// remains a default. A choice of -1 is stored as 0, and 2 is stored as it is.
TEST_F(PlayScreenTest, OptionsStoreTheAimingChoiceOnlyWhenItChanges) {
    ArcadeLevelLayer* screen = enterLevel(2);
    EXPECT_EQ(classic::Settings::getInstance()->GetAimingMethod(), classic::GuideDots);
    screen->SaveAimingChoice(1);
    EXPECT_FALSE(store()->hasKey("puzzleModeAim"));
    screen->SaveAimingChoice(-1);  // nothing chosen: the sight
    EXPECT_EQ(store()->getIntegerForKey("puzzleModeAim", -1), 0);
    screen->SaveAimingChoice(2);
    EXPECT_EQ(store()->getIntegerForKey("puzzleModeAim", -1), 2);
}

TEST_F(PlayScreenTest, CannonAngleComesFromTheSharedStateOnlyInAimingVariantZero) {
    ArcadeLevelLayer* screen = enterLevel(2);
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 cannon = screen->GetCannon()->getPosition();
    // Angles are measured from straight up and are positive to the right, so equal offsets of 300
    // give 45.
    input->handleTouchBegan(1, {cannon.x + 300, cannon.y + 300});  // 45 degrees to the right
    EXPECT_FLOAT_EQ(shared()->cannonRotation, 45);
    // Changing the shared value alone separates it from the cannon's own 45. Variant zero then
    // reports 12 and the other variant 45, and the key is read at the time of the call, since no
    // new screen is entered in between.
    shared()->cannonRotation = 12;
    EXPECT_FLOAT_EQ(screen->GetCannonRotation(), 12);
    store()->setIntegerForKey("aimType", 50);
    EXPECT_FLOAT_EQ(screen->GetCannonRotation(), 45);
    screen->SetCannonRotation(-20);
    EXPECT_FLOAT_EQ(shared()->cannonRotation, -20);
    // An offset of -500 across and 1 up is nearly 90 degrees to the left, so the result has to
    // stop at the limit.
    input->handleTouchEnded(1, {cannon.x - 500, cannon.y + 1});  // clamped at the side
    EXPECT_FLOAT_EQ(screen->GetCannonRotation(), -puzzle::LevelLayer::kMaxCannonAngle);
}

TEST_F(PlayScreenTest, BackKeyReturnsToTheKeptMapWithoutATransition) {
    puzzle::LevelsMapLayer* map = keptMap();
    enterLevel(2);
    pressBack();
    // One frame is enough because the scenes are swapped directly; a transition would still be
    // running, with another scene in front of the map.
    runFrames(1);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_EQ(running->getChildren().front(), map);
    EXPECT_FALSE(shared()->inLevel);
    EXPECT_EQ(shared()->reopenLevelIndex, -1);
}

TEST_F(PlayScreenTest, ServerProgressRaisesTheResetCounterAndWritesBetterLevels) {
    ArcadeLevelLayer* screen = enterLevel(2);
    ProgressStore::getInstance()->setLevelScore(0, 900);
    // Each entry holds the level index, stars and score; the last argument is the reset counter
    // they belong to. Index 0 keeps its better local 900 against 800, index 1 had no result and
    // takes 1200 with 3 stars, and index 2 with a score of 0 writes nothing and stays at -1.
    screen->ApplyServerProgress({{0, 2, 800}, {1, 3, 1200}, {2, 1, 0}}, 0);
    EXPECT_EQ(ProgressStore::getInstance()->getLevelScore(0), 900);
    EXPECT_EQ(ProgressStore::getInstance()->getLevelScore(1), 1200);
    EXPECT_EQ(ProgressStore::getInstance()->getLevelStars(1), 3);
    EXPECT_EQ(ProgressStore::getInstance()->getLevelScore(2), -1);

    // A higher counter is adopted before the levels are written, so they land under keys prefixed
    // with it, here r2_.
    screen->ApplyServerProgress({{3, 2, 700}}, 2);  // a reset the server knows of
    EXPECT_EQ(store()->getIntegerForKey("resetData", 0), 2);
    EXPECT_EQ(store()->getIntegerForKey("r2_score_level_3", -1), 700);

    // Counter 1 is below the stored 2, so the whole list is ignored and the counter does not go
    // back.
    screen->ApplyServerProgress({{4, 2, 700}}, 1);  // levels of an older reset
    EXPECT_EQ(store()->getIntegerForKey("resetData", 0), 2);
    EXPECT_EQ(ProgressStore::getInstance()->getLevelScore(4), -1);
}

TEST_F(PlayScreenTest, TimeAndPerLevelResultsReachTheDescriptionAndTheEasing) {
    ArcadeLevelLayer* screen = enterLevel(2);
    const int limit = screen->GetLevel()->timeLimit;
    screen->AddMovesOrTime(15);
    EXPECT_EQ(screen->GetLevel()->timeLimit, limit + 15);

    // The two calls together finish one attempt and count it under the level's number. The loss
    // gives 1, and the win that follows sets the count back to 0.
    screen->gameEndPopup(false);
    screen->GameEnded(nullptr);
    EXPECT_EQ(store()->getIntegerForKey("lose_count_lvl_2", 0), 1);
    screen->gameEndPopup(true);
    screen->GameEnded(nullptr);
    EXPECT_EQ(store()->getIntegerForKey("lose_count_lvl_2", -1), 0);
}

TEST_F(PlayScreenTest, CountdownsShowTheirCountInTheBitmapFont) {
    ArcadeLevelLayer* screen = enterLevel(2);
    puzzle::Ball* ball = screen->GetBubbleAtIndex(1, 3, false);
    ASSERT_NE(ball, nullptr);
    puzzle::TurnBubbleManager* turns = screen->GetTurnBubbleManager();
    turns->addTurnBubble(ball, 3);
    auto* label = dynamic_cast<engine::Label*>(turns->GetLabel(ball));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "3");
    EXPECT_EQ(label->getBMFontFilePath(), "title_font-export.fnt");
    // The label is a child of the ball's sprite and is scaled along with it, so its height is
    // multiplied by the sprite's scale before comparing. The expected height is 0.8 of the ball:
    // 48 for a ball 60 high.
    EXPECT_NEAR(label->getBoundingBox().size.height * ball->GetSprite()->getScaleY(), 0.8f * ball->GetHeight(), 0.01f);
    // Going to two digits updates the same label, so the pointer fetched earlier stays usable.
    turns->SetCount(ball, 12);
    EXPECT_EQ(label->getString(), "12");
}

TEST_F(PlayScreenTest, RopesAreDrawnAlongTheirPhysicsSegments) {
    ArcadeLevelLayer* screen = enterLevel(2);
    puzzle::Ball* first = screen->GetBubbleAtIndex(0, 1, false);
    puzzle::Ball* second = screen->GetBubbleAtIndex(2, 4, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    puzzle::BallRope* rope = screen->GetRopeManager()->addRope(first, second);
    ASSERT_NE(rope, nullptr);
    // Frames have to pass before positions are compared, so that the physics has stepped and the
    // view has placed its pieces.
    runFrames(3);
    const std::vector<engine::Sprite*>* pieces = screen->GetRopesView()->GetPieces(rope);
    ASSERT_NE(pieces, nullptr);
    ASSERT_EQ(pieces->size(), rope->GetSegments().size() + 2);
    // Converts physics units into view units: with a ratio of 32, a segment at x 2.5 would be
    // drawn at 80.
    const float ratio = puzzle::Ball::PhysicsRatio();
    const b2Vec2 segment = rope->GetSegments()[1]->GetPosition();
    EXPECT_NEAR((*pieces)[1]->getPositionX(), segment.x * ratio, 1e-3);
    EXPECT_NEAR((*pieces)[1]->getPositionY(), segment.y * ratio, 1e-3);
    EXPECT_EQ(pieces->back()->getPosition(), second->GetSprite()->getPosition());

    screen->GetRopeManager()->removeRope(rope);
    runFrames(1);
    // After the removal the rope pointer serves merely as a lookup key and must not be
    // dereferenced.
    EXPECT_EQ(screen->GetRopesView()->GetPieces(rope), nullptr);
}

}  // namespace
