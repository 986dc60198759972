/*
 * Checks fixed game numbers, colors and file names, and the few values computed from others. Life
 * per game and per second are derived from a virtual getter, so a subclass can change them by
 * overriding one input. The point ratio depends on the shared ball width and the moving threshold
 * on the current view, so tests set those first. Sound names are picked by number or by a random
 * draw, and they are compared by their text, not by address.
 */
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "FreshStateTest.h"
#include "app/state/SharedConstants.h"
#include "app/state/SharedFiles.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

using puzzle::SharedConstants;
using puzzle::SharedFiles;

namespace {

class SharedConstantsTest : public FreshStateTest {};

// Overrides a single input; the derived values change only because the base class reads it through
// a virtual call.
struct EasierLives : SharedConstants {
    float GetMinLife() override { return 60.0f; }
};

TEST_F(SharedConstantsTest, BaseValues) {
    SharedConstants* c = SharedConstants::getInstance();
    EXPECT_EQ(c->GetLifePerGame(), 18.75f);
    // The same division in float on both sides allows an exact comparison.
    EXPECT_EQ(c->GetLifePerSecond(), 18.75f / 1800.0f);
    EXPECT_EQ(c->BurstSeqToMultiColor(), 35);
    EXPECT_EQ(c->BurstSeqToDeathRow(), 35);
    EXPECT_EQ(c->BurstSeqToFireball(), 7);
    EXPECT_EQ(c->ComboCountToBomb(), 10);
    EXPECT_EQ(c->GetMagicShootScore(), 300);
    EXPECT_EQ(c->GetStPackCoinsAmount(), 100);
    EXPECT_EQ(c->GetScoreColor(), c->GetMovesColor());
    EXPECT_EQ(c->GetScoreColor(), engine::Color3B(255, 161, 0));
    EXPECT_EQ(c->GetBoostsBackLabelColor(), engine::Color3B(48, 25, 13));
    EXPECT_EQ(puzzle::STARTER_PACK_TEXT_COLOR(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(puzzle::DAILY_BONUS_TEXT_COLOR(), engine::Color3B(255, 255, 255));
}

TEST_F(SharedConstantsTest, DerivedValuesFollowAnOverride) {
    EasierLives c;
    EXPECT_EQ(c.GetLifePerGame(), 10.0f);
    EXPECT_EQ(c.GetLifePerSecond(), 10.0f / 1800.0f);
}

TEST_F(SharedConstantsTest, PointRatioFollowsTheBubbleDiameter) {
    // The ratio is two thirds of the width: 76 gives 50.666668, the nearest float, and 3 gives
    // exactly 2.
    shared()->ballWidth = 76;
    EXPECT_EQ(SharedConstants::getInstance()->GetPTRatio(), 50.666668f);
    shared()->ballWidth = 3;
    EXPECT_EQ(SharedConstants::getInstance()->GetPTRatio(), 2.0f);
}

TEST_F(SharedConstantsTest, MovingThresholdTruncatesAHundredthOfTheWidth) {
    // The fraction is cut off, not rounded: 1279 gives 12.79 and so 12, 99 gives 0.99 and so 0.
    for (auto [width, pixels] : {std::pair<float, int>{1279, 12}, {99, 0}, {720, 7}}) {
        engine::Director::getInstance()->setView(engine::View::create({width, 1280}));
        EXPECT_EQ(SharedConstants::getInstance()->GetMinMovigPixels(), pixels) << width;
    }
}

TEST_F(SharedConstantsTest, SoundPickersByNumber) {
    SharedFiles* f = SharedFiles::getInstance();
    // Bells count from zero, so 0 picks bell1 and 3 picks bell4. Numbers outside the range, below
    // or above, get bell8.
    EXPECT_STREQ(f->GetBellSound(0), "sounds_ogg/bell1.ogg");
    EXPECT_STREQ(f->GetBellSound(3), "sounds_ogg/bell4.ogg");
    EXPECT_STREQ(f->GetBellSound(8), "sounds_ogg/bell8.ogg");
    EXPECT_STREQ(f->GetBellSound(-1), "sounds_ogg/bell8.ogg");
    // The picks match a remainder by 3 that keeps its sign in C++: 4 leaves 1 and gives the second
    // sound, -3 leaves 0 and gives the first, while -1 stays negative and gets the third.
    EXPECT_STREQ(f->GetShortShootingSound(4), "sounds_ogg/short_shoot2.ogg");
    EXPECT_STREQ(f->GetShortShootingSound(-1), "sounds_ogg/short_shoot3.ogg");
    EXPECT_STREQ(f->GetShortShootingSound(5), "sounds_ogg/short_shoot3.ogg");
    EXPECT_STREQ(f->GetShortShootingSound(-3), "sounds_ogg/short_shoot1.ogg");
    // Stars count from one, unlike the bells, and 0 falls through to the third sound.
    EXPECT_STREQ(f->GetStarSound(1), "sounds_ogg/star1.ogg");
    EXPECT_STREQ(f->GetStarSound(0), "sounds_ogg/star3.ogg");
    EXPECT_STREQ(f->GetStarMidSound(2), "sounds_ogg/star_mid2.ogg");
    EXPECT_STREQ(f->GetStarMidSound(7), "sounds_ogg/star_mid3.ogg");
}

TEST_F(SharedConstantsTest, RandomPickersDrawOncePerCall) {
    SharedFiles* f = SharedFiles::getInstance();
    // seed 99 draws 4 modulo 7, then 3 modulo 3, then 1 modulo 3
    srand48(99);
    // The order of these calls matters, since each one uses up a draw of the sequence seeded
    // above.
    EXPECT_STREQ(f->GetExplodeSound(), "sounds_ogg/pop4.ogg");
    EXPECT_STREQ(f->GetShootingSound(), "sounds_ogg/shoot3.ogg");
    EXPECT_STREQ(f->GetShootingSound(), "sounds_ogg/shoot1.ogg");

    std::set<std::string> rescues;
    // The draws continue the seeded sequence, so the outcome is the same on each run; 60 of them
    // are plenty to meet three names.
    for (int i = 0; i < 60; ++i) rescues.insert(f->GetRescueSound());
    EXPECT_EQ(rescues,
              (std::set<std::string>{"sounds_ogg/rescue1.ogg", "sounds_ogg/rescue2.ogg", "sounds_ogg/rescue3.ogg"}));
}

TEST_F(SharedConstantsTest, AssetNamesAreExact) {
    SharedFiles* f = SharedFiles::getInstance();
    EXPECT_STREQ(f->GetSwapBoostButtonImage(), "");
    // The unusual spellings here are part of the expected names. Changing one in the code alone
    // makes this test fail.
    EXPECT_STREQ(f->GetLoadingImage(), "laoding_bar.png");
    EXPECT_STREQ(f->GetSurpriseSound(), "sounds_ogg/recive_coins.ogg");
    EXPECT_STREQ(f->GeSnowBubblesPlist(), "bubble_iceswampplanet.plist");
    EXPECT_STREQ(f->GetIceLanternPlist(), "ICELANTER~10.plist");
    EXPECT_STREQ(f->GetMenuButtonFont(), "fonts/Arial Rounded MT Bold.ttf");
    EXPECT_STREQ(f->GetLevelBackgroundMusic(), f->GetMainBackgroundNoMelodyMusic());
    EXPECT_STREQ(f->GetPurchaseBombTeddyImage(), "boost_bear_cotton.png");
    EXPECT_STREQ(f->GetWaterSplashParticle(), "water_splash.plist");
}

}  // namespace
