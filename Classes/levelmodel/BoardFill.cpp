/*
 * Fills a board from a level description: it clears the bubbles already there, gives cells random
 * or listed colours, then lays special features over them and redraws. The random fill counts the
 * bubbles it coloured in fillCount_, and that count sets how many tries the second-colour, slime
 * and snow draws get. Apart from clouds, the listed-cell steps only change bubbles that already
 * exist. Later steps can overwrite what earlier ones set, so their order decides which feature
 * wins on a shared cell.
 */
#include "levelmodel/BoardFill.h"

#include <algorithm>

#include "app/state/BallColor.h"
#include "app/state/SharedMembers.h"
#include "board/ArmorBubbleManager.h"
#include "board/Ball.h"
#include "board/BallRopeManager.h"
#include "board/BoardProtocol.h"
#include "board/DollsBubbleManager.h"
#include "board/TurnBubbleManager.h"
#include "levelmodel/RandomDraw.h"
#include "levelmodel/RandomLevelInitializer.h"

namespace {

using Cell = RandomLevelInitializer::Cell;

// Cells carry the row in x and the column in y.
int rowOf(const Cell& cell) { return static_cast<int>(cell.x); }
int columnOf(const Cell& cell) { return static_cast<int>(cell.y); }

// the number of whole i >= 0 with i < count x percent / 100, in single precision
int attemptsFor(int count, int percent) {
    // A fraction counts as one more try: 50 bubbles at 5 percent give a limit of 2.5, so attempts
    // passes 0, 1 and 2 and ends at 3; a zero or negative limit gives none.
    const float limit = static_cast<float>(count) * static_cast<float>(percent) / 100.0f;
    int attempts = 0;
    while (static_cast<float>(attempts) < limit) ++attempts;
    return attempts;
}

int boardColumns() { return puzzle::SharedMembers::getInstance()->boardColumns; }

puzzle::Ball* lookUp(puzzle::BoardProtocol& board, const Cell& cell) {
    return board.GetBubbleAtIndex(rowOf(cell), columnOf(cell), false);
}

// calls apply(ball) for each listed cell that holds a bubble, in list order
template <class Apply>
void forEachBubble(puzzle::BoardProtocol& board, const RandomLevelInitializer::CellList& cells, Apply apply) {
    for (const Cell& cell : cells) {
        if (puzzle::Ball* ball = lookUp(board, cell)) apply(ball);
    }
}

// calls apply(ball, value) for each listed cell that holds a bubble
template <class Value, class Apply>
void forEachBubble(puzzle::BoardProtocol& board, const std::vector<std::pair<Value, Cell>>& cells, Apply apply) {
    for (const auto& entry : cells) {
        if (puzzle::Ball* ball = lookUp(board, entry.second)) apply(ball, entry.first);
    }
}

// randomizers and bombs are diamonds without slime, snow or second colour
void makeDiamondElement(puzzle::Ball* ball) {
    ball->SetColor(BallColor::Diamond);
    ball->SetIsSlime(false);
    ball->SetIsSnow(false);
    ball->SetSecondaryColor(0);
}

}  // namespace

BoardFill::BoardFill(RandomLevelInitializer& level, puzzle::BoardProtocol& board) : level_(level), board_(board) {}

// The random steps all take their numbers from drawBelow, so moving one changes which draws the
// others get. Neither emptyCells_ nor fillCount_ is reset here, so each fill needs its own object.
void BoardFill::run() {
    clearBubbles();
    collectEmptyCells();
    fillRandomColors();
    drawSecondColors();
    placeColors();
    placeSecondColors();
    makeClouds();
    namePictures();
    wrap();
    seedSpreading();
    armour();
    sprinkleSlime();
    placeSlime();
    sprinkleSnow();
    placeSnow();
    makeRandomizers();
    makeMiniBombs();
    makeColoringBombs();
    placeCandy();
    tieRopes();
    placeDolls();
    makeTurrets();
    giveWings();
    startCountdowns();
    placeHints();
    redraw();
}

