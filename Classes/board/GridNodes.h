#pragma once

#include <map>

namespace puzzle {

class Ball;

// Puts cells into and takes them out of a board's grid (row -> column ->
// bubble) through spare map nodes shared by every board: a board that is
// filled or emptied takes its rows and cells from the spares and gives them
// back, instead of asking the heap for each. Game thread only.
namespace GridNodes {

using Row = std::map<int, Ball*>;
using Grid = std::map<int, Row>;

// The row, added when missing. A fill adds rows in ascending order.
Row& rowAt(Grid& grid, int row);
// Sets the cell's bubble, adding the cell when missing. A fill adds cells in
// ascending order.
void setCell(Row& cells, int column, Ball* ball);
// Takes the cell out (and its row, once empty); nothing when it is missing.
void eraseCell(Grid& grid, int row, int column);
// Takes every row and cell out.
void clear(Grid& grid);

}  // namespace GridNodes

}  // namespace puzzle
