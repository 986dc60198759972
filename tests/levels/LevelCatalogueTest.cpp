/*
 * Builds levels through LevelCase and compares them with three sources: a grid written out by hand
 * for level 1, the records that loadLevelData reads, and fixed totals for ranges of levels.
 * levelData() keeps the records for later tests of the same process, while build() asks for a new
 * object on each call. Placed cells are compared as (row, column) pairs grouped by colour code,
 * and the order inside a group counts. Rows and columns start at 0.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "levelmodel/LevelCase.h"
#include "levelmodel/RandomLevelInitializer.h"
#include "support/LevelData.h"

namespace {

using testing_support::LevelRecord;

// Loads the records on first use and keeps them for later calls. loaded turns true only on
// success, so after a failure the next caller tries again and reports the error in its own test.
// EXPECT does not stop the test, so a caller may then get a map that is only partly filled.
const std::map<int, LevelRecord>& levelData() {
    static std::map<int, LevelRecord> records;
    static bool loaded = false;
    if (!loaded) {
        std::string error;
        loaded = testing_support::loadLevelData(records, error);
        EXPECT_TRUE(loaded) << error;
    }
    return records;
}

// GetLevelByIndex hands over a raw pointer that the caller must delete. An object of another type
// is deleted here and reported as null, so a null result means either no such level or a level of
// the wrong type.
std::unique_ptr<RandomLevelInitializer> build(int number) {
    LevelInitializer* level = LevelCase::getInstance()->GetLevelByIndex(number, 0);
    auto* random = dynamic_cast<RandomLevelInitializer*>(level);
    if (level != nullptr && random == nullptr) delete level;
    return std::unique_ptr<RandomLevelInitializer>(random);
}

// The axes are crossed: x holds the row and y the column. Reading cells through these two helpers
// keeps the pairs in the tests the right way round.
int row(const RandomLevelInitializer::Cell& cell) { return static_cast<int>(cell.x); }
int column(const RandomLevelInitializer::Cell& cell) { return static_cast<int>(cell.y); }

TEST(LevelCatalogue, BuildsAFreshObjectPerCallAndNothingOutsideTheRange) {
    EXPECT_EQ(LevelCase::getInstance()->GetGreatestLevel(), 1000);
    EXPECT_EQ(LevelCase::getInstance(), LevelCase::getInstance());
    for (int outside : {0, -1, 1001}) EXPECT_EQ(LevelCase::getInstance()->GetLevelByIndex(outside, 0), nullptr);
    auto first = build(1);
    auto second = build(1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->colorCells, second->colorCells);
    first->colorCells.clear();  // changing one leaves the other alone
    EXPECT_FALSE(second->colorCells.empty());
    auto other = std::unique_ptr<LevelInitializer>(LevelCase::getInstance()->GetLevelByIndex(1, 7));
    EXPECT_NE(other, nullptr);  // the test group is not read
}

// Level 1 as its definition gives it, written out here rather than read from
// the level data, so that a change to the data shows.
TEST(LevelCatalogue, LevelOneIsItsDefinition) {
    // '.' an empty cell, a digit the colour placed there; every cell is listed
    const char* const grid[] = {
        "..224.522..", "..214512...", ".2215.4122.", "551.54.155.", ".51.5.4.15.", "522.54.225.",
        ".5244.5525.", "124.45.521.", ".12.5.4.21.", "144.54.551.", ".145514451.", "2221111222.",
    };
    auto level = build(1);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->rowCount, 12);
    EXPECT_EQ(level->GetScorePerPop(), 10);
    EXPECT_EQ(level->GetScorePerFall(), 30);
    EXPECT_EQ(level->limitKind, LimitKind::Moves);
    EXPECT_EQ(level->goalKind, GoalKind::DropDolls);
    EXPECT_EQ(level->timeLimit, 0);
    EXPECT_EQ(level->moveLimit, 30);
    EXPECT_EQ(level->GetReachScore(), 0);
    EXPECT_EQ(level->targetColor, 0);
    EXPECT_EQ(level->twoColorPercent, 0);
    EXPECT_EQ(level->GetStar1Score(), 3000);
    EXPECT_EQ(level->GetStar2Score(), 4000);
    EXPECT_EQ(level->GetStar3Score(), 5000);
    EXPECT_EQ(level->colorList, std::vector<int>({0, 4, 1, 3}));  // colours 1, 5, 2, 4

    std::vector<std::pair<int, int>> dolls;  // (column, row) in call order
    // The doll at (6, 8) stands at column 6 of row 8, where the grid has colour 4. Each doll entry
    // carries the number 2 beside its cell.
    for (const auto& doll : level->dollCells) {
        EXPECT_EQ(doll.first, 2);
        dolls.push_back({column(doll.second), row(doll.second)});
    }
    EXPECT_EQ(dolls, (std::vector<std::pair<int, int>>{{6, 8}, {4, 9}, {5, 10}}));

    std::map<int, std::vector<std::pair<int, int>>> expected;  // colour -> (row, column), row by row
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 11; ++c) {
            const char ch = grid[r][c];
            // A dot goes under code 0, a digit under its own value: the first 2 of row 0 adds {0,
            // 2} to expected[2]. In the board files a dot means something else, namely no cell at
            // all.
            expected[ch == '.' ? 0 : ch - '0'].push_back({r, c});
        }
    }
    std::map<int, std::vector<std::pair<int, int>>> actual;
    for (const auto& colour : level->colorCells) {
        for (const auto& cell : colour.second) actual[colour.first].push_back({row(cell), column(cell)});
    }
    EXPECT_EQ(actual, expected);
    // The grid has 41 dots. The index would add a missing key, so it comes after the comparison of
    // the whole maps.
    EXPECT_EQ(actual[0].size(), 41u);
}

// Every level that has a class holds exactly its record's values, in call order.
TEST(LevelCatalogue, EveryBuiltLevelHoldsItsRecord) {
    int built = 0;
    for (const auto& entry : levelData()) {
        const LevelRecord& record = entry.second;
        // Board 0 means that the record names no board file, so there are no cells to compare
        // with.
        if (record.board == 0) continue;
        SCOPED_TRACE("level " + std::to_string(record.level));
        auto level = build(record.level);
        ASSERT_NE(level, nullptr);
        ++built;
        EXPECT_EQ(level->rowCount, record.rows);
        EXPECT_EQ(level->moveLimit, record.moves);
        EXPECT_EQ(level->twoColorPercent, record.twoColor);
        // Records hold points in tenths: a fall of 3 stands for 30 points, and the stars below are
        // scaled the same way.
        EXPECT_EQ(level->GetScorePerFall(), record.fall * 10);
        EXPECT_EQ(level->GetScorePerPop(), 10);
        EXPECT_EQ(level->GetReachScore(), 0);
        EXPECT_EQ(level->GetStar1Score(), record.stars[0] * 10);
        EXPECT_EQ(level->GetStar2Score(), record.stars[1] * 10);
        EXPECT_EQ(level->GetStar3Score(), record.stars[2] * 10);
        EXPECT_EQ(level->limitKind, LimitKind::Moves);
        EXPECT_EQ(level->goalKind, GoalKind::DropDolls);
        EXPECT_EQ(level->timeLimit, 0);
        EXPECT_EQ(level->targetColor, 0);
        // Only levels above 800 are checked for the two flags. The size is asserted first, since
        // the indexing below would otherwise run past a shorter list.
        if (record.level > 800) {
            ASSERT_EQ(record.flags.size(), 2u);
            EXPECT_EQ(level->levelFlagA, record.flags[0] != 0);
            EXPECT_EQ(level->levelFlagB, record.flags[1] != 0);
            EXPECT_EQ(level->levelValueA, 0);
            EXPECT_EQ(level->levelValueB, 0);
        }
        std::vector<int> colours;
        // Records number colours from 1 and colorList from 0, so 5 becomes 4.
        for (int c : record.colors) colours.push_back(c - 1);
        EXPECT_EQ(level->colorList, colours);

        ASSERT_EQ(level->dollCells.size(), record.dolls.size());
        for (std::size_t i = 0; i < record.dolls.size(); ++i) {
            EXPECT_EQ(level->dollCells[i].first, 2);
            EXPECT_EQ(column(level->dollCells[i].second), record.dolls[i].first);
            EXPECT_EQ(row(level->dollCells[i].second), record.dolls[i].second);
        }

        std::map<int, std::vector<std::pair<int, int>>> expected;
        // A record cell is {code, column, row}; the pair turns it round to {row, column} to match
        // the built cells.
        for (const auto& cell : record.cells) expected[cell[0]].push_back({cell[2], cell[1]});
        std::map<int, std::vector<std::pair<int, int>>> actual;
        std::set<std::pair<int, int>> seen;
        for (const auto& colour : level->colorCells) {
            for (const auto& cell : colour.second) {
                actual[colour.first].push_back({row(cell), column(cell)});
                // The set spans all colours of the level, so a cell listed under two codes is
                // caught as well as one listed twice under the same code.
                EXPECT_TRUE(seen.insert({row(cell), column(cell)}).second) << "placed twice";
                EXPECT_LT(row(cell), record.rows);
            }
        }
        EXPECT_EQ(actual, expected);
        // actual has an entry only for codes with at least one cell, so a record that lists a
        // count of 0 would not match.
        if (record.hasCounts) {
            std::map<int, int> counts;
            for (const auto& colour : actual) counts[colour.first] = static_cast<int>(colour.second.size());
            EXPECT_EQ(counts, record.counts);
        }
        // Board rows are read in file order, so the last cell lies in the last row that has one. A
        // negative lastRow turns the check off.
        if (record.lastRow >= 0 && !record.cells.empty()) {
            EXPECT_EQ(record.cells.back()[2], record.lastRow);
        }

        ASSERT_EQ(level->iceCells.size(), record.ice.size());
        for (std::size_t i = 0; i < record.ice.size(); ++i) {
            EXPECT_EQ(level->iceCells[i].first, record.ice[i].first);
            EXPECT_EQ(column(level->iceCells[i].second), record.ice[i].second.first);
            EXPECT_EQ(row(level->iceCells[i].second), record.ice[i].second.second);
        }
    }
    // Without this the test would pass when the records are empty or none of them has a board.
    EXPECT_GT(built, 0);
}

// Every level of the catalogue has a class and a board.
TEST(LevelCatalogue, EveryLevelHasAClass) {
    std::vector<int> missing;
    for (int n = 1; n <= 1000; ++n) {
        auto found = levelData().find(n);
        const bool hasBoard = found != levelData().end() && found->second.board != 0;
        auto level = build(n);
        if (!level || !hasBoard) missing.push_back(n);
    }
    std::string list;
    for (int n : missing) list += (list.empty() ? "" : " ") + std::to_string(n);
    EXPECT_TRUE(missing.empty()) << missing.size() << " levels without a class: " << list;
}

// Holds single levels to values that look out of line. The star scores of 559 and 690 do not rise
// from star to star, 607 and 814 have one colour only, and 205 has no dolls.
TEST(LevelCatalogue, NamedExceptionsHold) {
    auto l559 = build(559);
    auto l690 = build(690);
    ASSERT_TRUE(l559 && l690);
    EXPECT_EQ(std::vector<int>({l559->GetStar1Score(), l559->GetStar2Score(), l559->GetStar3Score()}),
              std::vector<int>({10000, 11500, 11200}));
    EXPECT_EQ(std::vector<int>({l690->GetStar1Score(), l690->GetStar2Score(), l690->GetStar3Score()}),
              std::vector<int>({61400, 24560, 34380}));
    for (int single : {607, 814}) {
        auto level = build(single);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->colorList, std::vector<int>({4})) << single;
    }
    auto l205 = build(205);
    ASSERT_TRUE(l205);
    EXPECT_TRUE(l205->dollCells.empty());
    auto l414 = build(414);
    ASSERT_TRUE(l414);
    ASSERT_EQ(l414->iceCells.size(), 1u);
    EXPECT_EQ(l414->iceCells[0].first, 2);
    EXPECT_EQ(column(l414->iceCells[0].second), 8);
    EXPECT_EQ(row(l414->iceCells[0].second), 5);
    auto l1000 = build(1000);
    ASSERT_TRUE(l1000);
    EXPECT_EQ(l1000->colorList, std::vector<int>({0, 4, 1, 5, 3}));
}

// Figures stated for whole ranges, counted on the built levels.
TEST(LevelCatalogue, RangeFiguresOfLevels501To800) {
    int dolls = 0, dollsOnUnplaced = 0, withEmpty = 0, withDark = 0, withDiamond = 0, fallThree = 0;
    for (int n = 501; n <= 800; ++n) {
        auto level = build(n);
        ASSERT_TRUE(level) << n;
        // Holds cells of every code, 0 included, so a doll on an explicitly empty cell is not
        // counted as unplaced.
        std::set<std::pair<int, int>> placed;
        for (const auto& colour : level->colorCells) {
            for (const auto& cell : colour.second) placed.insert({row(cell), column(cell)});
        }
        dolls += static_cast<int>(level->dollCells.size());
        for (const auto& doll : level->dollCells)
            dollsOnUnplaced += placed.count({row(doll.second), column(doll.second)}) == 0;
        // Each comparison is a bool that adds 1 or 0. The three counters using colorCells count
        // levels that have a list under the code, not the cells in it.
        withEmpty += level->colorCells.count(0) != 0;
        withDark += level->colorCells.count(7) != 0;
        withDiamond += level->colorCells.count(9) != 0;
        fallThree += level->GetScorePerFall() == 30;
    }
    EXPECT_EQ(dolls, 1330);
    EXPECT_EQ(dollsOnUnplaced, 409);
    EXPECT_EQ(withEmpty, 155);
    EXPECT_EQ(withDark, 214);
    EXPECT_EQ(withDiamond, 9);
    EXPECT_EQ(fallThree, 223);
}

TEST(LevelCatalogue, RangeFiguresOfLevels801To1000) {
    int dolls = 0, dollsOnColours = 0, dollsOnUnplaced = 0, diamonds = 0, levelsWithDiamonds = 0;
    for (int n = 801; n <= 1000; ++n) {
        auto level = build(n);
        ASSERT_TRUE(level) << n;
        std::map<std::pair<int, int>, int> placed;
        for (const auto& colour : level->colorCells) {
            for (const auto& cell : colour.second) placed[{row(cell), column(cell)}] = colour.first;
        }
        for (const auto& doll : level->dollCells) {
            ++dolls;
            auto found = placed.find({row(doll.second), column(doll.second)});
            if (found == placed.end()) {
                ++dollsOnUnplaced;
            } else {
                // A doll may stand on a colour from 1 to 6 or on a position where no cell was
                // placed; code 0 or 9 fails. The two cases add up to the total: 448 + 520 = 968.
                EXPECT_TRUE(found->second >= 1 && found->second <= 6)
                    << "doll on code " << found->second << " in " << n;
                ++dollsOnColours;
            }
        }
        auto diamond = level->colorCells.find(9);
        if (diamond != level->colorCells.end()) {
            diamonds += static_cast<int>(diamond->second.size());
            ++levelsWithDiamonds;
        }
    }
    EXPECT_EQ(dolls, 968);
    EXPECT_EQ(dollsOnColours, 448);
    EXPECT_EQ(dollsOnUnplaced, 520);
    EXPECT_EQ(diamonds, 133);
    EXPECT_EQ(levelsWithDiamonds, 10);
}

// Figures stated for ranges whose records are complete, counted on the records.
TEST(LevelCatalogue, RecordFiguresOfLevels201To500) {
    // These totals come from the records alone; no level is built. Both cell ranges cover 40
    // levels, ends included. fall is in tenths here, so 10 is 100 points and 3 is 30.
    int fallTen201To400 = 0, fallThree401To500 = 0, cells281To320 = 0, dolls281To320 = 0;
    int cells361To400 = 0, dolls361To400 = 0;
    for (int n = 201; n <= 500; ++n) {
        auto found = levelData().find(n);
        ASSERT_NE(found, levelData().end()) << n;
        const LevelRecord& r = found->second;
        if (n <= 400) fallTen201To400 += r.fall == 10;
        if (n > 400) fallThree401To500 += r.fall == 3;
        // Sums the counts of the record, not the cells of its board; a record without counts adds
        // 0.
        int cells = 0;
        for (const auto& c : r.counts) cells += c.second;
        if (n >= 281 && n <= 320) {
            cells281To320 += cells;
            dolls281To320 += static_cast<int>(r.dolls.size());
        }
        if (n >= 361 && n <= 400) {
            cells361To400 += cells;
            dolls361To400 += static_cast<int>(r.dolls.size());
        }
    }
    EXPECT_EQ(fallTen201To400, 162);
    EXPECT_EQ(fallThree401To500, 77);
    EXPECT_EQ(cells281To320, 3429);
    EXPECT_EQ(dolls281To320, 272);
    EXPECT_EQ(cells361To400, 4599);
    EXPECT_EQ(dolls361To400, 308);
}

}  // namespace
