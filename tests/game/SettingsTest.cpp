/*
 * Checks the aiming method kept for each game mode, the colorblind flag and the test variants.
 * Settings is a singleton that loads its values when it is created, so a test that writes aims
 * straight to the store has to go through restartedSettings afterwards. ABTests needs no restart:
 * its answers follow the store from call to call.
 */
#include "FreshStateTest.h"
#include "app/state/ABTests.h"

using classic::EAIM_METHOD;
using classic::Settings;

class SettingsTest : public FreshStateTest {
protected:
    // Use the returned pointer from here on, not one fetched before the reset.
    static Settings* restartedSettings() {
        Settings::resetInstance();
        return Settings::getInstance();
    }
};

TEST_F(SettingsTest, FreshInstallationAimsWithGuideDots) {
    Settings* s = Settings::getInstance();
    EXPECT_EQ(s->GetMode(), classic::Puzzle);
    EXPECT_EQ(s->GetAimingMethod(), classic::GuideDots);
    EXPECT_EQ(s->ClassicAimingMethod(), classic::Sight);
    EXPECT_EQ(s->ArcadeAimingMethod(), classic::Sight);
    EXPECT_FALSE(s->GetColorblind());
}

TEST_F(SettingsTest, AimingMethodFollowsTheMode) {
    // The stored numbers stand for 0 Sight, 1 GuideDots and 2 NoGuide.
    store()->setIntegerForKey("classicModeAim", 2);
    store()->setIntegerForKey("arcadeModeAim", 1);
    Settings* s = restartedSettings();
    s->SetMode(classic::Classic);
    EXPECT_EQ(s->GetAimingMethod(), classic::NoGuide);
    s->SetMode(classic::Arcade);
    EXPECT_EQ(s->GetAimingMethod(), classic::GuideDots);
    s->SetAimingMethod(classic::Sight);
    EXPECT_EQ(store()->getIntegerForKey("arcadeModeAim", -1), 0);

    // 7 is none of the modes used here. Reading gives NoGuide, and after the write the three
    // fields still hold the loaded, the default and the last set value.
    s->SetMode(static_cast<classic::EMODE_TYPE>(7));
    EXPECT_EQ(s->GetAimingMethod(), classic::NoGuide);
    s->SetAimingMethod(classic::GuideDots);
    EXPECT_EQ(s->classicAim, classic::NoGuide);
    EXPECT_EQ(s->puzzleAim, classic::GuideDots);
    EXPECT_EQ(s->arcadeAim, classic::Sight);
}

TEST_F(SettingsTest, ValuesAreStoredOnlyWhenTheyChange) {
    Settings* s = Settings::getInstance();
    // Both values equal the defaults, so no key may appear in the store.
    s->SetPuzzleAimingMethod(classic::GuideDots);
    s->SetColorblind(false);
    EXPECT_FALSE(store()->hasKey("puzzleModeAim"));
    EXPECT_FALSE(store()->hasKey("ColorBlind"));

    s->SetPuzzleAimingMethod(classic::Sight);
    s->SetColorblind(true);
    EXPECT_EQ(store()->getIntegerForKey("puzzleModeAim", -1), 0);
    EXPECT_TRUE(store()->getBoolForKey("ColorBlind", false));

    Settings* again = restartedSettings();
    EXPECT_EQ(again->GetAimingMethod(), classic::Sight);
    EXPECT_TRUE(again->GetColorblind());
}

TEST_F(SettingsTest, OutOfRangeStoredAimIsReturnedUnchanged) {
    // 9 matches none of the three methods; it is loaded without being clamped or replaced.
    store()->setIntegerForKey("puzzleModeAim", 9);
    EXPECT_EQ(static_cast<int>(restartedSettings()->GetAimingMethod()), 9);
}

TEST_F(SettingsTest, AimingVariantBuckets) {
    struct Case {
        int bucket, variant;
    };
    EXPECT_EQ(puzzle::ABTests::getInstance()->AimingMethod(), 0);
    // Buckets up to 32 give variant 0, 33 to 66 give 2 and higher ones give 3. Numbers outside the
    // usual span fall to the nearest end: -5 gives 0 and 1000 gives 3.
    for (const Case& c : {Case{32, 0}, Case{33, 2}, Case{66, 2}, Case{67, 3}, Case{-5, 0}, Case{1000, 3}}) {
        store()->setIntegerForKey("aimType", c.bucket);
        EXPECT_EQ(puzzle::ABTests::getInstance()->AimingMethod(), c.variant) << c.bucket;
    }
}

TEST_F(SettingsTest, ComicsVariantAndLevelGroup) {
    puzzle::ABTests* ab = puzzle::ABTests::getInstance();
    EXPECT_EQ(ab->ComicsMethod(), 2);
    store()->setBoolForKey("showComicsAB", true);
    EXPECT_EQ(ab->ComicsMethod(), 0);
    store()->setIntegerForKey("levelsTestGroup", 3);
    // The stored group 3 has no effect on the answer.
    EXPECT_EQ(ab->GetLevelsTestGroup(), -1);
}
