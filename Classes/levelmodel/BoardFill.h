#pragma once

#include <utility>
#include <vector>

class RandomLevelInitializer;

namespace puzzle {
class Ball;
class BoardProtocol;
}  // namespace puzzle

// One fill of a board from a level description, step by step in the order
// that the rest of the game relies on. Holds what the steps share: the cells
// kept empty and the number of bubbles the random fill coloured.
class BoardFill {
public:
    BoardFill(RandomLevelInitializer& level, puzzle::BoardProtocol& board);
    void run();

private:
    void clearBubbles();
    void collectEmptyCells();
    void fillRandomColors();
    void drawSecondColors();
    void placeColors();
    void placeSecondColors();
    void makeClouds();
    void namePictures();
    void wrap();
    void seedSpreading();
    void armour();
    void sprinkleSlime();
    void placeSlime();
    void sprinkleSnow();
    void placeSnow();
    void makeRandomizers();
    void makeMiniBombs();
    void makeColoringBombs();
    void placeCandy();
    void tieRopes();
    void placeDolls();
    void makeTurrets();
    void giveWings();
    void startCountdowns();
    void placeHints();
    void redraw();

    // an entry of the colour list (0-based), one draw
    int drawListColor() const;
    // the bubble at a random cell: one draw for the row, then one for the column
    puzzle::Ball* randomCellBubble() const;

    RandomLevelInitializer& level_;
    puzzle::BoardProtocol& board_;
    // (row, column) of the cells listed with colour 0, ascending
    std::vector<std::pair<int, int>> emptyCells_;
    int fillCount_ = 0;
};
