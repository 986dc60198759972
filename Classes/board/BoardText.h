#pragma once

#include <string>
#include <vector>

namespace puzzle {

class BoardProtocol;

// The board as text, for the game's event lines: a heading, then one line
// per row from the top, one cell per column: the colour code (1 to 9, then
// a for 10 up to d for 13, '.' for an empty cell), followed by '*' on a doll.
// Odd rows are shifted by one character, as the grid is.
std::vector<std::string> DescribeBoard(BoardProtocol& board, int columns);

}  // namespace puzzle
