/*
 * Checks the player state held in memory and how much of it reaches the key-value store. The state
 * is a singleton that loads stored values when it is built, so restartedShared shows what survives
 * a restart, while shared gives the instance in use. Stars and scores are cached per level, and a
 * positive score can also push the greatest and current level forward. Tests that depend on time
 * fix the engine clock first, which makes their limits exact to the second.
 */
#include <map>
#include <string>

#include "FreshStateTest.h"
#include "engine/base/Clock.h"
#include "levelmodel/LevelCase.h"

using puzzle::SharedMembers;

class SharedMembersTest : public FreshStateTest {};

TEST_F(SharedMembersTest, FreshInstallationDefaults) {
    SharedMembers* s = shared();
    // -1 means that no value is known; the indexes include both ends of the range 0 to 999.
    for (int i : {0, 1, 499, 999}) {
        EXPECT_EQ(s->GetLevelsStars(i), -1) << i;
        EXPECT_EQ(s->GetLevelsScores(i), -1) << i;
    }
    EXPECT_EQ(s->GetUserGreatestLevel(), 0);
    EXPECT_EQ(s->GetUserCurrentLevel(), 0);
    EXPECT_TRUE(s->GetDidLastWin());
    EXPECT_TRUE(s->NeedToShowRate());
    for (int i : {-1, 0, 3, 100}) EXPECT_FALSE(s->GetFTE(i)) << i;
    EXPECT_TRUE(s->GetIfSound());
    EXPECT_TRUE(s->GetIfMusic());
    EXPECT_FLOAT_EQ(s->GetSoundVol(), 1.0f);
    EXPECT_FALSE(s->GetPayer());
    EXPECT_FALSE(s->GetIfWatchedComics());
    EXPECT_EQ(s->GetDeviceId(), "default");
    EXPECT_TRUE(s->noButtonSoundOn);
    EXPECT_TRUE(s->chainsSoundArmed);
    EXPECT_TRUE(s->mapStarterPromoAllowed);
}

TEST_F(SharedMembersTest, DeviceIdComesFromThePlatformHalf) {
    // Registered before the restart, so that the rebuilt instance can reach it. Class, method and
    // signature have to match the names the game asks for; with nothing registered the id stays at
    // default.
    engine::PlatformBridge::getInstance()->registerMethod(
        "fizzwick/Zephyrine", "getDeviceId", "()Ljava/lang/String;",
        [](const std::vector<engine::BridgeValue>&) { return engine::BridgeValue::string("device-42"); });
    EXPECT_EQ(restartedShared()->GetDeviceId(), "device-42");
}

TEST_F(SharedMembersTest, PreferencesAreStoredAndReadBackAfterARestart) {
    // Each value differs from its default, so one that was not stored would show up after the
    // restart.
    shared()->SetIfSound(false);
    shared()->SetIfMusic(false);
    shared()->SetSoundVol(0.25f);
    shared()->SetIfWatchedComics(true);
    shared()->SetPayerTrue();
    EXPECT_FALSE(store()->getBoolForKey("isSound", true));
    // The payer mark is stored as the integer 1, while the sound switch is a bool.
    EXPECT_EQ(store()->getIntegerForKey("is_payer", 0), 1);

    SharedMembers* s = restartedShared();
    EXPECT_FALSE(s->GetIfSound());
    EXPECT_FALSE(s->GetIfMusic());
    EXPECT_FLOAT_EQ(s->GetSoundVol(), 0.25f);
    EXPECT_TRUE(s->GetIfWatchedComics());
    EXPECT_TRUE(s->GetPayer());
}

