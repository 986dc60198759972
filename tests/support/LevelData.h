#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// One level's record and placed cells, read from the repository's level data.
struct LevelRecord {
    int level = 0;
    int rows = 0;
    int moves = 0;
    int twoColor = 0;
    int fall = 0;
    int stars[3] = {0, 0, 0};
    std::vector<int> colors;
    std::vector<std::pair<int, int>> dolls;                // (column, row)
    std::vector<int> flags;                                // levelFlagA, levelFlagB
    std::vector<std::pair<int, std::pair<int, int>>> ice;  // (level, (column, row))
    std::map<int, int> counts;                             // stated cells per code
    bool hasCounts = false;
    int lastRow = -1;  // stated; -1 when absent
    std::string kinds;
    int board = 0;  // 0: no board yet
    // (colour, column, row) in row-major order, from the board file
    std::vector<std::vector<int>> cells;
};

// Reads every record (and the boards they refer to) under
// tools/levels of the repository. Fills error and returns false on a bad file.
bool loadLevelData(std::map<int, LevelRecord>& records, std::string& error);

}  // namespace testing_support
