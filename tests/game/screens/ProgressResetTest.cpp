/*
 * Plays a win, a progress reset and a lower win through the real screens, then simulates a
 * restart. After each step it compares the stored values with the buttons of the one map object
 * that is kept throughout. The reset raises the "resetData" counter instead of erasing scores:
 * later results go under keys with that counter, and the old keys stay. The lower second score
 * matters, because it could not replace the first if the old best still counted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ScreenTest.h"
#include "app/StartupLoading.h"
#include "app/state/ProgressStore.h"
#include "levelmodel/LevelCase.h"
#include "levelmodel/LevelInitializer.h"
#include "map/MapLevelButton.h"

using puzzle::ArcadeLevelLayer;
using puzzle::LevelsMapLayer;
using puzzle::MapLevelButton;

namespace {

class ProgressResetTest : public ScreenTest {
protected:
    void SetUp() override {
        // Whole days since the epoch: 1700000000 / 86400 gives 19675, the fraction dropped.
        ScreenTest::SetUp();
        // today's bonus collected: no daily popup over the map
        store()->setIntegerForKey(LevelsMapLayer::kDailyDayKey, 1700000000 / 86400);
        // Keeps the rating prompt from opening over the result popup, whose map button winLevelOne
        // taps.
        store()->setBoolForKey("rated", true);
    }

    // plays level 1 from the map to a win with the score, back to the map
    void winLevelOne(int score) {
        ArcadeLevelLayer* screen = enterLevel(1);
        screen->AddScore(score);
        screen->openGameEndPopup(true);
        runFrames(30);
        tapWidget(screen->GetEndPopup(), "map_btn");
        runFrames(30);
    }

    // Takes the level number as shown to the player, from 1. The number is added to each failure,
    // since the reported line lies in this helper.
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
    LevelsMapLayer* map = showMap();
    ASSERT_NE(map->GetCoinBag(5), nullptr);
    EXPECT_FALSE(map->GetCoinBag(5)->isVisible());
    const std::unique_ptr<LevelInitializer> level(LevelCase::getInstance()->GetLevelByIndex(1, -1));
    const int best = level->GetStar3Score();
    const int lower = level->GetStar1Score();
    // With these two checks the lower score is worth exactly one star and differs from no score at
    // all.
    ASSERT_LT(lower, level->GetStar2Score());
    ASSERT_GT(lower, 0);

    winLevelOne(best);
    // The same object must be back on screen, otherwise the button checks would read a map that
    // nobody sees.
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
    // Scores and stars are indexed from 0, so 0 is level 1; -1 means nothing is stored.
    EXPECT_EQ(shared()->GetLevelsScores(0), -1);
    EXPECT_EQ(shared()->GetLevelsStars(0), -1);
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 0);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 1);
    expectButton(map, 1, MapLevelButton::EState::Current, 0);
    expectButton(map, 2, MapLevelButton::EState::Locked, 0);
    EXPECT_TRUE(map->GetCoinBag(5)->isVisible()) << "its bag waits again";

    // a lower win than the one before the reset
    winLevelOne(lower);
    // With the counter at 1 the key gains the prefix "r1_"; before the reset the same score had
    // the plain key.
    EXPECT_EQ(store()->getIntegerForKey("r1_score_level_0", -1), lower);
    EXPECT_EQ(store()->getIntegerForKey("r1_stars_level_0", -1), 1);
    EXPECT_EQ(store()->getIntegerForKey("score_level_0", -1), best) << "the old progress stays as it was";
    expectButton(map, 1, MapLevelButton::EState::Won, 1);
    expectButton(map, 2, MapLevelButton::EState::Current, 0);

    // and the next start-up sees the same
    restartedShared();
    classic::StartupLoading::FillLevelsCache();
    EXPECT_EQ(shared()->GetLevelsScores(0), lower);
    EXPECT_EQ(shared()->GetLevelsStars(0), 1);
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 1);
}

}  // namespace