TEST_F(SharedMembersTest, SettingsReachTheFileAtOnceAndOtherWritesWaitForAFlush) {
    // A real file is needed here, because the test compares what is in memory with what was
    // written out.
    engine::UserDefault::setStorePath(tempDir() + "/store.sqlite");
    struct Case {
        const char* operation;
        // A plain function pointer is enough, since the lambdas capture nothing and fetch the
        // objects they need when they run.
        void (*write)();
        const char* key;
        const char* inFile;  // the value a restarted store reads; nullptr: none
    };
    // The rows share one state and one file. A write that was not flushed is dropped before the
    // next row runs, so a later flush cannot carry it into the file.
    const Case cases[] = {
        {"SetIfSound", [] { shared()->SetIfSound(false); }, "isSound", "false"},
        {"SetIfMusic", [] { shared()->SetIfMusic(false); }, "isMusic", "false"},
        {"SetSoundVol", [] { shared()->SetSoundVol(0.25f); }, "SoundVol", "0.25"},
        {"SetIfWatchedComics", [] { shared()->SetIfWatchedComics(true); }, "watched_comics", "true"},
        {"SaveFTE", [] { shared()->SaveFTE(2); }, "FTE", "001"},
        {"setUser", [] { ProgressStore::getInstance()->setUser("1234"); }, "coins", "30"},
        // left for the next flush that anyone performs
        {"SetPayerTrue", [] { shared()->SetPayerTrue(); }, "is_payer", nullptr},
        {"SetDidLastWin", [] { shared()->SetDidLastWin(false); }, "did_last_try_win", nullptr},
        {"HandleLastUpdate", [] { shared()->HandleLastUpdate(57); }, "last_version_code", nullptr},
        {"SetLastShowRateToNow", [] { shared()->SetLastShowRateToNow(); }, "last_rate_show", nullptr},
        {"AddToTotalPlayedTime", [] { shared()->AddToTotalPlayedTime(); }, "current_session_timestamp", nullptr},
        {"setLevelScore", [] { ProgressStore::getInstance()->setLevelScore(4, 900); }, "score_level_4", nullptr},
        {"setLevelStarsAndScores", [] { ProgressStore::getInstance()->setLevelStarsAndScores("level_4_3_2100/"); },
         "StarsAndScores", nullptr},
    };
    for (const Case& c : cases) {
        c.write();
        // Without this check, a call that wrote nothing at all would pass the rows that expect the
        // key to be missing from the file.
        ASSERT_TRUE(store()->hasKey(c.key)) << c.operation;
        engine::UserDefault::destroyInstance();  // a restart drops what was not flushed
        // The file is read as text, so 0.25 and false are compared as strings.
        const std::map<std::string, std::string> file = store()->getAllAsText();
        const auto found = file.find(c.key);
        if (c.inFile == nullptr) {
            EXPECT_TRUE(found == file.end()) << c.operation << " flushed " << c.key;
        } else {
            ASSERT_TRUE(found != file.end()) << c.operation << " left " << c.key << " unflushed";
            EXPECT_EQ(found->second, c.inFile) << c.operation;
        }
    }
}

TEST_F(SharedMembersTest, CachedZeroReadsAsNoValue) {
    // A cached 0 cannot be told apart from a level without a value: both read as -1.
    shared()->SetLevelsStars(3, 0);
    EXPECT_EQ(shared()->GetLevelsStars(3), -1);
    shared()->SetLevelsStars(3, 2);
    EXPECT_EQ(shared()->GetLevelsStars(3), 2);
    shared()->SetLevelsScores(3, 0);
    EXPECT_EQ(shared()->GetLevelsScores(3), -1);

    // lookups of absent levels add no entries
    EXPECT_EQ(shared()->GetLevelsScores(8), -1);
    // Counting does not insert, whereas reading through the map's index operator would add the
    // very entry this looks for.
    EXPECT_EQ(shared()->levelScores.count(8), 0u);
    EXPECT_EQ(shared()->levelStars.count(8), 0u);
}

