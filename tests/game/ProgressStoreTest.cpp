/*
 * Checks that level stars, scores and tutorial marks land under the right keys of the key-value
 * store, and that stars and scores reach the shared cache as well. Level keys depend on the
 * counter stored as resetData: with 0 they are plain, with 2 they start with r2_. Raising the
 * counter therefore hides old progress without erasing it. The plain accessors ignore the counter.
 */
#include <vector>

#include "FreshStateTest.h"

class ProgressStoreTest : public FreshStateTest {
protected:
    ProgressStore* progress() { return ProgressStore::getInstance(); }
};

TEST_F(ProgressStoreTest, PlainKeysWithoutResetCounter) {
    progress()->setLevelStars(4, 3);
    // The default of -7 is a value the test never stores, so a missing key cannot pass for a
    // stored one.
    EXPECT_EQ(store()->getIntegerForKey("stars_level_4", -7), 3);
    EXPECT_EQ(progress()->getLevelStars(4), 3);
    EXPECT_EQ(progress()->getLevelStarsForLevelsMode(4), 3);
    EXPECT_EQ(shared()->GetLevelsStars(4), 3);

    progress()->setLevelScore(0, 1200);
    EXPECT_EQ(store()->getIntegerForKey("score_level_0", -7), 1200);
    EXPECT_EQ(shared()->GetLevelsScores(0), 1200);
    // A positive score on level index 0 opens the next one, so the greatest level becomes 1.
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 1);
}

TEST_F(ProgressStoreTest, ResetCounterPrefixesEveryLevelKey) {
    // This older score under the plain key must still be 300 after the prefixed write.
    store()->setIntegerForKey("score_level_4", 300);
    store()->setIntegerForKey("resetData", 2);
    shared()->SetUserGreatestLevel(4);
    progress()->setLevelScore(4, 900);
    EXPECT_EQ(store()->getIntegerForKey("r2_score_level_4", -7), 900);
    EXPECT_EQ(store()->getIntegerForKey("score_level_4", -7), 300);
    EXPECT_EQ(progress()->getLevelScore(4), 900);
    EXPECT_EQ(shared()->GetLevelsScores(4), 900);
    // Index 4 was the greatest level, so its score moves that to 5.
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 5);

    progress()->setTutorialDone(12, 1);
    EXPECT_EQ(store()->getIntegerForKey("r2_tutorial_12_done", 0), 1);
    EXPECT_TRUE(progress()->getTutorialDone(12));
}

TEST_F(ProgressStoreTest, ARaisedCounterHidesOldProgress) {
    progress()->setLevelStars(1, 2);
    progress()->setLevelScore(1, 500);
    progress()->setTutorialDone(2, 1);
    // The counter is changed behind the object's back, and the very next reads already use the new
    // keys. Absent values read as -1.
    store()->setIntegerForKey("resetData", 1);
    EXPECT_EQ(progress()->getLevelStars(1), -1);
    EXPECT_EQ(progress()->getLevelScore(1), -1);
    EXPECT_FALSE(progress()->getTutorialDone(2));
    store()->setIntegerForKey("resetData", 0);
    EXPECT_EQ(progress()->getLevelScore(1), 500);
    EXPECT_TRUE(progress()->getTutorialDone(2));
}

TEST_F(ProgressStoreTest, AllLevelsAtOnceMatchTheOneLevelReads) {
    // Levels 0 and 2 have plain keys, level 1 has r2_ keys and level 3 has none, so each round
    // meets both present and absent values.
    store()->setIntegerForKey("score_level_0", 500);
    store()->setIntegerForKey("stars_level_0", 2);
    store()->setIntegerForKey("score_level_2", 700);
    store()->setIntegerForKey("r2_score_level_1", 900);
    store()->setIntegerForKey("r2_stars_level_1", 3);
    for (int counter : {0, 2}) {
        SCOPED_TRACE(counter);
        ProgressStore::setResetCounter(counter);
        EXPECT_EQ(ProgressStore::getResetCounter(), counter);
        EXPECT_EQ(store()->getIntegerForKey("resetData", -1), counter);
        const std::vector<ProgressStore::LevelProgress> levels = progress()->getLevelsProgress(4);
        ASSERT_EQ(levels.size(), 4u);
        for (int index = 0; index < 4; ++index) {
            EXPECT_EQ(levels[static_cast<std::size_t>(index)].score, progress()->getLevelScore(index)) << index;
            EXPECT_EQ(levels[static_cast<std::size_t>(index)].stars, progress()->getLevelStars(index)) << index;
        }
    }
    // The loop left the counter at 2, so only the r2_ values are visible: level 1 has its 900,
    // while level 0 reads as absent.
    EXPECT_EQ(progress()->getLevelsProgress(2)[1].score, 900);
    EXPECT_EQ(progress()->getLevelsProgress(2)[0].stars, -1);
    EXPECT_TRUE(progress()->getLevelsProgress(0).empty());
}

TEST_F(ProgressStoreTest, SetUserGrantsStartingCoinsOnlyOnce) {
    progress()->setUser("1234");
    EXPECT_EQ(progress()->userId, "1234");
    EXPECT_EQ(store()->getIntegerForKey("coins", -1), 30);

    // A balance of 0 is a real balance, not a missing one, so the next user gets no new coins.
    store()->setIntegerForKey("coins", 0);
    progress()->setUser("99");
    EXPECT_EQ(progress()->userId, "99");
    EXPECT_EQ(store()->getIntegerForKey("coins", -1), 0);

    // A null id is accepted and leaves an empty string.
    progress()->setUser(nullptr);
    EXPECT_TRUE(progress()->userId.empty());
}

TEST_F(ProgressStoreTest, PendingListAndPlainAccessors) {
    EXPECT_EQ(progress()->getLevelStarsAndScores(), "");
    progress()->setLevelStarsAndScores("level_4_3_2100/level_7_2_950/");
    EXPECT_EQ(store()->getStringForKey("StarsAndScores"), "level_4_3_2100/level_7_2_950/");
    EXPECT_EQ(progress()->getLevelStarsAndScores(), "level_4_3_2100/level_7_2_950/");

    // With the counter at 3 a level key would start with r3_; the keys below must stay as given.
    store()->setIntegerForKey("resetData", 3);
    ProgressStore::setInt("some_key", 5);
    ProgressStore::setBool("some_flag", true);
    EXPECT_EQ(store()->getIntegerForKey("some_key"), 5);
    EXPECT_EQ(ProgressStore::getInt("some_key", 0), 5);
    // An absent key returns the caller's own default.
    EXPECT_EQ(ProgressStore::getInt("absent", 17), 17);
    EXPECT_TRUE(ProgressStore::getBool("some_flag", false));
    EXPECT_TRUE(ProgressStore::getBool("absent", true));
}
