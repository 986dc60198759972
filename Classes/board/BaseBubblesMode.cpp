/*
 * Finds the cells around a cell of a grid with shifted rows by widening outwards one step at a
 * time. appendRing gives the six direct neighbours of a cell, and GetCloseBubblesIndices applies
 * it to what the previous step found, skipping the start and repeats. No board is read, so
 * negative and empty cells can be in the result.
 */
#include "board/BaseBubblesMode.h"

#include <algorithm>

namespace puzzle {

namespace {

void appendRing(int row, int column, std::vector<BaseBubblesMode::Cell>& out) {
    out.emplace_back(row, column - 1);
    out.emplace_back(row, column + 1);
    // odd rows are shifted right by half a bubble; rows below 0 count by parity too
    if (row % 2 == 0) {
        out.emplace_back(row - 1, column - 1);
        out.emplace_back(row - 1, column);
        out.emplace_back(row + 1, column - 1);
        out.emplace_back(row + 1, column);
    } else {
        out.emplace_back(row - 1, column);
        out.emplace_back(row - 1, column + 1);
        out.emplace_back(row + 1, column);
        out.emplace_back(row + 1, column + 1);
    }
}

}  // namespace

std::vector<BaseBubblesMode::Cell> BaseBubblesMode::GetCloseBubblesIndices(int row, int column, int radius) {
    std::vector<Cell> result;
    if (radius <= 0) return result;
    appendRing(row, column, result);
    std::size_t frontierBegin = 0;
    for (int step = 2; step <= radius; ++step) {
        // result is its own work queue: the cells from frontierBegin up to here came from the
        // previous step. Radius 2 ends with 6 + 12 = 18 cells.
        const std::size_t frontierEnd = result.size();
        for (std::size_t i = frontierBegin; i < frontierEnd; ++i) {
            std::vector<Cell> ring;
            appendRing(result[i].first, result[i].second, ring);
            for (const Cell& cell : ring) {
                if (cell == Cell(row, column)) continue;
                if (std::find(result.begin(), result.end(), cell) == result.end()) result.push_back(cell);
            }
        }
        frontierBegin = frontierEnd;
    }
    return result;
}

}  // namespace puzzle
