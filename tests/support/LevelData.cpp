/*
 * Reads level records and their boards from text files into LevelRecord values. loadLevelData goes
 * through the records folder: readRecord takes the key lines of a file, and when these name a
 * board, readBoard adds its cells to the same record. A bad entry found on the way ends the whole
 * load with false and a message in error.
 */
#include "support/LevelData.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// Turns 6,8 into column 6, row 8. cell is written only on success, and text after the second
// number is not looked at.
bool parseCell(const std::string& text, std::pair<int, int>& cell) {
    int column = 0, row = 0;
    char comma = 0;
    std::istringstream in(text);
    if (!(in >> column >> comma >> row) || comma != ',') return false;
    cell = {column, row};
    return true;
}

bool readBoard(const fs::path& path, std::vector<std::vector<int>>& cells, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "missing board " + path.string();
        return false;
    }
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        // The width is fixed at 11, so a trailing blank or carriage return after a full row is
        // refused too.
        if (line.size() != 11) {
            error = path.string() + ": row " + std::to_string(row) + " is not 11 characters";
            return false;
        }
        for (int column = 0; column < 11; ++column) {
            const char ch = line[static_cast<std::size_t>(column)];
            // A dot adds no cell, while the digit 0 adds one with code 0. 8 is the one digit
            // refused.
            if (ch == '.') continue;
            if (ch < '0' || ch > '9' || ch == '8') {
                error = path.string() + ": bad symbol";
                return false;
            }
            // A 5 at column 3 of row 2 becomes {5, 3, 2}.
            cells.push_back({ch - '0', column, row});
        }
        ++row;
    }
    return true;
}

bool readRecord(const fs::path& path, LevelRecord& record, std::string& error) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "level")
            words >> record.level;
        else if (key == "rows")
            words >> record.rows;
        else if (key == "moves")
            words >> record.moves;
        else if (key == "two_color")
            words >> record.twoColor;
        else if (key == "fall")
            words >> record.fall;
        else if (key == "last_row")
            words >> record.lastRow;
        else if (key == "board")
            words >> record.board;
        else if (key == "stars")
            words >> record.stars[0] >> record.stars[1] >> record.stars[2];
        else if (key == "colors" || key == "flags") {
            int value = 0;
            auto& list = key == "colors" ? record.colors : record.flags;
            while (words >> value) list.push_back(value);
        } else if (key == "dolls") {
            std::string cell;
            while (words >> cell) {
                // A lone dash ends the list, so a line with only a dash after the key gives no
                // dolls.
                if (cell == "-") break;
                std::pair<int, int> parsed;
                if (!parseCell(cell, parsed)) {
                    error = path.string() + ": bad doll cell " + cell;
                    return false;
                }
                record.dolls.push_back(parsed);
            }
        } else if (key == "ice") {
            int level = 0;
            std::string cell;
            std::pair<int, int> parsed;
            if (!(words >> level >> cell) || !parseCell(cell, parsed)) {
                error = path.string() + ": bad ice line";
                return false;
            }
            // One line gives one cell: ice 2 8,5 is stored as {2, {8, 5}}.
            record.ice.push_back({level, parsed});
        } else if (key == "counts") {
            std::string pair;
            record.hasCounts = true;
            while (words >> pair) {
                int code = 0, count = 0;
                // 0:41 sets counts[0] to 41; a code given twice keeps the later count.
                if (std::sscanf(pair.c_str(), "%d:%d", &code, &count) != 2) {
                    error = path.string() + ": bad count " + pair;
                    return false;
                }
                record.counts[code] = count;
            }
        } else if (key == "kinds") {
            std::getline(words >> std::ws, record.kinds);
        }
    }
    return true;
}

}  // namespace

bool loadLevelData(std::map<int, LevelRecord>& records, std::string& error) {
    const fs::path root = fs::path(BUBBLE_SOURCE_DIR) / "tools" / "levels";
    for (const auto& entry : fs::directory_iterator(root / "records")) {
        LevelRecord record;
        if (!readRecord(entry.path(), record, error)) return false;
        if (record.board != 0) {
            char name[16];
            // Board 12 is read from 0012.txt. The board number is separate from the level number,
            // so levels can share a board.
            std::snprintf(name, sizeof name, "%04d.txt", record.board);
            if (!readBoard(root / "boards" / name, record.cells, error)) return false;
        }
        // The folder is listed in no fixed order; the map sorts by level, and of two records for
        // one level the last one read stays.
        records[record.level] = record;
    }
    return true;
}

}  // namespace testing_support
