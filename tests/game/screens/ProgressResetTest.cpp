/*
 * Checks that level progress belongs to the counter stored as resetData, and that raising the
 * counter hides older progress without erasing it. Most tests win level 1 with its three-star
 * score, raise the counter by a reset or by server progress, and then look at three places that
 * have to agree: the stored keys, the caches in the shared state and the buttons of the map. The
 * second win is deliberately lower, since a comparison with the old score would reject it.
 * Simulated restarts show what survives in the store alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "ScreenTest.h"
#include "app/StartupLoading.h"
#include "app/state/ProgressStore.h"
#include "engine/storage/UserDefault.h"
#include "levelmodel/LevelCase.h"
#include "levelmodel/LevelInitializer.h"
#include "map/MapLevelButton.h"
#include "ui/SettingsPopupMethods.h"

using puzzle::ArcadeLevelLayer;
using puzzle::LevelsMapLayer;
using puzzle::MapLevelButton;

namespace {

class ProgressResetTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // today's bonus collected: no daily popup over the map
        store()->setIntegerForKey(LevelsMapLayer::kDailyDayKey, 1700000000 / 86400);
        store()->setBoolForKey("rated", true);
        // The unique_ptr takes ownership of the level, which is needed only for its thresholds.
        const std::unique_ptr<LevelInitializer> level(LevelCase::getInstance()->GetLevelByIndex(1, -1));
        best = level->GetStar3Score();
        lower = level->GetStar1Score();
        // With equal thresholds the lower score would earn two stars and the one-star checks would
        // mean nothing. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_LT(lower, level->GetStar2Score());
        ASSERT_GT(lower, 0);
    }

    int best = 0;   // level 1's three-star score
    int lower = 0;  // its one-star score

    // plays level 1 from the map to a win with the score, back to the map
    void winLevelOne(int score) {
        // Needs the map on stage, and leaves it there again for the next step.
        ArcadeLevelLayer* screen = enterLevel(1);
        screen->AddScore(score);
        screen->openGameEndPopup(true);
        // The popup gets half a second of frames to open before its button is tapped, and the map
        // gets the same to return.
        runFrames(30);
        tapWidget(screen->GetEndPopup(), "map_btn");
        runFrames(30);
    }

    // the stored level 1 (index 0) under the counter, -1 each when absent
    int storedScore(int counter) {
        // Counter 0 uses the plain key, score_level_0; a higher one adds a prefix, so counter 1
        // gives r1_score_level_0.
        const std::string key = counter == 0 ? "score_level_0" : "r" + std::to_string(counter) + "_score_level_0";
        return store()->getIntegerForKey(key, -1);
    }
    int storedStars(int counter) {
        const std::string key = counter == 0 ? "stars_level_0" : "r" + std::to_string(counter) + "_stars_level_0";
        return store()->getIntegerForKey(key, -1);
    }

    // a next start-up's cache fill and pending list
    void startAgain() {
        // The order counts: fresh shared state first, then the cache from the store, and last the
        // pending entries on top of it.
        restartedShared();
        classic::StartupLoading::ReloadLevelsCache();
        for (const std::string& entry :
             classic::StartupLoading::SplitPendingList(ProgressStore::getInstance()->getLevelStarsAndScores())) {
            classic::StartupLoading::ApplyPendingEntry(classic::StartupLoading::ParsePendingEntry(entry));
        }
    }

    // Takes the level number shown on the map, which starts at 1, while stored keys and caches
    // start at 0: button 1 belongs to score_level_0.
    static void expectButton(LevelsMapLayer* map, int number, MapLevelButton::EState state, int stars) {
        MapLevelButton* button = map->GetLevelButton(number);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetState(), state) << number;
        EXPECT_EQ(button->GetStars(), stars) << number;
    }
};

TEST_F(ProgressResetTest, AWinAfterAResetIsStoredUnderTheNewCounterAndTheKeptMapShowsIt) {
    // the bag of level 5 was collected before the reset
    store()->setIntegerForKey("last_level_found_coins", 5);
    // Created after the bag is marked as collected, so the map hides it from the start.
    LevelsMapLayer* map = showMap();
    ASSERT_NE(map->GetCoinBag(5), nullptr);
    EXPECT_FALSE(map->GetCoinBag(5)->isVisible());

    winLevelOne(best);
    // The win leads back to the same map object, so the button checks that follow test its refresh
    // and not a newly built map.
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene()->getChildren().front(), map);
    expectButton(map, 1, MapLevelButton::EState::Won, 3);
    expectButton(map, 2, MapLevelButton::EState::Current, 0);

    // the reset from the map's settings
    map->OpenSettingsPopup();
    runFrames(30);
    tapWidget(map->GetSettingsPopup(), "reset_btn");
    runFrames(30);
    tapWidget(map->GetResetPopup(), "yes_btn");
    runFrames(30);
    ASSERT_EQ(store()->getIntegerForKey("resetData", 0), 1);
    // In the caches -1 means no result, which differs from a stored score of 0.
    EXPECT_EQ(shared()->GetLevelsScores(0), -1);
    EXPECT_EQ(shared()->GetLevelsStars(0), -1);
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 0);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 1);
    expectButton(map, 1, MapLevelButton::EState::Current, 0);
    expectButton(map, 2, MapLevelButton::EState::Locked, 0);
    EXPECT_TRUE(map->GetCoinBag(5)->isVisible()) << "its bag waits again";

    // a lower win than the one before the reset
    winLevelOne(lower);
    // Accepted although it is below the old best: the score under the plain key plays no part once
    // the counter is 1.
    EXPECT_EQ(store()->getIntegerForKey("r1_score_level_0", -1), lower);
    EXPECT_EQ(store()->getIntegerForKey("r1_stars_level_0", -1), 1);
    EXPECT_EQ(store()->getIntegerForKey("score_level_0", -1), best) << "the old progress stays as it was";
    expectButton(map, 1, MapLevelButton::EState::Won, 1);
    expectButton(map, 2, MapLevelButton::EState::Current, 0);

    // and the next start-up sees the same
    restartedShared();
    // The shared state was just rebuilt, so these values can come only from the store, read under
    // counter 1.
    classic::StartupLoading::FillLevelsCache();
    EXPECT_EQ(shared()->GetLevelsScores(0), lower);
    EXPECT_EQ(shared()->GetLevelsStars(0), 1);
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 1);
}

TEST_F(ProgressResetTest, AHigherServerCounterOnTheMapLeavesTheCachesAndTheMapOnTheNewCounter) {
    LevelsMapLayer* map = showMap();
    winLevelOne(best);

    // the server knows of a reset, after which level 1 was won lower
    store()->setStringForKey("StarsAndScores", "level_1_3_9000/");  // left by a load before it
    // The entry holds level index, stars and score, followed by the server's counter. As 1 is
    // above the stored 0, the server's progress replaces the local one, and the cached score drops
    // from best to lower.
    map->SyncServerProgress({{0, 1, lower}}, 1);
    EXPECT_EQ(store()->getIntegerForKey("resetData", 0), 1);
    EXPECT_EQ(shared()->GetLevelsScores(0), lower);
    EXPECT_EQ(shared()->GetLevelsStars(0), 1);
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 1);
    expectButton(map, 1, MapLevelButton::EState::Won, 1);
    expectButton(map, 2, MapLevelButton::EState::Current, 0);
    // Had the old pending entry for index 1 been applied, level 2 would count as won and this
    // button would be open.
    expectButton(map, 3, MapLevelButton::EState::Locked, 0);
    EXPECT_EQ(store()->getStringForKey("StarsAndScores", ""), "level_0_1_" + std::to_string(lower) + "/");

    startAgain();
    // The level has passed from the pending list into the keys of counter 1.
    EXPECT_EQ(storedScore(1), lower);
    EXPECT_EQ(storedStars(1), 1);
    EXPECT_EQ(shared()->GetLevelsScores(0), lower);
    EXPECT_EQ(shared()->GetLevelsScores(1), -1) << "the old counter's pending level is gone";
    EXPECT_EQ(storedScore(0), best) << "the old progress stays as it was";
}

TEST_F(ProgressResetTest, AWinAfterAServerCounterRaiseIsStoredUnderTheNewCounter) {
    LevelsMapLayer* map = showMap();
    winLevelOne(best);

    // A higher counter with no levels is enough to hide the local progress: level 1 becomes the
    // current level again.
    map->SyncServerProgress({}, 1);
    EXPECT_EQ(shared()->GetLevelsScores(0), -1);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 1);
    expectButton(map, 1, MapLevelButton::EState::Current, 0);

    winLevelOne(lower);
    EXPECT_EQ(storedScore(1), lower);
    EXPECT_EQ(storedStars(1), 1);
    expectButton(map, 1, MapLevelButton::EState::Won, 1);
}

TEST_F(ProgressResetTest, AHigherServerCounterDuringPlayWritesTheNewCounterAndKeepsTheLevelInPlay) {
    showMap();
    winLevelOne(best);

    ArcadeLevelLayer* screen = enterLevel(3);
    // Arrives in the middle of level 3. Stored results and caches move to counter 1, but the
    // current level stays 3, although a greatest level of 1 would otherwise point to level 2.
    screen->ApplyServerProgress({{0, 1, lower}}, 1);
    EXPECT_EQ(store()->getIntegerForKey("resetData", 0), 1);
    EXPECT_EQ(storedScore(1), lower);
    EXPECT_EQ(storedStars(1), 1);
    EXPECT_EQ(shared()->GetLevelsScores(0), lower);
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 1);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 3) << "the level in play";

    screen->AddScore(lower);
    screen->openGameEndPopup(true);
    runFrames(30);
    // Level 3 has index 2. It was entered under counter 0, yet its win is stored under counter 1,
    // the one in force when the level ends.
    EXPECT_EQ(store()->getIntegerForKey("r1_score_level_2", -1), lower);
}

TEST_F(ProgressResetTest, AResetHidesTheProgressWhateverTheStoredCounterAndDropsThePendingList) {
    const struct {
        int stored;
        int after;
    } cases[] = {
        {0, 1},
        {4, 5},
        {-1, 1},             // 0 would bring back the levels of before any reset
        {INT_MAX, INT_MAX},  // no higher counter: its levels go instead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Comes before the writes below, so that the score, stars and tutorial mark go under the
        // counter of this case.
        store()->setIntegerForKey("resetData", c.stored);
        ProgressStore::getInstance()->setLevelScore(0, 900);
        ProgressStore::getInstance()->setLevelStars(0, 3);
        ProgressStore::getInstance()->setTutorialDone(1, 1);
        store()->setStringForKey("StarsAndScores", "level_0_3_900/level_1_2_500/");

        SettingsPopupMethods::ResetProgress();
        EXPECT_EQ(store()->getIntegerForKey("resetData", 0), c.after);
        // At INT_MAX the counter cannot move on, so -1 here means the results themselves were
        // removed; in the other cases the new counter hides them.
        EXPECT_EQ(ProgressStore::getInstance()->getLevelScore(0), -1);
        EXPECT_EQ(ProgressStore::getInstance()->getLevelStars(0), -1);
        EXPECT_FALSE(ProgressStore::getInstance()->getTutorialDone(1));
        EXPECT_EQ(store()->getStringForKey("StarsAndScores", "?"), "");
        EXPECT_EQ(shared()->GetLevelsScores(0), -1);

        startAgain();
        EXPECT_EQ(shared()->GetLevelsScores(0), -1);
        // Index 1 existed only in the pending list, so a score here after the restart would mean
        // the list had survived the reset.
        EXPECT_EQ(shared()->GetLevelsScores(1), -1);
        EXPECT_EQ(shared()->GetUserGreatestLevel(), 0);
    }
}

TEST_F(ProgressResetTest, AResetReachesTheFileAtOnce) {
    // A store in a file is needed here, as one in memory would not outlive destroyInstance().
    engine::UserDefault::setStorePath(tempDir() + "/store.sqlite");
    store()->setIntegerForKey("last_level_found_coins", 5);
    // Writes the 5 to the file first, so that reading 0 after the restart proves the reset
    // overwrote it.
    store()->flush();
    SettingsPopupMethods::ResetProgress();
    engine::UserDefault::destroyInstance();  // a restart drops what was not flushed
    EXPECT_EQ(store()->getIntegerForKey("resetData", 0), 1);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store()->getIntegerForKey("last_level_found_coins", -1), 0);
}

}  // namespace
