/*
 * Writes the board out as lines of text, a heading and then one line per row. Rows run from 0 to
 * the highest row key in the grid, so an empty row between filled ones still gets its line. Cells
 * are looked up with create set to false, so describing a board adds no bubbles to it.
 */
#include "board/BoardText.h"

#include <cstdio>

#include "board/Ball.h"
#include "board/BoardProtocol.h"
#include "board/DollsBubbleManager.h"

namespace puzzle {
namespace {

char codeOf(int color) {
    static const char kCodes[] = ".123456789abcd";
    // The code is the position in the string, so 10 gives 'a'; outside 0 to 13 the cell shows '?'.
    return color >= 0 && color <= 13 ? kCodes[color] : '?';
}

}  // namespace

std::vector<std::string> DescribeBoard(BoardProtocol& board, int columns) {
    BoardProtocol::Grid& grid = board.GetBubbles();
    DollsBubbleManager* dolls = board.GetDollsBubbleManager();
    const int rows = grid.empty() ? 0 : grid.rbegin()->first + 1;
    std::vector<std::string> lines;
    lines.push_back(std::to_string(rows) + " rows of " + std::to_string(columns) + " cells, " +
                    std::to_string(dolls != nullptr ? dolls->GetDollsCount() : 0) +
                    " dolls (1-6 colours, 7-9 and a-d specials, . empty, * doll)");
    for (int row = 0; row < rows; ++row) {
        char label[24];
        std::snprintf(label, sizeof label, "row %2d: ", row);
        std::string line = label;
        if (row % 2 == 1) line += ' ';
        for (int column = 0; column < columns; ++column) {
            const Ball* ball = board.GetBubbleAtIndex(row, column, false);
            line += codeOf(ball != nullptr ? ball->GetColor() : 0);
            // Each cell takes two characters to keep the columns aligned: colour 1 beside a doll
            // of colour 2 in row 0 gives "row  0: 1 2*".
            line += ball != nullptr && dolls != nullptr && dolls->IsDoll(ball) ? '*' : ' ';
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace puzzle