// The list must not be empty; both callers check its size first.
int BoardFill::drawListColor() const {
    return level_.colorList[static_cast<std::size_t>(drawBelow(static_cast<int>(level_.colorList.size())))];
}

puzzle::Ball* BoardFill::randomCellBubble() const {
    // The draws are separate statements because the evaluation order of call arguments is
    // unspecified, which could let row and column swap draws.
    const int row = drawBelow(level_.rowCount);
    const int column = drawBelow(boardColumns());
    return board_.GetBubbleAtIndex(row, column, false);
}

// Nothing is removed, so bubbles already in the grid stay there with colour 0 until a later step
// recolours them.
void BoardFill::clearBubbles() { level_.SetArrayToZeros(&board_); }

void BoardFill::collectEmptyCells() {
    auto listed = level_.colorCells.find(0);
    if (listed == level_.colorCells.end()) return;
    emptyCells_.reserve(listed->second.size());
    for (const Cell& cell : listed->second) emptyCells_.emplace_back(rowOf(cell), columnOf(cell));
    // fillRandomColors moves through this list once, alongside its row and column loops, so it
    // must be ascending.
    std::sort(emptyCells_.begin(), emptyCells_.end());
}

void BoardFill::fillRandomColors() {
    // With no colours to draw, no bubble is created here and fillCount_ stays 0, so the percentage
    // steps make no tries.
    if (level_.colorList.empty()) return;
    // the fill walks the cells in the order of the sorted empty cells
    auto nextEmpty = emptyCells_.cbegin();
    for (int row = 0; row < level_.rowCount; ++row) {
        auto groupRow = level_.colorGroups.find(row);
        const std::map<int, int>* groups = groupRow != level_.colorGroups.end() ? &groupRow->second : nullptr;
        for (int column = 0; column < boardColumns(); ++column) {
            // Entries behind the current cell, such as repeats, are passed over below: with (0,2)
            // listed twice, cell (0,2) matches the first entry and cell (0,3) steps over both.
            const std::pair<int, int> cell(row, column);
            while (nextEmpty != emptyCells_.cend() && *nextEmpty < cell) ++nextEmpty;
            if (nextEmpty != emptyCells_.cend() && *nextEmpty == cell) continue;
            puzzle::Ball* ball = board_.GetBubbleAtIndex(row, column, true);
            if (ball == nullptr) continue;
            const int* group = nullptr;
            if (groups != nullptr) {
                auto found = groups->find(column);
                if (found != groups->end()) group = &found->second;
            }
            int color = 0;
            if (group == nullptr) {
                color = drawListColor();
            } else {
                // a group keeps the colour it was first given
                auto known = level_.groupColors.find(*group);
                if (known != level_.groupColors.end()) {
                    color = known->second;
                } else {
                    color = drawListColor();
                    level_.groupColors[*group] = color;
                }
            }
            // List entries are 0-based while 0 is the colour of a cleared bubble, so entry 3
            // becomes colour 4. groupColors keeps the 0-based entry, so grouped cells go through
            // the same step.
            ball->SetColor(color + 1);
            ball->SetSecondaryColor(0);
            ++fillCount_;
        }
    }
}

void BoardFill::drawSecondColors() {
    const std::vector<int>& colors = level_.colorList;
    if (colors.size() < 2) return;
    // These are tries, not results: one that lands on an empty cell or on a bubble with a second
    // colour is used up, so fewer bubbles may change.
    const int attempts = attemptsFor(fillCount_, level_.twoColorPercent);
    for (int i = 0; i < attempts; ++i) {
        puzzle::Ball* ball = randomCellBubble();
        if (ball == nullptr || ball->GetSecondaryColor() != 0) continue;
        const int own = ball->GetColor();
        // a list without any other colour would never end the draws
        if (std::all_of(colors.begin(), colors.end(), [own](int entry) { return entry + 1 == own; })) continue;
        int second = 0;
        // Draws repeat until the colour differs from the bubble's own; the check above guarantees
        // that such an entry exists.
        do {
            second = drawListColor() + 1;
        } while (second == own);
        ball->SetSecondaryColor(second);
    }
}