TEST_F(SharedMembersTest, PositiveScoreAtOrBeyondTheFrontierMovesIt) {
    struct Case {
        int index, score, greatest;
    };
    // With the greatest level at 4, a score on index 4 moves it to 5 and one on index 7 to 8.
    // Index 2 lies behind it, and scores of 0 or -1 never count, so those rows stay at 4.
    for (const Case& c : {Case{4, 100, 5}, Case{2, 100, 4}, Case{7, 0, 4}, Case{7, 10, 8}, Case{7, -1, 4}}) {
        // Each row starts from a rebuilt instance, so scores cached by the row before do not carry
        // over.
        SharedMembers* s = restartedShared();
        s->SetUserGreatestLevel(4);
        s->SetLevelsScores(c.index, c.score);
        EXPECT_EQ(s->GetUserGreatestLevel(), c.greatest) << c.index << " " << c.score;
        EXPECT_EQ(s->GetUserCurrentLevel(), c.greatest) << c.index << " " << c.score;
    }
}

TEST_F(SharedMembersTest, GreatestLevelStaysWithinTheCatalogue) {
    SharedMembers* s = shared();
    s->SetUserGreatestLevel(999);
    // The score would move the level on to 1000, which is out of range, so it stays at 999.
    s->SetLevelsScores(999, 500);
    EXPECT_EQ(s->GetUserGreatestLevel(), 999);
    EXPECT_EQ(s->GetUserCurrentLevel(), 999);

    s->SetUserGreatestLevel(10);
    // Values outside the range are ignored rather than clamped: 10 stays 10.
    s->SetUserGreatestLevel(1000);
    s->SetUserGreatestLevel(-1);
    EXPECT_EQ(s->GetUserGreatestLevel(), 10);
    // This setter may also lower the level, and the current level follows it.
    s->SetUserGreatestLevel(3);
    EXPECT_EQ(s->GetUserGreatestLevel(), 3);
    EXPECT_EQ(s->GetUserCurrentLevel(), 3);

    // The current level has no such limit.
    s->SetUserCurrentLevel(1234);
    EXPECT_EQ(s->GetUserCurrentLevel(), 1234);
}

TEST_F(SharedMembersTest, CacheFillFromTheProgressStoreFindsTheFrontier) {
    ProgressStore::setInt("score_level_0", 100);
    ProgressStore::setInt("score_level_6", 50);
    ProgressStore::setInt("stars_level_6", 2);
    SharedMembers* s = shared();
    // Starts the search from zero, so the final 7 can only come from the scores loaded below.
    s->SetUserGreatestLevel(0);
    for (int i = 0; i < LevelCase::getInstance()->GetGreatestLevel(); ++i) {
        // The form without a value takes it from the progress store. Index 0 moves the greatest
        // level to 1 and index 6 to 7; the gap between them does not stop it.
        s->SetLevelsScores(i);
        s->SetLevelsStars(i);
    }
    EXPECT_EQ(s->GetUserGreatestLevel(), 7);
    EXPECT_EQ(s->GetLevelsScores(6), 50);
    EXPECT_EQ(s->GetLevelsStars(6), 2);
    EXPECT_EQ(s->GetLevelsScores(3), -1);
}

TEST_F(SharedMembersTest, FirstTimeFlagsGrowAndAreNeverCleared) {
    struct Case {
        std::string before;
        int index;
        std::string after;
    };
    // The string has one character per flag and grows with zeros when needed: index 5 on an empty
    // string gives five zeros and a 1. A flag within the length is changed in place, and one
    // already set stays. An index below zero or above the maximum leaves the string alone.
    for (const Case& c : {Case{"", 5, "000001"}, Case{"1", 2, "101"}, Case{"000", 0, "100"}, Case{"01", 1, "01"},
                          Case{"10", -1, "10"}, Case{"", SharedMembers::kMaxFteIndex + 1, ""}}) {
        SharedMembers* s = restartedShared();
        s->fteFlags = c.before;
        s->SaveFTE(c.index);
        EXPECT_EQ(s->fteFlags, c.after) << c.before << " " << c.index;
    }
    SharedMembers* s = shared();
    s->fteFlags = "000";
    s->SaveFTE(0);
    EXPECT_TRUE(s->GetFTE(0));
    EXPECT_FALSE(s->GetFTE(1));
    // An index past the end of the string reads as not set.
    EXPECT_FALSE(s->GetFTE(7));
}

