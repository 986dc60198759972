/*
 * Describes levels with a RandomLevelInitializer, pours them onto a board with SetLevel and reads
 * the resulting bubbles back. Random choices come from the process-wide lrand48 generator, so a
 * test that expects exact colours or positions calls srand48 just before SetLevel, and the next
 * value drawn afterwards shows how many draws the fill used. Mind the argument order: the level's
 * cell setters take the column before the row, while GetBubbleAtIndex and addRope take the row
 * first. GetBubbleAtIndex creates the bubble when its last argument is true and returns null for
 * an empty cell when it is false.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "app/state/BallColor.h"
#include "board/ArmorBubbleManager.h"
#include "board/Ball.h"
#include "board/BallRopeManager.h"
#include "board/DollsBubbleManager.h"
#include "board/TurnBubbleManager.h"
#include "engine/scene/Node.h"

using puzzle::Ball;
using testing_support::TestBoard;

namespace {

// a level whose every cell of its rows is placed (as the first shipped level)
RandomLevelInitializer fullyPlacedLevel() {
    RandomLevelInitializer level;
    level.rowCount = 3;
    level.addColor(1);
    level.addColor(2);
    level.addColor(3);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 11; ++column) level.setColorAt(1 + (row + column) % 3, column, row);
    }
    level.setColorAt(0, 5, 1);  // stays empty although listed with colour 2 too
    level.setShielLevelAt(1, 0, 0);
    return level;
}

// a board whose doll manager keeps the numbers it is handed
class DollNumbersBoard : public TestBoard {
public:
    struct Dolls : puzzle::DollsBubbleManager {
        std::vector<std::pair<const Ball*, int>> numbered;
        void addDollbuble(Ball* ball, int number) override {
            // Recorded before forwarding, and the base class still registers the doll, so
            // GetDollsCount and IsDoll keep working on this board.
            numbered.emplace_back(ball, number);
            DollsBubbleManager::addDollbuble(ball, number);
        }
    };
    puzzle::DollsBubbleManager* GetDollsBubbleManager() override { return &dolls; }
    Dolls dolls;
};

// Gives the value that should come next if exactly that many draws were made after seeding. It
// reseeds the shared generator, so a caller must fetch its own next value before calling this.
long nextAfterSkipping(long seed, int draws) {
    srand48(seed);
    for (int i = 0; i < draws; ++i) lrand48();
    return lrand48();
}

}  // namespace

class BoardFillTest : public BoardFixture {};

// Pins the exact sequence for one seed. The two rows hold 22 cells, one of them kept empty, which
// leaves 21 bubbles. The third described row lies beyond the level's rows and shows as dots.
TEST_F(BoardFillTest, RandomFillDrawsOneColourPerCellInRowAndColumnOrder) {
    RandomLevelInitializer level;
    level.rowCount = 2;
    level.addColor(1);
    level.addColor(5);
    level.addColor(2);
    level.setColorAt(0, 3, 0);  // kept empty, no draw
    TestBoard board;
    srand48(77);
    level.SetLevel(&board);
    // no second colours: the rows would show them after a "/"
    EXPECT_EQ(board.Describe(3, 11), "215.5112112\n12125121522\n...........\n");
    EXPECT_EQ(board.GetBubblesCount(), 21u);
}

TEST_F(BoardFillTest, FullyPlacedLevelGivesTheSameBoardWhateverTheGenerator) {
    std::string first;
    for (long seed : {1L, 99L, 123456L}) {
        RandomLevelInitializer level = fullyPlacedLevel();
        TestBoard board;
        srand48(seed);
        level.SetLevel(&board);
        const std::string described = board.Describe(3, 11);
        // The first seed's board becomes the reference for the other two. The literal after the
        // loop then pins the content itself, so three equally wrong boards would not pass.
        if (first.empty()) first = described;
        EXPECT_EQ(described, first) << seed;
    }
    EXPECT_EQ(first, "12312312312\n23123.23123\n31231231231\n");
}

// The draws are counted by comparing the generator's next value with a fresh sequence. For 7
// columns and 19 rows, 133 cells at 50 percent give 66.5, so 67 attempts and 133 + 2 * 67 = 267
// draws. For 11 cells at 10 percent, 1.1 becomes 2 attempts and 15 draws.
TEST_F(BoardFillTest, AttemptsAreTheFillCountTimesThePercentRoundedUp) {
    // with a single colour only the fill and the slime attempts draw: one
    // value per filled cell, two (row, column) per attempt
    struct Case {
        int columns;
        int rows;
        int percent;
        int attempts;
    };
    for (const Case& c :
         {Case{11, 12, 50, 66}, Case{7, 19, 50, 67}, Case{11, 12, 0, 0}, Case{11, 1, 10, 2}, Case{11, 12, 100, 132}}) {
        shared()->boardColumns = c.columns;
        RandomLevelInitializer level;
        level.rowCount = c.rows;
        level.slimePercent = c.percent;
        // If second colours were attempted here, their draws would shift the sequence and the
        // comparison below would fail.
        level.twoColorPercent = 100;  // no effect with one colour
        level.addColor(4);
        TestBoard board;
        srand48(5);
        level.SetLevel(&board);
        const int filled = c.columns * c.rows;
        // Has to be read before nextAfterSkipping runs, because that call reseeds the same
        // generator.
        const long next = lrand48();
        EXPECT_EQ(next, nextAfterSkipping(5, filled + 2 * c.attempts)) << filled << " x " << c.percent;
        for (auto& row : board.GetBubbles()) {
            for (auto& cell : row.second) EXPECT_EQ(cell.second->GetSecondaryColor(), 0);
        }
    }
}

// Only one percentage is set per case, so no other step draws between the fill and the attempt. 33
// cells at 3 percent give 0.99, rounded up to one attempt, and all three steps must therefore mark
// the same cell from the same two values.
TEST_F(BoardFillTest, RandomAttemptsDrawTheRowBeforeTheColumn) {
    // 3 rows of 11 columns: 3 % of the 33 filled bubbles is one attempt,
    // which takes the two draws that follow the fill
    struct Case {
        const char* step;
        int twoColorPercent;
        int slimePercent;
        int snowPercent;
    };
    for (const Case& c : {Case{"second colour", 3, 0, 0}, Case{"slime", 0, 3, 0}, Case{"snow", 0, 0, 3}}) {
        RandomLevelInitializer level;
        level.rowCount = 3;
        level.twoColorPercent = c.twoColorPercent;
        level.slimePercent = c.slimePercent;
        level.snowPercent = c.snowPercent;
        level.addColor(1);
        level.addColor(2);
        TestBoard board;
        srand48(1);
        level.SetLevel(&board);
        // Collects each marked cell as row,column followed by a space. Comparing the whole string
        // also catches a second mark or none at all.
        std::string marked;
        for (auto& row : board.GetBubbles()) {
            for (auto& cell : row.second) {
                const Ball* ball = cell.second;
                if (ball->GetSecondaryColor() != 0 || ball->GetIsSlime() || ball->GetIsSnow()) {
                    marked += std::to_string(row.first) + "," + std::to_string(cell.first) + " ";
                }
            }
        }
        // drawn column first, the attempt would land on 2,1
        EXPECT_EQ(marked, "1,5 ") << c.step;
    }
}

// Six cells of row 1 are empty, leaving 33 - 6 = 27 bubbles, and 27 * 0.6 = 16.2 rounds up to 17.
// Taking off the six wasted attempts leaves 11 second colours: five in row 0 and six in row 2, the
// digits after each slash that are not 0.
TEST_F(BoardFillTest, WastedSecondColourAttemptsAreUsedUpWithoutFurtherDraws) {
    // 27 filled cells at 60 %: 17 attempts; with this seed two of them land
    // on cells kept empty and four on bubbles that already have a second colour
    RandomLevelInitializer level;
    level.rowCount = 3;
    level.twoColorPercent = 60;
    level.addColor(1);
    level.addColor(2);
    level.addColor(3);
    for (int column = 0; column <= 5; ++column) level.setColorAt(0, column, 1);
    TestBoard board;
    srand48(12345);
    level.SetLevel(&board);
    EXPECT_EQ(board.Describe(3, 11),
              "13223323323/32001031000\n"
              "......31231\n"
              "23221132222/31002300310\n");
    // Pins the total number of draws. Retrying a wasted attempt, or drawing a colour for it, would
    // move the generator on and change this value even if the board happened to look the same.
    EXPECT_EQ(lrand48(), 1599444026L);
}

// No seed is set here, so the checks must hold for whatever the generator yields. Two placed cells
// in row 0 are the exceptions: column 0 has no second colour listed, column 1 has 5 listed, which
// is not among the level's colours.
TEST_F(BoardFillTest, RandomSecondColoursDifferFromTheBubbleAndNeverStayOnPlacedCells) {
    RandomLevelInitializer level;
    level.rowCount = 6;
    level.twoColorPercent = 100;
    level.addColor(2);
    level.addColor(6);
    level.setColorAt(3, 0, 0);
    level.setColorAt(3, 1, 0);
    level.setSecondaryColorAt(5, 1, 0);
    TestBoard board;
    level.SetLevel(&board);

    int withSecond = 0;
    for (auto& row : board.GetBubbles()) {
        for (auto& cell : row.second) {
            const Ball* ball = cell.second;
            if (ball->GetSecondaryColor() == 0) continue;
            ++withSecond;
            // The placed cells are checked on their own below. Column 1 would fail the test for 2
            // or 6, because its listed second colour is 5.
            if (ball->GetRow() == 0 && ball->GetColumn() <= 1) continue;
            EXPECT_NE(ball->GetSecondaryColor(), ball->GetColor());
            EXPECT_TRUE(ball->GetSecondaryColor() == 2 || ball->GetSecondaryColor() == 6);
        }
    }
    // 66 cells at 100 percent mean 66 attempts, but several can hit the same bubble, so only a
    // loose lower bound is certain enough to assert.
    EXPECT_GT(withSecond, 10);
    EXPECT_EQ(board.GetBubbleAtIndex(0, 0, false)->GetColor(), 3);
    EXPECT_EQ(board.GetBubbleAtIndex(0, 0, false)->GetSecondaryColor(), 0);
    // only a listed second colour survives on a placed cell
    EXPECT_EQ(board.GetBubbleAtIndex(0, 1, false)->GetSecondaryColor(), 5);
}

// The list has two entries but a single distinct colour. Drawing until the second colour differs
// from the bubble's 3 would never end, so the fill has to notice that no other colour exists and
// leave the second colour at 0.
TEST_F(BoardFillTest, ARepeatedColourListCannotHangTheSecondColourDraws) {
    RandomLevelInitializer level;
    level.rowCount = 2;
    level.twoColorPercent = 100;
    level.addColor(3);
    level.addColor(3);
    TestBoard board;
    level.SetLevel(&board);
    for (auto& row : board.GetBubbles()) {
        for (auto& cell : row.second) EXPECT_EQ(cell.second->GetSecondaryColor(), 0);
    }
}

// Without colours, even the cell placed with colour 3 gets no bubble, and its ice and shield
// entries have nothing to act on. The shield entry would otherwise have made a doll, hence the
// count of 0 at the end.
TEST_F(BoardFillTest, EmptyColourListCreatesOnlyTheListedClouds) {
    RandomLevelInitializer level;
    level.rowCount = 5;
    level.setColorAt(3, 2, 1);
    level.setIceLevelAt(1, 2, 1);
    level.setShielLevelAt(1, 2, 1);
    level.setTransparentAt(4, 2);
    TestBoard board;
    level.SetLevel(&board);
    EXPECT_EQ(board.GetBubblesCount(), 1u);
    Ball* cloud = board.GetBubbleAtIndex(2, 4, false);
    ASSERT_NE(cloud, nullptr);
    EXPECT_TRUE(cloud->GetIsCloud());
    EXPECT_EQ(cloud->GetColor(), BallColor::Cloud);
    EXPECT_TRUE(board.IsInList(puzzle::BoardProtocol::CloudList, cloud));
    EXPECT_EQ(board.GetDollsBubbleManager()->GetDollsCount(), 0u);
}

TEST_F(BoardFillTest, CellsThatStayEmptyOrLieOutsideTheRowsGetNoBubble) {
    RandomLevelInitializer level;
    level.rowCount = 2;
    level.addColor(1);
    level.setColorAt(0, 4, 1);
    level.setColorAt(3, 4, 1);      // listed empty as well: stays empty
    level.setColorAt(5, 0, 2);      // row 2 is beyond the rows
    level.setColorAt(5, 12, 0);     // beyond the columns
    level.setTransparentAt(4, 1);   // a cloud on an empty cell is still made
    level.setTransparentAt(11, 0);  // but never outside the grid
    TestBoard board;
    level.SetLevel(&board);
    EXPECT_EQ(board.GetBubbleAtIndex(2, 0, false), nullptr);
    EXPECT_EQ(board.GetBubbleAtIndex(0, 12, false), nullptr);
    EXPECT_EQ(board.GetBubbleAtIndex(0, 11, false), nullptr);
    Ball* cloud = board.GetBubbleAtIndex(1, 4, false);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->GetColor(), BallColor::Cloud);
    // 22 cells minus the empty one give 21 filled bubbles, and the cloud made on that empty cell
    // brings the count back to 22.
    EXPECT_EQ(board.GetBubblesCount(), 22u);
}

TEST_F(BoardFillTest, CellsListedEmptyStayEmptyInAnyListOrder) {
    RandomLevelInitializer level;
    level.rowCount = 2;
    level.addColor(1);
    level.addColor(2);
    // out of order, twice, and outside the rows and columns
    for (auto cell : {std::make_pair(1, 7), std::make_pair(0, 9), std::make_pair(-1, 3), std::make_pair(1, 0),
                      std::make_pair(0, 2), std::make_pair(0, 2), std::make_pair(0, 40), std::make_pair(5, 5)}) {
        // The pairs hold row then column, so they are swapped for the setter.
        level.setColorAt(0, cell.second, cell.first);
    }
    TestBoard board;
    srand48(8);
    level.SetLevel(&board);
    for (auto cell : {std::make_pair(0, 2), std::make_pair(0, 9), std::make_pair(1, 0), std::make_pair(1, 7)}) {
        EXPECT_EQ(board.GetBubbleAtIndex(cell.first, cell.second, false), nullptr) << cell.first << "," << cell.second;
    }
    // Four distinct cells inside the grid are listed, so 22 - 4 = 18 remain. Counting the repeated
    // 0,2 twice, or counting the entries outside the grid, would give a smaller number.
    EXPECT_EQ(board.GetBubblesCount(), 18u);
    // one draw per filled cell, none for the empty ones
    const long next = lrand48();
    EXPECT_EQ(next, nextAfterSkipping(8, 18));
}

// Group 1 covers row 0 and one cell of row 2, group 2 covers row 3. The level outlives the loop,
// so the colours it stored in groupColors during the first fill are reused by later ones despite
// their different seeds. The two groups may draw the same colour, so they are not compared with
// each other.
TEST_F(BoardFillTest, ColourGroupsShareTheirFirstColourAcrossFills) {
    RandomLevelInitializer level;
    level.rowCount = 4;
    for (int color = 1; color <= 6; ++color) level.addColor(color);
    for (int column = 0; column < 11; ++column) {
        level.setRandomColorGroupAt(1, column, 0);
        level.setRandomColorGroupAt(2, column, 3);
    }
    level.setRandomColorGroupAt(1, 5, 2);

    int firstGroup1 = 0;
    int firstGroup2 = 0;
    for (long seed : {3L, 4L, 5L}) {
        TestBoard board;
        srand48(seed);
        level.SetLevel(&board);
        const int group1 = board.GetBubbleAtIndex(0, 0, false)->GetColor();
        const int group2 = board.GetBubbleAtIndex(3, 0, false)->GetColor();
        for (int column = 0; column < 11; ++column) {
            EXPECT_EQ(board.GetBubbleAtIndex(0, column, false)->GetColor(), group1);
            EXPECT_EQ(board.GetBubbleAtIndex(3, column, false)->GetColor(), group2);
        }
        EXPECT_EQ(board.GetBubbleAtIndex(2, 5, false)->GetColor(), group1);
        // Zero can stand for "not set yet" because the level's colours run from 1 to 6.
        if (firstGroup1 == 0) {
            firstGroup1 = group1;
            firstGroup2 = group2;
        }
        EXPECT_EQ(group1, firstGroup1);
        EXPECT_EQ(group2, firstGroup2);
    }
    EXPECT_EQ(level.groupColors.size(), 2u);
}

// Cells with a shield level become dolls as well as those listed with setDollbubbleAt. The cell in
// row 0 is also given ice, slime and candy, all of which must be gone once it is a doll, while its
// colour 2 stays.
TEST_F(BoardFillTest, DollsLoseWrapsAndMarksAndSkipCellsWithoutBubbles) {
    RandomLevelInitializer level;
    level.rowCount = 3;
    level.addColor(2);
    level.setIceLevelAt(1, 1, 0);
    level.setSlimeAt(1, 0);
    level.setCandyAt(1, 0);
    level.setShielLevelAt(1, 1, 0);
    level.setShielLevelAt(1, 1, 7);  // no bubble there
    level.setDollbubbleAt(9, 2, 2);
    DollNumbersBoard board;
    // a doll from an earlier fill is forgotten
    Ball* stale = board.GetBubbleAtIndex(1, 1, true);
    board.GetDollsBubbleManager()->addDollbuble(stale, 1);
    // Drops the record of the doll added by hand, so that only numbers given out by the fill are
    // compared.
    board.dolls.numbered.clear();
    level.SetLevel(&board);

    puzzle::DollsBubbleManager* dolls = board.GetDollsBubbleManager();
    EXPECT_EQ(dolls->GetDollsCount(), 2u);
    Ball* wrapped = board.GetBubbleAtIndex(0, 1, false);
    EXPECT_TRUE(dolls->IsDoll(wrapped));
    EXPECT_TRUE(dolls->IsDoll(board.GetBubbleAtIndex(2, 2, false)));
    // the entry without a bubble takes no number
    const std::vector<std::pair<const Ball*, int>> numbered{{wrapped, 1}, {board.GetBubbleAtIndex(2, 2, false), 2}};
    // The numbers count the dolls actually made. The one from setDollbubbleAt gets 2, neither 3
    // for the skipped entry nor the 9 passed to the setter.
    EXPECT_EQ(board.dolls.numbered, numbered);
    EXPECT_FALSE(dolls->IsDoll(stale));
    EXPECT_EQ(wrapped->GetIceLevel(), 0);
    EXPECT_FALSE(wrapped->GetIsSlime());
    EXPECT_FALSE(wrapped->GetIsCandy());
    EXPECT_FALSE(board.IsInList(puzzle::BoardProtocol::IceList, wrapped));
    EXPECT_EQ(wrapped->GetColor(), 2);
}

// The diamond refuses its ice, while the multicolour and the ordinary bubble keep levels 2 and 1.
// The refused bubble must stay out of the ice list too, which is why that list holds two entries
// rather than three.
TEST_F(BoardFillTest, WrapsNeedAColourFromOneToEight) {
    RandomLevelInitializer level;
    level.rowCount = 1;
    level.addColor(1);
    level.setColorAt(BallColor::Diamond, 0, 0);
    level.setColorAt(BallColor::MultiColor, 1, 0);
    level.setIceLevelAt(1, 0, 0);
    level.setIceLevelAt(2, 1, 0);
    level.setIceLevelAt(1, 2, 0);
    TestBoard board;
    level.SetLevel(&board);
    EXPECT_EQ(board.GetBubbleAtIndex(0, 0, false)->GetIceLevel(), 0);
    EXPECT_EQ(board.GetBubbleAtIndex(0, 1, false)->GetIceLevel(), 2);
    EXPECT_EQ(board.GetBubbleAtIndex(0, 2, false)->GetIceLevel(), 1);
    EXPECT_EQ(board.GetList(puzzle::BoardProtocol::IceList).size(), 2u);
}

// The two-argument setShieldAt gives armour 2, the other form takes the level as its first
// argument. Both armoured bubbles go from 3 to 4, so the extra turn is added once and not once per
// armour level. The plain one stays at 3.
TEST_F(BoardFillTest, CountdownsCountOneMoreOnArmouredBubbles) {
    RandomLevelInitializer level;
    level.rowCount = 1;
    level.addColor(1);
    level.setShieldAt(0, 0);
    level.setTurnBaseAt(3, 0, 0);
    level.setTurnBaseAt(3, 1, 0);
    level.setShieldAt(1, 2, 0);
    level.setTurnBaseAt(3, 2, 0);
    TestBoard board;
    level.SetLevel(&board);
    puzzle::TurnBubbleManager* turns = board.GetTurnBubbleManager();
    EXPECT_EQ(turns->GetCount(board.GetBubbleAtIndex(0, 0, false)), 4);
    EXPECT_EQ(turns->GetCount(board.GetBubbleAtIndex(0, 1, false)), 3);
    EXPECT_EQ(turns->GetCount(board.GetBubbleAtIndex(0, 2, false)), 4);
    EXPECT_EQ(board.GetArmorBubbleManager()->GetArmor(board.GetBubbleAtIndex(0, 0, false)), 2);
    ASSERT_NE(turns->GetLabel(board.GetBubbleAtIndex(0, 0, false)), nullptr);
    // The label must show the raised count, not the 3 that was listed.
    EXPECT_EQ(turns->GetLabel(board.GetBubbleAtIndex(0, 0, false))->getName(), "4");
}

// The first cell collects a second colour, slime and spreading ice before it is also listed as
// bomb and randomizer. Both special flags survive together, everything else is stripped. A random
// second colour may land there as well, and it has to be gone in the end too.
TEST_F(BoardFillTest, BombsAndRandomizersEndAsPlainDiamonds) {
    RandomLevelInitializer level;
    level.rowCount = 1;
    level.addColor(1);
    level.addColor(2);
    level.twoColorPercent = 100;
    level.setSecondaryColorAt(2, 0, 0);
    level.setSlimeAt(0, 0);
    level.setSpreadingIceAt(0, 0);
    level.setBombAt(0, 0);
    level.setRandomizerAt(0, 0);
    level.setColoringBombAt(1, 0);
    TestBoard board;
    level.SetLevel(&board);
    Ball* both = board.GetBubbleAtIndex(0, 0, false);
    EXPECT_EQ(both->GetColor(), BallColor::Diamond);
    EXPECT_TRUE(both->GetIsMiniBomb());
    EXPECT_TRUE(both->GetIsColorRandomizer());
    EXPECT_FALSE(both->GetIsSlime());
    EXPECT_FALSE(both->GetIsSnow());
    EXPECT_EQ(both->GetSecondaryColor(), 0);
    Ball* coloring = board.GetBubbleAtIndex(0, 1, false);
    EXPECT_EQ(coloring->GetColor(), BallColor::Diamond);
    EXPECT_TRUE(board.IsInList(puzzle::BoardProtocol::ColoringBombList, coloring));
}

// Row 0 has ice level 2 and row 1 is dark, so only row 2 can take slime. 300 percent of 33 bubbles
// asks for 99 attempts, enough to make it very unlikely that five or fewer of the eleven
// candidates are hit without a fixed seed.
TEST_F(BoardFillTest, RandomSlimeAvoidsHardWrapsAndSpecialColours) {
    RandomLevelInitializer level;
    level.rowCount = 3;
    level.slimePercent = 300;
    level.snowPercent = 0;
    level.addColor(4);
    for (int column = 0; column < 11; ++column) {
        level.setIceLevelAt(2, column, 0);
        level.setColorAt(BallColor::Dark, column, 1);
    }
    TestBoard board;
    level.SetLevel(&board);
    int slimed = 0;
    for (auto& row : board.GetBubbles()) {
        for (auto& cell : row.second) {
            if (!cell.second->GetIsSlime()) continue;
            ++slimed;
            EXPECT_EQ(cell.second->GetRow(), 2);
        }
    }
    EXPECT_GT(slimed, 5);
}

// Uses one column per feature so that the effects don't mix, except in column 5, where a turret is
// combined with ice, slime, candy and a second colour. Some flags are read under another name:
// spreading ice through GetIsSnow, wings through GetIsGravity.
TEST_F(BoardFillTest, SpecialListsReachTheirBubbles) {
    RandomLevelInitializer level;
    level.rowCount = 2;
    level.addColor(1);
    level.setColorAt(BallColor::Avatar, 0, 0);
    level.setAvatarAt("friend_7.png", 0, 0);
    level.setAvatarAt("ignored.png", 1, 0);
    level.setSpreadingSeed(1, 1, 0);
    level.setSpreadingIceAt(2, 0);
    level.setWingedAt(3, 0);
    level.setHintAt(4, 0);
    level.setTurretAt(2, 5, 0);
    level.setIceLevelAt(1, 5, 0);
    level.setSlimeAt(5, 0);
    level.setCandyAt(5, 0);
    level.setSecondaryColorAt(3, 5, 0);
    level.setShieldAt(1, 6, 0);
    level.setShieldAt(7, 0);
    level.setColorAt(BallColor::Dark, 7, 0);  // armour needs a regular colour
    TestBoard board;
    level.SetLevel(&board);

    EXPECT_EQ(board.GetBubbleAtIndex(0, 0, false)->GetAvatarFrameName(), "friend_7.png");
    // This bubble has an ordinary colour, so the avatar frame listed for it is dropped. Only the
    // one coloured as an avatar keeps its frame.
    EXPECT_EQ(board.GetBubbleAtIndex(0, 1, false)->GetAvatarFrameName(), "");
    EXPECT_EQ(board.GetBubbleAtIndex(0, 1, false)->GetSpreadingType(), 1);
    EXPECT_TRUE(board.GetBubbleAtIndex(0, 2, false)->GetIsSnow());
    EXPECT_TRUE(board.GetBubbleAtIndex(0, 3, false)->GetIsGravity());
    EXPECT_TRUE(board.IsInList(puzzle::BoardProtocol::GravityList, board.GetBubbleAtIndex(0, 3, false)));
    EXPECT_TRUE(board.GetBubbleAtIndex(0, 4, false)->GetIsHint());
    Ball* turret = board.GetBubbleAtIndex(0, 5, false);
    // The radius is kept, while the wraps and the second colour listed for the same cell must all
    // be cleared.
    EXPECT_EQ(turret->GetTurretRadius(), 2);
    EXPECT_EQ(turret->GetIceLevel(), 0);
    EXPECT_FALSE(turret->GetIsSlime());
    EXPECT_FALSE(turret->GetIsCandy());
    EXPECT_EQ(turret->GetSecondaryColor(), 0);
    EXPECT_TRUE(board.IsInList(puzzle::BoardProtocol::TurretList, turret));
    EXPECT_EQ(board.GetArmorBubbleManager()->GetArmor(board.GetBubbleAtIndex(0, 6, false)), 1);
    EXPECT_EQ(board.GetArmorBubbleManager()->GetArmor(board.GetBubbleAtIndex(0, 7, false)), 0);
    // The refused armour on the dark bubble must leave no entry behind, not even one with level 0
    // that would raise this count.
    EXPECT_EQ(board.GetArmorBubbleManager()->GetArmorBubblesCount(), 1u);
}

// Ropes are given as row, column, row, column. Both start at the same bubble, but the second ends
// where no bubble exists and must be skipped as a whole.
TEST_F(BoardFillTest, RopesTieListedBubblesAndSkipMissingEnds) {
    RandomLevelInitializer level;
    level.rowCount = 2;
    level.addColor(1);
    level.addRope(0, 1, 1, 3);
    level.addRope(0, 1, 5, 5);  // no bubble in row 5
    TestBoard board(true);
    level.SetLevel(&board);
    puzzle::BallRopeManager* ropes = board.GetRopeManager();
    ASSERT_EQ(ropes->GetRopes().size(), 1u);
    // A rope tied at one end only would show up here as a second entry, since this bubble is named
    // in both.
    EXPECT_EQ(ropes->GetRopesForBall(board.GetBubbleAtIndex(0, 1, false)).size(), 1u);
    EXPECT_EQ(ropes->GetRopesForBall(board.GetBubbleAtIndex(1, 3, false)).size(), 1u);
}

// Recounts the board by hand and compares it with the board's own numbers. A bubble with two
// colours counts once for each of them. The visible end row is set to match the three filled rows.
TEST_F(BoardFillTest, ColourStatisticsFollowTheFill) {
    shared()->visibleEndRow = 3;
    RandomLevelInitializer level;
    level.rowCount = 3;
    level.twoColorPercent = 60;
    level.addColor(1);
    level.addColor(2);
    level.addColor(3);
    level.setColorAt(5, 0, 0);
    TestBoard board;
    level.SetLevel(&board);
    std::map<int, int> counted;
    for (auto& row : board.GetBubbles()) {
        for (auto& cell : row.second) {
            ++counted[cell.second->GetColor()];
            if (cell.second->GetSecondaryColor() != 0) ++counted[cell.second->GetSecondaryColor()];
        }
    }
    // Colours 4 and 6 appear nowhere in the level, and reading them from the map yields 0, so this
    // also checks that the board reports none of them.
    for (int color = 1; color <= 6; ++color) EXPECT_EQ(board.GetColorCount(color), counted[color]) << color;
    // Counting again must start from zero. Adding to the numbers left by the fill would double
    // them.
    board.InitColorStatistics();
    for (int color = 1; color <= 6; ++color) EXPECT_EQ(board.GetColorCount(color), counted[color]) << color;
}

// The bubble sits in row 4, outside the single row being filled, so the fill doesn't place
// anything on it. It must remain the same object with colour and slime reset, yet its ice level of
// 1 is carried over.
TEST_F(BoardFillTest, RefillingAnUsedBoardClearsColoursButKeepsItsBubbles) {
    RandomLevelInitializer level;
    level.rowCount = 1;
    level.addColor(2);
    TestBoard board;
    Ball* below = board.GetBubbleAtIndex(4, 4, true);
    below->SetColor(5);
    below->SetIsSlime(true);
    below->SetIceLevel(1);
    level.SetLevel(&board);
    EXPECT_EQ(board.GetBubbleAtIndex(4, 4, false), below);
    EXPECT_EQ(below->GetColor(), 0);
    EXPECT_FALSE(below->GetIsSlime());
    EXPECT_EQ(below->GetIceLevel(), 1);
}
