/*
 * Colours a few cells of a small test board, registers one of the balls as a doll, and compares
 * the board's text form with the exact expected lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Ball.h"
#include "board/BoardText.h"
#include "board/DollsBubbleManager.h"
#include "support/EngineTest.h"
#include "support/TestBoard.h"

namespace {

class BoardTextTest : public testing_support::EngineTest {};

TEST_F(BoardTextTest, OneLinePerRowWithColourCodesDollsAndTheOddRowsShifted) {
    testing_support::TestBoard board;
    board.GetBubbleAtIndex(0, 0, true)->SetColor(1);
    board.GetBubbleAtIndex(0, 2, true)->SetColor(12);
    puzzle::Ball* doll = board.GetBubbleAtIndex(1, 1, true);
    doll->SetColor(5);
    board.GetDollsBubbleManager()->addDollbuble(doll, 1);
    board.GetBubbleAtIndex(2, 3, true)->SetColor(0);

    // Colour 12 prints as c, and the cell set to 0 at row 2 looks like the untouched ones.
    const std::vector<std::string> expected{
        "3 rows of 4 cells, 1 dolls (1-6 colours, 7-9 and a-d specials, . empty, * doll)",
        "row  0: 1 . c .",
        "row  1:  . 5*. .",
        "row  2: . . . .",
    };
    EXPECT_EQ(puzzle::DescribeBoard(board, 4), expected);
}

}  // namespace