TEST_F(SharedMembersTest, FirstTimeFlagsSurviveARestart) {
    shared()->SaveFTE(4);
    EXPECT_EQ(store()->getStringForKey("FTE"), "00001");
    EXPECT_TRUE(restartedShared()->GetFTE(4));
    // shared now returns the rebuilt instance, so this too reads loaded flags.
    EXPECT_FALSE(shared()->GetFTE(3));
}

TEST_F(SharedMembersTest, VersionCheck) {
    // The first call has no earlier version to compare with, so it only stores the number and
    // reports no update.
    EXPECT_FALSE(shared()->HandleLastUpdate(57));
    EXPECT_EQ(store()->getIntegerForKey("last_version_code"), 57);
    EXPECT_FALSE(shared()->HandleLastUpdate(57));
    // A higher number reports the update once and is stored in the same call.
    EXPECT_TRUE(shared()->HandleLastUpdate(58));
    EXPECT_EQ(store()->getIntegerForKey("last_version_code"), 58);
}

TEST_F(SharedMembersTest, RatingPromptWaitsThreeHours) {
    engine::Clock::setFixed(1800000000);
    shared()->SetLastShowRateToNow();
    EXPECT_EQ(store()->getIntegerForKey("last_rate_show"), 1800000000);
    EXPECT_FALSE(shared()->NeedToShowRate());
    // Three hours are 10800 seconds; this stops one second short, and the next step reaches the
    // limit, which already counts as enough.
    engine::Clock::advance(10799);
    EXPECT_FALSE(shared()->NeedToShowRate());
    engine::Clock::advance(1);
    EXPECT_TRUE(shared()->NeedToShowRate());
}

TEST_F(SharedMembersTest, LastTryIsWrittenOnlyWhenItChanges) {
    // The value is true from the start, so this changes nothing and must not create the key.
    shared()->SetDidLastWin(true);
    EXPECT_FALSE(store()->hasKey("did_last_try_win"));
    shared()->SetDidLastWin(false);
    EXPECT_FALSE(shared()->GetDidLastWin());
    shared()->SetDidLastWin(true);
    EXPECT_TRUE(shared()->GetDidLastWin());
}

TEST_F(SharedMembersTest, PlayedTimeAddsTheIntervalSinceTheStamp) {
    engine::Clock::setFixed(1700000000);
    // With no stamp stored there is no interval to add, so the first call only sets the stamp.
    // Otherwise the whole time since the epoch would count as played.
    shared()->AddToTotalPlayedTime();
    EXPECT_EQ(shared()->GetTotalPlayedTime(), 0);
    EXPECT_EQ(store()->getIntegerForKey("current_session_timestamp"), 1700000000);

    engine::Clock::advance(125);
    // Adds 125 seconds and moves the stamp along, so the same interval is not counted twice.
    shared()->AddToTotalPlayedTime();
    EXPECT_EQ(shared()->GetTotalPlayedTime(), 125);
    EXPECT_EQ(store()->getIntegerForKey("current_session_timestamp"), 1700000125);

    // a clock set back never takes time away
    engine::Clock::setFixed(1690000000);
    // The interval is negative and adds nothing, yet the stamp moves back to the earlier time.
    // That is why the next 5 seconds count at once and give 130.
    shared()->AddToTotalPlayedTime();
    EXPECT_EQ(shared()->GetTotalPlayedTime(), 125);
    engine::Clock::advance(5);
    shared()->AddToTotalPlayedTime();
    EXPECT_EQ(shared()->GetTotalPlayedTime(), 130);
}
