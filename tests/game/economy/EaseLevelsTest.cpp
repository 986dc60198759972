#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "EconomyTest.h"
#include "app/EaseLevels.h"
#include "board/Ball.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrameCache.h"
#include "support/SpriteFrames.h"
#include "support/TestBoard.h"

using puzzle::Ball;
using puzzle::EaseLevels;

namespace {

const double kNow = 1700000000.0;

class EaseLevelsTest : public EconomyTest {
protected:
    static void storeLevel(int level, int ease, int losses, double lastPlayed) {
        store()->setIntegerForKey("ease_lvl_" + std::to_string(level), ease);
        store()->setIntegerForKey("lose_count_lvl_" + std::to_string(level), losses);
        store()->setDoubleForKey("last_played_lvl_" + std::to_string(level), lastPlayed);
    }
    static int ease(int level) { return store()->getIntegerForKey("ease_lvl_" + std::to_string(level), -99); }
    static int losses(int level) { return store()->getIntegerForKey("lose_count_lvl_" + std::to_string(level), -99); }
    static double lastPlayed(int level) {
        return store()->getDoubleForKey("last_played_lvl_" + std::to_string(level), -99.0);
    }

    // rows of colour codes, '.' for no bubble
    void fill(const std::vector<std::string>& rows) {
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) {
                const char code = rows[row][column];
                if (code == '.') continue;
                board.GetBubbleAtIndex(row, column, true)->SetColor(code >= 'a' ? code - 'a' + 10 : code - '0');
            }
        }
    }
    std::string describe(int rows) const { return board.Describe(rows, 11); }

    // the first seed from 1 on whose draws satisfy accept; the generator is
    // left seeded with it
    static long seedWhere(const std::function<bool(const std::vector<long>&)>& accept, int draws) {
        for (long seed = 1;; ++seed) {
            srand48(seed);
            std::vector<long> values;
            for (int i = 0; i < draws; ++i) values.push_back(lrand48());
            if (accept(values)) {
                srand48(seed);
                return seed;
            }
        }
    }
    // the value that follows `used` draws of seed
    static long drawAfter(long seed, int used) {
        srand48(seed);
        for (int i = 0; i < used; ++i) lrand48();
        return lrand48();
    }

    // the generator, seeded with seed, has given exactly `used` values
    static void expectDrawsUsed(long seed, int used) {
        const long next = lrand48();
        EXPECT_EQ(next, drawAfter(seed, used)) << used << " draws expected";
    }

    testing_support::TestBoard board;
};

}  // namespace

TEST_F(EaseLevelsTest, TheScaleIsOnlyOneWhileSwitchedOnWithAnEvenCount) {
    struct Case {
        int ease;
        int losses;
        int scale;
    };
    for (const Case& c :
         {Case{1, 0, 1}, Case{1, 6, 1}, Case{1, 7, 0}, Case{2, 6, 0}, Case{0, 8, 0}, Case{-1, 6, 0}, Case{1, -2, 1}}) {
        storeLevel(12, c.ease, c.losses, kNow);
        EXPECT_EQ(EaseLevels::getInstance()->GetLevelEaseScale(12), c.scale) << c.ease << "/" << c.losses;
    }
    EXPECT_EQ(EaseLevels::getInstance()->GetLevelEaseScale(13), 0);
}

TEST_F(EaseLevelsTest, ResultsAreStoredAndFlushed) {
    engine::UserDefault::setStorePath(tempDir() + "/store.sqlite");
    recordAnalytics();
    EaseLevels* easing = EaseLevels::getInstance();
    storeLevel(12, 1, 6, kNow - 500);
    easing->OnLoseLevel(12, static_cast<puzzle::EOnGameEndReason>(0));  // scale 1: stays on
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(ease(12), 1);
    EXPECT_EQ(losses(12), 7);
    EXPECT_DOUBLE_EQ(lastPlayed(12), kNow);

    easing->OnLoseLevel(12, static_cast<puzzle::EOnGameEndReason>(1));  // scale 0: goes off
    EXPECT_EQ(ease(12), 0);
    EXPECT_EQ(losses(12), 8);
    EXPECT_EQ(events, (std::vector<TrackedEvent>{{"levels", "play_12", "lose", 7}, {"levels", "play_12", "lose", 8}}));

    easing->OnWinLevel(12);
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(ease(12), 0);
    EXPECT_EQ(losses(12), 0);
    EXPECT_DOUBLE_EQ(lastPlayed(12), kNow);
}

TEST_F(EaseLevelsTest, TheSwitchTurnsOnAfterSixLossesAndTwoIdleHours) {
    struct Case {
        int ease;
        int losses;
        double lastPlayed;
        int easeAfter;
    };
    for (const Case& c : {Case{0, 6, kNow - 7200, 1}, Case{0, 5, kNow - 9000, 0}, Case{0, 6, kNow - 7199, 0},
                          Case{0, 9, kNow + 8000, 0},  // clock set back
                          Case{1, 7, kNow - 7200, 1},  // on with an odd count: renewed
                          Case{1, 8, kNow - 7200, 1}}) {
        storeLevel(30, c.ease, c.losses, c.lastPlayed);
        EaseLevels::getInstance()->UpdateEasierLevel(30);
        EXPECT_EQ(ease(30), c.easeAfter) << c.ease << "/" << c.losses << "/" << c.lastPlayed;
        EXPECT_EQ(losses(30), c.losses);
        const bool renewed = c.easeAfter == 1 && !(c.ease == 1 && c.losses % 2 == 0);
        EXPECT_DOUBLE_EQ(lastPlayed(30), renewed ? kNow : c.lastPlayed);
    }
    // nothing stored: nothing read as old, nothing written
    EaseLevels::getInstance()->UpdateEasierLevel(31);
    EXPECT_FALSE(store()->hasKey("ease_lvl_31"));
    EXPECT_FALSE(store()->hasKey("last_played_lvl_31"));
}

