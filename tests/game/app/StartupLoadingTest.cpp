/*
 * Tests the steps of the start-up work one at a time, through static functions that act on the
 * store and the shared state. Pending progress goes through three of them: the text is split into
 * entries, each entry is parsed into level, stars and score, and the result is applied. Store keys
 * and entries count levels from 0, while the greatest and current levels count from 1, so index 4
 * is level 5.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/StartupLoading.h"
#include "game/FreshStateTest.h"
#include "levelmodel/LevelCase.h"
#include "levelmodel/LevelInitializer.h"
#include "levelmodel/LevelsFactory.h"

using classic::StartupLoading;

namespace {

class StartupLoadingTest : public FreshStateTest {
protected:
    // the two- and three-star thresholds of level number n
    static std::pair<int, int> thresholds(int n) {
        // The pointer owns the level and frees it after both scores have been read.
        std::unique_ptr<LevelInitializer> level(LevelCase::getInstance()->GetLevelByIndex(n, -1));
        return {level->GetStar2Score(), level->GetStar3Score()};
    }
};

TEST_F(StartupLoadingTest, OfflineCoinsMoveOnceIntoTheStoredBalance) {
    struct Case {
        const char* name;
        bool markDone;
        int offline;
        int coins;          // -1: never stored
        int expectedCoins;  // -1: still absent
        int expectedOffline;
    } cases[] = {
        {"first run, no balance stored: the wallet's 30 is not added", false, 25, -1, 25, 0},
        {"first run with a balance", false, 25, 40, 65, 0},
        {"nothing kept offline", false, 0, -1, -1, 0},
        {"already moved", true, 25, 40, 40, 25},
        {"the sum stops at the int limit", false, 25, INT_MAX - 5, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted first, so that a case with -1 really starts without a stored balance.
        store()->deleteValueForKey("coins");
        if (c.coins >= 0) store()->setIntegerForKey("coins", c.coins);
        store()->setIntegerForKey("offline_coins", c.offline);
        if (c.markDone) {
            // A stored false means that the coins were already moved; an absent key means that
            // they were not.
            store()->setBoolForKey("excludeOfflineCoins", false);
        } else {
            store()->deleteValueForKey("excludeOfflineCoins");
        }
        StartupLoading::MoveOfflineCoins();
        // The default of -1 tells a missing balance from a balance of 0.
        EXPECT_EQ(store()->getIntegerForKey("coins", -1), c.expectedCoins);
        EXPECT_EQ(store()->getIntegerForKey("offline_coins", -1), c.expectedOffline);
        // The mark is left in every case, even when there was nothing to move.
        EXPECT_FALSE(store()->getBoolForKey("excludeOfflineCoins", true));
    }
}

TEST_F(StartupLoadingTest, CacheFillFindsTheFrontierAndTheCurrentLevel) {
    store()->setIntegerForKey("score_level_0", 500);
    store()->setIntegerForKey("stars_level_0", 2);
    store()->setIntegerForKey("score_level_1", 700);
    store()->setIntegerForKey("score_level_4", 900);  // a gap of unwon levels does not stop the frontier
    // A score of 0 is no win: with it the frontier would be 8 instead of 5.
    store()->setIntegerForKey("score_level_7", 0);
    shared()->SetUserGreatestLevel(40);  // whatever an earlier run left

    StartupLoading::FillLevelsCache();
    // The highest index with a positive score is 4, so the greatest level is 5 and the current one
    // 6. The old 40 is replaced although it is larger.
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 5);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 6);
    EXPECT_EQ(shared()->GetLevelsStars(0), 2);
    EXPECT_EQ(shared()->GetLevelsScores(4), 900);
    EXPECT_EQ(shared()->GetLevelsScores(2), -1);
}

TEST_F(StartupLoadingTest, CurrentLevelFollowsTheGreatestOnlyInsideTheCatalogue) {
    // With no scores stored the current level stays 0 as well; it does not become greatest plus
    // one.
    StartupLoading::FillLevelsCache();
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 0);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 0);

    // the last level's score cannot move the frontier past the catalogue
    store()->setIntegerForKey("score_level_998", 10);
    store()->setIntegerForKey("score_level_999", 10);
    StartupLoading::FillLevelsCache();
    // Index 998 is level 999, which leaves 1000 as the current level. If index 999 counted too,
    // the pair would be 1000 and 1001.
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 999);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 1000);
}

// A closing slash adds no entry, but two slashes in a row give an empty one between them.
TEST_F(StartupLoadingTest, PendingListSplitsOnSlashes) {
    const struct {
        const char* text;
        std::vector<std::string> entries;
    } cases[] = {
        {"", {}},
        {"level_4_3_2100/level_7_2_950/", {"level_4_3_2100", "level_7_2_950"}},
        {"a//b/", {"a", "", "b"}},
        {"a/b", {"a", "b"}},
    };
    for (const auto& c : cases) {
        const auto entries = StartupLoading::SplitPendingList(c.text);
        EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.end()), c.entries) << c.text;
    }
}

// Fields are separated by underscores, with level, stars and score in second to fourth place.
// After the fourth the count restarts, so in "level_4_3_2100_extra_9" the word "extra" is a first
// field and 9 replaces the level. Missing stars or score read as -1 and a missing level as 0. Text
// without leading digits gives 0, trailing letters are dropped, and a number too large stops at
// the int limit.
TEST_F(StartupLoadingTest, PendingEntryFieldsCountAgainAfterTheFourth) {
    const struct {
        const char* text;
        int level, stars, score;
    } cases[] = {
        {"level_4_3_2100", 4, 3, 2100},
        {"", 0, -1, -1},
        {"level_12", 12, -1, -1},
        {"level_x_2_95abc", 0, 2, 95},
        {"level_4_3_2100_extra_9", 9, 3, 2100},
        {"level_99999999999_1_-5", 2147483647, 1, -5},
    };
    for (const auto& c : cases) {
        const classic::PendingProgressEntry entry = StartupLoading::ParsePendingEntry(c.text);
        EXPECT_EQ(entry.level, c.level) << c.text;
        EXPECT_EQ(entry.stars, c.stars) << c.text;
        EXPECT_EQ(entry.score, c.score) << c.text;
    }
}

// The percentage is rounded down: 50 of 120 is 41.67 and gives 41. A result of -1 means that the
// bar stays put, as it does at 0 and at a final count that is no multiple of 50.
TEST_F(StartupLoadingTest, BarMovesAfterEveryFiftiethEntry) {
    const struct {
        int done, total, percent;
    } cases[] = {
        {50, 120, 41}, {100, 120, 83}, {120, 120, -1}, {49, 120, -1}, {30, 30, -1}, {100, 100, 100}, {0, 120, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartupLoading::BarPercentAfter(c.done, c.total), c.percent) << c.done << " of " << c.total;
    }
}

TEST_F(StartupLoadingTest, PendingEntryKeepsBetterStarsAndRecomputesTheRest) {
    const auto [star2, star3] = thresholds(5);
    // The cases tell two stars from three by these scores, so the thresholds must differ.
    ASSERT_LT(star2, star3);
    struct Case {
        const char* name;
        int cachedStars, cachedScore;  // -1: never played
        int stars, score;              // the entry's
        int expectedStars, expectedScore;
    } cases[] = {
        {"never played: score stored, stars from the entry's score", -1, -1, 2, star2, 2, star2},
        {"never played, below every threshold: at least one star", -1, -1, 3, 5, 1, 5},
        {"better cached stars stay", 3, star3, 2, star2, 3, star3},
        {"equal cached stars stay", 2, star2, 2, star2 + 1, 2, star2 + 1},
        {"fewer cached stars: recomputed from either score", 1, star3, 3, 10, 3, star3},
        {"stars out of range: recomputed", 2, star2, 7, star2, 2, star2},
        {"a worse pending score is not stored", 1, star2, 3, 10, 2, star2},
    };
    // The better score is kept and the stars usually follow from it. With 1 star and a score of
    // star3 cached, an entry of 3 stars and 10 points leaves star3 stored and earns 3 stars. An
    // entry's claim of 3 stars with only 5 points earns 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh shared state for each case, so levels left unset below count as never played.
        restartedShared();
        if (c.cachedStars >= 0) shared()->SetLevelsStars(4, c.cachedStars);
        if (c.cachedScore >= 0) shared()->SetLevelsScores(4, c.cachedScore);
        store()->setIntegerForKey("score_level_4", c.cachedScore);
        store()->setIntegerForKey("stars_level_4", c.cachedStars);

        StartupLoading::ApplyPendingEntry({4, c.stars, c.score});
        // The default of -7 differs from the -1 stored above for a level never played, so a
        // missing key cannot pass for it.
        EXPECT_EQ(store()->getIntegerForKey("stars_level_4", -7), c.expectedStars);
        EXPECT_EQ(store()->getIntegerForKey("score_level_4", -7), c.expectedScore);
        EXPECT_EQ(shared()->GetLevelsStars(4), c.expectedStars);
        EXPECT_EQ(shared()->GetUserCurrentLevel(), 5);
    }
}

TEST_F(StartupLoadingTest, PendingEntryBeyondThePlayableLevelsUsesLevel600AndANegativeIndexKeepsItsStars) {
    const int star3 = thresholds(600).second;
    // Index 800 is judged by level 600's thresholds, so that level's three-star score earns three
    // stars here.
    StartupLoading::ApplyPendingEntry({800, 1, star3});
    EXPECT_EQ(store()->getIntegerForKey("stars_level_800", -7), 3);
    EXPECT_EQ(store()->getIntegerForKey("score_level_800", -7), star3);

    StartupLoading::ApplyPendingEntry({-3, 2, 900});
    // The score is written even under a negative index, but no stars are. The current level is
    // still index plus one: -3 gives -2.
    EXPECT_EQ(store()->getIntegerForKey("score_level_-3", -7), 900);
    EXPECT_FALSE(store()->hasKey("stars_level_-3"));
    EXPECT_EQ(puzzle::LevelsFactory::getInstance()->GetCurrentLevel(), -2);
}

}  // namespace