void BoardFill::placeColors() {
    for (const auto& entry : level_.colorCells) {
        if (entry.first == 0) continue;
        // Listed colours are used as they are, without the 1 that fillRandomColors adds to a list
        // entry.
        const int color = entry.first;
        forEachBubble(board_, entry.second, [color](puzzle::Ball* ball) {
            ball->SetColor(color);
            ball->SetSecondaryColor(0);
        });
    }
}

void BoardFill::placeSecondColors() {
    // Runs after placeColors, which would otherwise reset these second colours to 0.
    forEachBubble(board_, level_.secondColorCells,
                  [](puzzle::Ball* ball, int color) { ball->SetSecondaryColor(color); });
}

void BoardFill::makeClouds() {
    for (const Cell& cell : level_.cloudCells) {
        // the only listed cells that get a bubble when they have none
        puzzle::Ball* ball = board_.GetBubbleAtIndex(rowOf(cell), columnOf(cell), true);
        if (ball == nullptr) continue;
        ball->SetIsCloud(true);
        ball->SetIsSlime(false);
        ball->SetIsSnow(false);
        ball->SetIsCandy(false);
        ball->SetSecondaryColor(0);
    }
}

void BoardFill::namePictures() {
    forEachBubble(board_, level_.avatarCells, [](puzzle::Ball* ball, const std::string& frameName) {
        // The colour must already be in place, so this follows placeColors; a picture listed for a
        // bubble of another colour is ignored.
        if (ball->GetColor() == BallColor::Avatar) ball->SetAvatarFrameName(frameName);
    });
}

void BoardFill::wrap() {
    forEachBubble(board_, level_.iceCells, [](puzzle::Ball* ball, int level) {
        // This relies on the order of the colour values: whatever lies from DarkBlue through
        // MultiColor, both included, can take ice.
        if (ball->GetColor() >= BallColor::DarkBlue && ball->GetColor() <= BallColor::MultiColor) {
            ball->SetIceLevel(level);
        }
    });
}

void BoardFill::seedSpreading() {
    forEachBubble(board_, level_.spreadCells, [](puzzle::Ball* ball, int type) {
        if (BallColor::isRegular(ball->GetColor())) ball->SetSpreadingType(type);
    });
}

void BoardFill::armour() {
    puzzle::ArmorBubbleManager* armor = board_.GetArmorBubbleManager();
    if (armor == nullptr) return;
    forEachBubble(board_, level_.armorCells, [armor](puzzle::Ball* ball, int level) {
        if (BallColor::isRegular(ball->GetColor())) armor->addArmorBubble(ball, level);
    });
}

void BoardFill::sprinkleSlime() {
    // Several tries can hit the same bubble, so fewer bubbles than tries may turn to slime. The
    // ice level tested below is set in wrap, which therefore has to run earlier.
    const int attempts = attemptsFor(fillCount_, level_.slimePercent);
    for (int i = 0; i < attempts; ++i) {
        puzzle::Ball* ball = randomCellBubble();
        if (ball != nullptr && ball->GetIceLevel() != 2 && BallColor::isRegular(ball->GetColor())) {
            ball->SetIsSlime(true);
        }
    }
}

void BoardFill::placeSlime() {
    forEachBubble(board_, level_.slimeCells, [](puzzle::Ball* ball) { ball->SetIsSlime(true); });
}

void BoardFill::sprinkleSnow() {
    const int attempts = attemptsFor(fillCount_, level_.snowPercent);
    for (int i = 0; i < attempts; ++i) {
        puzzle::Ball* ball = randomCellBubble();
        if (ball != nullptr && BallColor::isRegular(ball->GetColor())) ball->SetIsSnow(true);
    }
}

void BoardFill::placeSnow() {
    forEachBubble(board_, level_.snowCells, [](puzzle::Ball* ball) { ball->SetIsSnow(true); });
}

