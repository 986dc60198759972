/*
 * Tests SetEditForEase, which raises the two-colour percentage by a given amount, removes a random
 * share of the listed cells of a colour, lowers the slime and snow percentages and shortens some
 * element lists. Removals draw from lrand48, so the tests that compare surviving cells seed it
 * with srand48, then either replay the same draws on a copy or compare with a fixed text. The
 * others check sizes and percentages, which do not depend on the draws. The last test follows a
 * thinned list onto a board built by SetLevel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "app/state/BallColor.h"
#include "board/Ball.h"

using Cell = RandomLevelInitializer::Cell;
using CellList = RandomLevelInitializer::CellList;

namespace {

// Fills rows of 11 from firstRow on, x being the row and y the column: with firstRow 8, entry 13
// is row 9, column 2.
CellList cells(int count, int firstRow = 0) {
    CellList list;
    for (int i = 0; i < count; ++i)
        list.push_back(Cell(static_cast<float>(firstRow + i / 11), static_cast<float>(i % 11)));
    return list;
}

RandomLevelInitializer::ValueCellList valueCells(int count) {
    RandomLevelInitializer::ValueCellList list;
    for (int i = 0; i < count; ++i) list.emplace_back(i + 1, Cell(0, static_cast<float>(i)));
    return list;
}

// what removing n entries at draw(size) does to a copy of list
CellList modelRemove(CellList list, int n) {
    // The size shrinks with each erase, so the divisor changes per draw; the empty check avoids a
    // remainder by zero and takes no further draw.
    for (int i = 0; i < n && !list.empty(); ++i) list.erase(list.begin() + lrand48() % static_cast<long>(list.size()));
    return list;
}

std::size_t sizeOf(RandomLevelInitializer& level, int color) {
    auto found = level.colorCells.find(color);
    return found != level.colorCells.end() ? found->second.size() : 0;
}

}  // namespace

class EaseThinningTest : public BoardFixture {};

TEST_F(EaseThinningTest, DropsTheTruncatedSinglePrecisionShareOfEachColour) {
    // The share is cut off, not rounded: 10% of 25 is 2.5, so 2 go and 23 stay, and 5% of 19 is
    // 0.95, so none go. At 150% the list simply empties.
    struct Case {
        int amount;
        int cells;
        std::size_t left;
    };
    // 20 x 0.35f is exactly 7 in single precision (6 in double)
    for (const Case& c : {Case{10, 25, 23}, Case{35, 20, 13}, Case{5, 19, 19}, Case{150, 10, 0}, Case{100, 12, 0}}) {
        RandomLevelInitializer level;
        // Starting at 50 lets colour 5 be thinned although few cells are listed; the test with a
        // starting value of 100 shows when it is kept.
        level.twoColorPercent = 50;
        level.colorCells[5] = cells(c.cells);
        level.SetEditForEase(c.amount);
        EXPECT_EQ(sizeOf(level, 5), c.left) << c.amount << " of " << c.cells;
    }
    RandomLevelInitializer level;
    level.twoColorPercent = 50;
    level.SetEditForEase(10);
    EXPECT_EQ(level.twoColorPercent, 60);
    EXPECT_TRUE(level.colorCells.empty());  // no list is created for a colour without cells
}

TEST_F(EaseThinningTest, DarkDiamondAndBlackHoleCellsAreThinnedAlwaysAndEmptyCellsNever) {
    RandomLevelInitializer level;
    level.twoColorPercent = 100;
    // With the percentage at 100 and only 46 cells listed in all, regular colours would be kept,
    // yet the three kinds named by the test still go.
    level.colorCells[0] = cells(20);
    level.colorCells[BallColor::Dark] = cells(10);
    level.colorCells[BallColor::Diamond] = cells(4);
    level.colorCells[BallColor::BlackHole] = cells(2);
    level.colorCells[BallColor::Avatar] = cells(10);
    level.SetEditForEase(150);
    EXPECT_EQ(sizeOf(level, 0), 20u);
    EXPECT_EQ(sizeOf(level, BallColor::Dark), 0u);
    EXPECT_EQ(sizeOf(level, BallColor::Diamond), 0u);
    EXPECT_EQ(sizeOf(level, BallColor::BlackHole), 0u);
    EXPECT_EQ(sizeOf(level, BallColor::Avatar), 10u);
}

TEST_F(EaseThinningTest, RegularColoursStayWhenManyTwoColouredBubblesAndFewListedCells) {
    // 16 x 11 grid: 0.3 of it is 52.8 cells; the cells kept empty count too
    struct Case {
        int regular;
        int empty;
        bool thinned;
    };
    // The 10 dark cells count as well: 30 + 10 = 40 stays under 52.8, while 43 + 10 and 30 + 10 +
    // 13 both reach 53.
    for (const Case& c : {Case{30, 0, false}, Case{43, 0, true}, Case{30, 13, true}}) {
        RandomLevelInitializer level;
        level.twoColorPercent = 100;
        level.colorCells[1] = cells(c.regular);
        level.colorCells[BallColor::Dark] = cells(10, 8);
        if (c.empty > 0) level.colorCells[0] = cells(c.empty, 12);
        level.SetEditForEase(50);
        EXPECT_EQ(level.twoColorPercent, 100);
        EXPECT_EQ(sizeOf(level, BallColor::Dark), 5u);
        EXPECT_EQ(sizeOf(level, 0), static_cast<std::size_t>(c.empty));
        const std::size_t regular = static_cast<std::size_t>(c.regular);
        EXPECT_EQ(sizeOf(level, 1), c.thinned ? regular - regular / 2 : regular) << c.regular << " + " << c.empty;
    }
    RandomLevelInitializer level;
    level.twoColorPercent = 70;
    level.SetEditForEase(45);
    EXPECT_EQ(level.twoColorPercent, 100);
}

TEST_F(EaseThinningTest, SlimeAndSnowPercentagesDropOnlyFromTenToOneHundred) {
    struct Case {
        int percent;
        int amount;
        int expected;
    };
    // 8 and 101 lie outside the range and stay as they are; 30 - 45 stops at 0 instead of going
    // negative.
    for (const Case& c : {Case{8, 45, 8}, Case{30, 45, 0}, Case{10, 5, 5}, Case{100, 10, 90}, Case{101, 10, 101}}) {
        RandomLevelInitializer level;
        level.slimePercent = c.percent;
        level.snowPercent = c.percent;
        level.SetEditForEase(c.amount);
        EXPECT_EQ(level.slimePercent, c.expected) << c.percent << " - " << c.amount;
        EXPECT_EQ(level.snowPercent, c.expected) << c.percent << " - " << c.amount;
    }
}

TEST_F(EaseThinningTest, ElementListsLoseOneEntryPerFullHundred) {
    struct Case {
        int amount;
        std::size_t left;
    };
    // The number removed is the amount divided by 100 without the remainder: 199 takes one, 250
    // two, and 900 asks for nine of four and leaves none.
    for (const Case& c : {Case{95, 4}, Case{100, 3}, Case{199, 3}, Case{250, 2}, Case{900, 0}}) {
        RandomLevelInitializer level;
        level.countdownCells = valueCells(4);
        level.iceCells = valueCells(4);
        level.spreadCells = valueCells(4);
        level.dollCells = valueCells(4);
        level.armorCells = valueCells(4);
        level.SetEditForEase(c.amount);
        EXPECT_EQ(level.countdownCells.size(), c.left) << c.amount;
        EXPECT_EQ(level.iceCells.size(), c.left) << c.amount;
        EXPECT_EQ(level.spreadCells.size(), c.left) << c.amount;
        EXPECT_EQ(level.dollCells.size(), 4u);
        EXPECT_EQ(level.armorCells.size(), 4u);
    }
}

TEST_F(EaseThinningTest, DrawsFollowTheFixedOrderOfTheLists) {
    RandomLevelInitializer level;
    level.twoColorPercent = 0;
    const std::vector<int> order{6, 5, 4, 1, 2, 3, BallColor::Dark, BallColor::Diamond};
    for (int i = 0; i < static_cast<int>(order.size()); ++i) level.colorCells[order[i]] = cells(10 + i, i);
    level.colorCells[BallColor::BlackHole] = cells(9, 20);
    level.countdownCells = valueCells(3);
    level.iceCells = valueCells(5);
    level.spreadCells = valueCells(2);
    const RandomLevelInitializer before = level;

    srand48(2024);
    level.SetEditForEase(130);

    // Seeding again with the same number restarts the sequence, so from here each draw in the test
    // must match one made by SetEditForEase, in order.
    srand48(2024);
    const float fraction = 130 / 100.0f;
    // Every call consumes draws from the shared sequence, so the calls must follow the method's
    // own order.
    auto expectColor = [&](int color) {
        const CellList& original = before.colorCells.at(color);
        const int n = static_cast<int>(static_cast<float>(original.size()) * fraction);
        // At 130% each colour list runs empty; the eight lists in order use 10 + 11 + ... + 17 =
        // 108 draws, which sets where the element lists' draws begin.
        EXPECT_EQ(level.colorCells.at(color), modelRemove(original, n)) << color;
    };
    for (int color : order) expectColor(color);
    // one entry from each element list, then the black holes
    for (const auto* list : {&before.countdownCells, &before.iceCells, &before.spreadCells}) {
        RandomLevelInitializer::ValueCellList model = *list;
        model.erase(model.begin() + lrand48() % static_cast<long>(model.size()));
        const auto& actual = list == &before.countdownCells ? level.countdownCells
                             : list == &before.iceCells     ? level.iceCells
                                                            : level.spreadCells;
        EXPECT_EQ(actual, model);
    }
    expectColor(BallColor::BlackHole);
}

TEST_F(EaseThinningTest, APartialThinningDrawsTheListsInTheirFixedOrder) {
    // each colour on a row of its own, every list of another size; half of
    // each list goes, so the order of the lists decides which cells stay
    RandomLevelInitializer level;
    level.twoColorPercent = 0;
    for (auto [color, size] : {std::pair<int, int>{1, 6},
                               {2, 3},
                               {3, 8},
                               {4, 4},
                               {5, 7},
                               {6, 5},
                               {BallColor::Dark, 9},
                               {BallColor::Diamond, 4},
                               {BallColor::BlackHole, 6}}) {
        // The row equals the colour, so x later proves that a cell is still in its own list.
        level.colorCells[color] = cells(size, color);
    }
    srand48(7);
    level.SetEditForEase(50);

    std::string kept;
    for (const auto& list : level.colorCells) {
        kept += std::to_string(list.first) + ":";
        for (const Cell& cell : list.second) {
            EXPECT_EQ(static_cast<int>(cell.x), list.first);
            kept += " " + std::to_string(static_cast<int>(cell.y));
        }
        kept += "\n";
    }
    // The removed half is cut off to a whole number, so the 7 cells of colour 5 lose 3 and keep 4.
    // The listing follows the map's keys, not the order of the draws.
    EXPECT_EQ(kept,
              "1: 1 3 4\n"
              "2: 0 2\n"
              "3: 3 4 5 6\n"
              "4: 0 1\n"
              "5: 0 3 4 6\n"
              "6: 2 3 4\n"
              "7: 0 2 4 5 8\n"
              "9: 2 3\n"
              "12: 0 2 4\n");
}

TEST_F(EaseThinningTest, RemoveFromVectorKeepsTheOrderAndStopsWhenEmpty) {
    RandomLevelInitializer level;
    const CellList list = cells(6);
    srand48(9);
    const CellList thinned = level.RemoveFromVector(list, 2);
    srand48(9);
    EXPECT_EQ(thinned, modelRemove(list, 2));
    EXPECT_EQ(list.size(), 6u);  // the argument is a copy
    EXPECT_TRUE(level.RemoveFromVector(list, 50).empty());
    EXPECT_EQ(level.RemoveFromVector(list, 0), list);
}

TEST_F(EaseThinningTest, ASecondCallThinsAgainAndTheBoardFillsTheDroppedCells) {
    RandomLevelInitializer level;
    level.rowCount = 2;
    level.twoColorPercent = 0;
    level.addColor(1);
    level.colorCells[6] = cells(20);
    level.SetEditForEase(50);
    EXPECT_EQ(sizeOf(level, 6), 10u);
    EXPECT_EQ(level.twoColorPercent, 50);
    // The first call raised this to 50; setting it to 0 gives the second call the same starting
    // point, and it halves 10 to 5.
    level.twoColorPercent = 0;
    level.SetEditForEase(50);
    EXPECT_EQ(sizeOf(level, 6), 5u);

    level.twoColorPercent = 0;
    testing_support::TestBoard board;
    level.SetLevel(&board);
    int placed = 0;
    for (auto& row : board.GetBubbles()) {
        for (auto& cell : row.second) placed += cell.second->GetColor() == 6 ? 1 : 0;
    }
    // Two rows of 11 give 22 bubbles. Five keep colour 6, so the 15 dropped cells were filled with
    // something else.
    EXPECT_EQ(placed, 5);
    EXPECT_EQ(board.GetBubblesCount(), 22u);
}
