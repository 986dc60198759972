#pragma once

#include <utility>
#include <vector>

namespace puzzle {

// The rules engine of the board. For now: the neighbourhood of a cell.
class BaseBubblesMode {
public:
    using Cell = std::pair<int, int>;  // (row, column)

    virtual ~BaseBubblesMode() = default;

    // The cells around (row, column) within radius steps, without bounds
    // checks. Radius 1 in this order: left, right, then for an even row
    // (row-1, col-1), (row-1, col), (row+1, col-1), (row+1, col), for an odd
    // row (row-1, col), (row-1, col+1), (row+1, col), (row+1, col+1). A larger
    // radius adds the rings further out in the order they are reached.
    static std::vector<Cell> GetCloseBubblesIndices(int row, int column, int radius);
};

}  // namespace puzzle