void BoardFill::makeRandomizers() {
    forEachBubble(board_, level_.randomizerCells, [](puzzle::Ball* ball) {
        ball->SetIsColorRandomizer(true);
        // This clears slime, snow and second colours left by earlier steps, so it must follow
        // them; candy is not touched, and placeCandy can still add it later.
        makeDiamondElement(ball);
    });
}

void BoardFill::makeMiniBombs() {
    forEachBubble(board_, level_.bombCells, [](puzzle::Ball* ball) {
        ball->SetIsMiniBomb(true);
        makeDiamondElement(ball);
    });
}

void BoardFill::makeColoringBombs() {
    forEachBubble(board_, level_.coloringBombCells, [](puzzle::Ball* ball) {
        ball->SetIsColoringBomb(true);
        makeDiamondElement(ball);
    });
}

void BoardFill::placeCandy() {
    forEachBubble(board_, level_.candyCells, [](puzzle::Ball* ball) { ball->SetIsCandy(true); });
}

void BoardFill::tieRopes() {
    puzzle::BallRopeManager* ropes = board_.GetRopeManager();
    if (ropes == nullptr) return;
    for (const RandomLevelInitializer::LevelRopeDef& rope : level_.ropes) {
        puzzle::Ball* first = board_.GetBubbleAtIndex(rope.firstRow, rope.firstColumn, false);
        puzzle::Ball* second = board_.GetBubbleAtIndex(rope.secondRow, rope.secondColumn, false);
        if (first != nullptr && second != nullptr) ropes->addRope(first, second);
    }
}

void BoardFill::placeDolls() {
    puzzle::DollsBubbleManager* dolls = board_.GetDollsBubbleManager();
    if (dolls == nullptr) return;
    // clearBubbles leaves the doll records alone, so dolls from an earlier fill are forgotten here
    // before the new ones are added.
    dolls->clear();
    // numbered in list order, counting only the cells that hold a bubble
    int number = 0;
    forEachBubble(board_, level_.dollCells, [dolls, &number](puzzle::Ball* ball, int) {
        // When only the first and third of three listed cells hold bubbles, those get numbers 1
        // and 2.
        ++number;
        ball->SetIsSlime(false);
        ball->SetIceLevel(0);
        ball->SetIsSnow(false);
        ball->SetIsCandy(false);
        dolls->addDollbuble(ball, number);
    });
}

void BoardFill::makeTurrets() {
    forEachBubble(board_, level_.turretCells, [](puzzle::Ball* ball, int radius) {
        ball->SetSecondaryColor(0);
        ball->SetIsSlime(false);
        ball->SetIceLevel(0);
        ball->SetIsSnow(false);
        ball->SetIsCandy(false);
        ball->SetTurretRadius(radius);
    });
}

void BoardFill::giveWings() {
    forEachBubble(board_, level_.wingedCells, [](puzzle::Ball* ball) { ball->SetIsGravity(true); });
}

void BoardFill::startCountdowns() {
    puzzle::TurnBubbleManager* turns = board_.GetTurnBubbleManager();
    if (turns == nullptr) return;
    // The armour step has already run, so its entries can be read here; a count of 5 on an
    // armoured bubble is recorded as 6.
    puzzle::ArmorBubbleManager* armor = board_.GetArmorBubbleManager();
    forEachBubble(board_, level_.countdownCells, [turns, armor](puzzle::Ball* ball, int count) {
        // an armoured bubble counts one more
        const bool armoured = armor != nullptr && armor->GetArmor(ball) != 0;
        turns->addTurnBubble(ball, count + (armoured ? 1 : 0));
    });
}

void BoardFill::placeHints() {
    forEachBubble(board_, level_.hintCells, [](puzzle::Ball* ball) { ball->SetIsHint(true); });
}

void BoardFill::redraw() {
    // Sprites are refreshed once, after the last state change, and over the whole grid, so cleared
    // bubbles that no later step touched are refreshed too.
    for (auto& row : board_.GetBubbles()) {
        for (auto& cell : row.second) {
            if (cell.second != nullptr) cell.second->updateSprite();
        }
    }
}