TEST_F(EaseLevelsTest, WithoutTheSwitchTheBoardIsLeftAndNothingIsDrawn) {
    fill({"1212", "3434"});
    const std::string before = describe(2);
    for (int lossesStored : {-1, 7}) {  // -1: nothing stored; 7: on but odd
        if (lossesStored >= 0) storeLevel(3, 1, lossesStored, kNow);
        srand48(99);
        EaseLevels::getInstance()->MakeEasier(&board, 3);
        expectDrawsUsed(99, 0);
        EXPECT_EQ(describe(2), before);
    }
    EXPECT_FALSE(store()->hasKey("ease_lvl_4"));
}

TEST_F(EaseLevelsTest, AnEmptyFirstRowStopsTheWalk) {
    storeLevel(3, 1, 6, kNow);
    board.GetBubbleAtIndex(0, 0, true);  // a cell without a colour
    board.GetBubbleAtIndex(0, 1, true);
    fill({"", "1212"});
    srand48(7);
    EaseLevels::getInstance()->MakeEasier(&board, 3);
    expectDrawsUsed(7, 0);
    EXPECT_EQ(describe(2), "00.........\n1212.......\n");
}

TEST_F(EaseLevelsTest, RowsBelowAnEmptyRowAreNotVisited) {
    storeLevel(3, 1, 6, kNow);
    fill({"7177", "", "12"});
    board.GetBubbleAtIndex(1, 3, true);
    // one draw, for the only regular bubble above the empty row
    const long seed = seedWhere([](const std::vector<long>& v) { return v[0] % 30 != 0; }, 1);
    EaseLevels::getInstance()->MakeEasier(&board, 3);
    expectDrawsUsed(seed, 1);
}

TEST_F(EaseLevelsTest, SpecialNeighboursAreNeitherDrawnForNorChanged) {
    storeLevel(3, 1, 6, kNow);
    // centre (0,1) colour 2; around it dark, multicolour, diamond and a
    // same-coloured bubble; a cloud further on is no centre
    fill({"728d", "92"});
    const std::string before = describe(2);
    // the centre (0,1) is picked; the next draw is that of (1,1), not picked
    const long seed = seedWhere([](const std::vector<long>& v) { return v[0] % 30 == 0 && v[1] % 30 != 0; }, 2);
    EaseLevels::getInstance()->MakeEasier(&board, 3);
    expectDrawsUsed(seed, 2);
    EXPECT_EQ(describe(2), before);
}

TEST_F(EaseLevelsTest, OnlyADrawOfZeroPicksACentre) {
    storeLevel(3, 1, 6, kNow);
    struct Case {
        long centreDraw;  // of (0,0), modulo 30
        const char* after;
    };
    for (const Case& c : {Case{0, "11.........\n"}, Case{1, "12.........\n"}}) {
        board.RemoveAllBubbles();
        fill({"12"});
        // the next draw would recolour a neighbour but picks no centre
        seedWhere(
            [&c](const std::vector<long>& v) { return v[0] % 30 == c.centreDraw && v[1] % 3 != 2 && v[1] % 30 != 0; },
            2);
        EaseLevels::getInstance()->MakeEasier(&board, 3);
        EXPECT_EQ(describe(1), c.after) << "draw " << c.centreDraw;
    }
}

TEST_F(EaseLevelsTest, PickedCentresRecolourNeighboursTwoTimesInThree) {
    storeLevel(3, 1, 6, kNow);
    {
        // (0,0) is picked and (0,1) takes its colour; (0,1) then is a centre
        // of colour 1 whose only neighbour already matches: three draws
        fill({"12"});
        testing_support::addSpriteFrame("bubble_1.png", 76, 76);
        testing_support::addSpriteFrame("bubble_2.png", 76, 76);
        Ball* recoloured = board.GetBubbleAtIndex(0, 1, false);
        recoloured->updateSprite();
        const long seed = seedWhere([](const std::vector<long>& v) { return v[0] % 30 == 0 && v[1] % 3 != 2; }, 2);
        EaseLevels::getInstance()->MakeEasier(&board, 3);
        EXPECT_EQ(describe(1), "11.........\n");
        expectDrawsUsed(seed, 3);
        // and shows its new colour
        EXPECT_EQ(recoloured->GetSprite()->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bubble_1.png"));
    }
    board.RemoveAllBubbles();
    {
        // picked, but the third of the odds keeps the neighbour's colour
        fill({"12"});
        const long seed =
            seedWhere([](const std::vector<long>& v) { return v[0] % 30 == 0 && v[1] % 3 == 2 && v[2] % 30 != 0; }, 3);
        EaseLevels::getInstance()->MakeEasier(&board, 3);
        EXPECT_EQ(describe(1), "12.........\n");
        expectDrawsUsed(seed, 3);
    }
    board.RemoveAllBubbles();
    {
        // an odd row's neighbours: (1,0) picked recolours (1,1), (0,0), (0,1), (2,0) and (2,1)
        fill({"34", "15", "62"});
        const long seed = seedWhere(
            [](const std::vector<long>& v) {
                // (0,0), (0,1) not picked; (1,0) picked; five neighbours all recoloured
                return v[0] % 30 != 0 && v[1] % 30 != 0 && v[2] % 30 == 0 && v[3] % 3 != 2 && v[4] % 3 != 2 &&
                       v[5] % 3 != 2 && v[6] % 3 != 2 && v[7] % 3 != 2;
            },
            8);
        (void)seed;
        EaseLevels::getInstance()->MakeEasier(&board, 3);
        EXPECT_EQ(describe(3), "11.........\n11.........\n11.........\n");
    }
}
