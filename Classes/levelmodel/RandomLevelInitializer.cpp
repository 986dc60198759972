/*
 * Collects the content of a level cell by cell and hands it to BoardFill, which puts it on a
 * board. The setters only append to lists or write map entries, so they have to run before
 * SetLevel for their cells to take part in that fill. SetEditForEase changes the same lists and
 * percentages in place, so it too belongs before the fill, and a second call thins what the first
 * one left. The cells it drops are drawn from the process-wide generator, so the result depends on
 * that generator's state.
 */
#include "levelmodel/RandomLevelInitializer.h"

#include "app/state/BallColor.h"
#include "app/state/SharedMembers.h"
#include "levelmodel/BoardFill.h"
#include "levelmodel/RandomDraw.h"

namespace {

// The arguments swap places: column 4, row 7 becomes the point (7, 4). Building the points here
// keeps that order the same in every list.
engine::Vec2 cellAt(int column, int row) { return {static_cast<float>(row), static_cast<float>(column)}; }

// Works on a copy and erases one entry per draw, so no entry is picked twice and the rest keep
// their order. An n of 0 or less returns the list unchanged; an n above the size returns an empty
// one.
template <class List>
List removeEntries(const List& list, int n) {
    List result = list;
    for (int i = 0; i < n && !result.empty(); ++i) {
        const int index = drawBelow(static_cast<int>(result.size()));
        result.erase(result.begin() + index);
    }
    return result;
}

}  // namespace

RandomLevelInitializer::RandomLevelInitializer() {
    limitKind = LimitKind::None;
    goalKind = GoalKind::ClearScreen;
    levelFlagA = true;
    levelValueA = 0;
    levelValueB = 0;
    SetScorePerFall(10);
    SetScorePerPop(1);
    SetGravityPercent(0);
}

RandomLevelInitializer::~RandomLevelInitializer() = default;

// addColor(1) stores 0. The colour passed to setColorAt is not shifted this way but used as the
// map key as it stands.
void RandomLevelInitializer::addColor(int color) { colorList.push_back(color - 1); }

void RandomLevelInitializer::setColorAt(int color, int column, int row) {
    colorCells[color].push_back(cellAt(column, row));
}

// A second call for the same cell replaces its group, whereas the list setters keep both entries.
void RandomLevelInitializer::setRandomColorGroupAt(int group, int column, int row) { colorGroups[row][column] = group; }

void RandomLevelInitializer::setIceLevelAt(int level, int column, int row) {
    iceCells.emplace_back(level, cellAt(column, row));
}

// Shares dollCells with setDollbubbleAt, so an entry does not tell which of the two setters added
// it.
void RandomLevelInitializer::setShielLevelAt(int value, int column, int row) {
    dollCells.emplace_back(value, cellAt(column, row));
}

void RandomLevelInitializer::setDollbubbleAt(int value, int column, int row) {
    dollCells.emplace_back(value, cellAt(column, row));
}

void RandomLevelInitializer::setTurnBaseAt(int count, int column, int row) {
    countdownCells.emplace_back(count, cellAt(column, row));
}

void RandomLevelInitializer::setSpreadingSeed(int type, int column, int row) {
    spreadCells.emplace_back(type, cellAt(column, row));
}

void RandomLevelInitializer::setShieldAt(int level, int column, int row) {
    armorCells.emplace_back(level, cellAt(column, row));
}

void RandomLevelInitializer::setShieldAt(int column, int row) { setShieldAt(2, column, row); }

void RandomLevelInitializer::setTurretAt(int radius, int column, int row) {
    turretCells.emplace_back(radius, cellAt(column, row));
}

void RandomLevelInitializer::setSecondaryColorAt(int color, int column, int row) {
    secondColorCells.emplace_back(color, cellAt(column, row));
}

void RandomLevelInitializer::setSlimeAt(int column, int row) { slimeCells.push_back(cellAt(column, row)); }
void RandomLevelInitializer::setWingedAt(int column, int row) { wingedCells.push_back(cellAt(column, row)); }
void RandomLevelInitializer::setSpreadingIceAt(int column, int row) { snowCells.push_back(cellAt(column, row)); }
void RandomLevelInitializer::setCandyAt(int column, int row) { candyCells.push_back(cellAt(column, row)); }
void RandomLevelInitializer::setRandomizerAt(int column, int row) { randomizerCells.push_back(cellAt(column, row)); }
void RandomLevelInitializer::setBombAt(int column, int row) { bombCells.push_back(cellAt(column, row)); }
void RandomLevelInitializer::setColoringBombAt(int column, int row) {
    coloringBombCells.push_back(cellAt(column, row));
}
void RandomLevelInitializer::setTransparentAt(int column, int row) { cloudCells.push_back(cellAt(column, row)); }
void RandomLevelInitializer::setHintAt(int column, int row) { hintCells.push_back(cellAt(column, row)); }

void RandomLevelInitializer::setAvatarAt(const std::string& frameName, int column, int row) {
    avatarCells.emplace_back(frameName, cellAt(column, row));
}

void RandomLevelInitializer::addRope(int row1, int column1, int row2, int column2) {
    ropes.push_back(LevelRopeDef{row1, row2, column1, column2});
}

void RandomLevelInitializer::setColorChangeableAt(int column, int row) {
    colorChangeableCells.push_back(cellAt(column, row));
}

void RandomLevelInitializer::addBoost(const BoostTypes&) {}

void RandomLevelInitializer::SetNewRows(int, puzzle::BoardProtocol*) {}

// ---- board fill

void RandomLevelInitializer::SetLevel(puzzle::BoardProtocol* board) {
    if (board == nullptr) return;
    // The fill works on references to this description and the board, and both are needed only
    // until run() returns.
    BoardFill(*this, *board).run();
}

// ---- thinning

RandomLevelInitializer::CellList RandomLevelInitializer::RemoveFromVector(const CellList& list, int n) {
    return removeEntries(list, n);
}

RandomLevelInitializer::ValueCellList RandomLevelInitializer::RemoveFromVector(const ValueCellList& list, int n) {
    return removeEntries(list, n);
}

void RandomLevelInitializer::RemoveFromDictionary(int color, float fraction) {
    // Looked up with find because operator[] would add an empty list for a colour the level does
    // not have.
    auto found = colorCells.find(color);
    if (found == colorCells.end()) return;
    // Compared as float before the cast, so a product too large for an int is never converted.
    // With 7 cells and a fraction of 0.5 the product is 3.5 and 3 cells go; with a fraction of 1.2
    // it is 8.4 and all 7 go.
    const float product = static_cast<float>(found->second.size()) * fraction;
    // a product beyond the list (amounts above 100) drops the whole list
    const int count = product >= static_cast<float>(found->second.size()) ? static_cast<int>(found->second.size())
                                                                          : static_cast<int>(product);
    found->second = RemoveFromVector(found->second, count);
}

void RandomLevelInitializer::SetEditForEase(int amount) {
    puzzle::SharedMembers* shared = puzzle::SharedMembers::getInstance();
    const int levelRows = shared->levelRows;
    const int boardColumns = shared->boardColumns;
    std::size_t listedCells = 0;
    // Counted over all keys of colorCells, the special ones thinned further down included, and
    // before anything is removed.
    for (const auto& entry : colorCells) listedCells += entry.second.size();
    const float fraction = static_cast<float>(amount) / 100.0f;

    // Skipped only when twoColorPercent is above 70 and the listed cells fill at most 30 percent
    // of the board. On 20 rows of 10 columns that means 60 cells or fewer.
    if (twoColorPercent <= 70 || static_cast<double>(listedCells) > 0.3 * levelRows * boardColumns) {
        // Added as long long so that a large amount cannot overflow. With an amount of 20, 60
        // becomes 80 and 90 is capped at 100.
        const long long raised = static_cast<long long>(twoColorPercent) + amount;
        twoColorPercent = raised < 100 ? static_cast<int>(raised) : 100;
        // The order of the colours decides which draws each list gets, so changing it gives a
        // different level from the same generator state.
        for (int color : {6, 5, 4, 1, 2, 3}) RemoveFromDictionary(color, fraction);
    }

    auto lower = [amount](int& percent) {
        // Values below 10 or above 100 stay as they are. With an amount of 15, 40 becomes 25 and
        // 12 becomes 0 rather than negative.
        if (percent >= 10 && percent <= 100) percent = amount < percent ? percent - amount : 0;
    };
    lower(slimePercent);
    lower(snowPercent);

    // These two are thinned whether or not the block for the plain colours ran.
    RemoveFromDictionary(BallColor::Dark, fraction);
    RemoveFromDictionary(BallColor::Diamond, fraction);

    const int entries = static_cast<int>(fraction);
    for (ValueCellList* list : {&countdownCells, &iceCells, &spreadCells}) {
        if (!list->empty()) *list = RemoveFromVector(*list, entries);
    }

    RemoveFromDictionary(BallColor::BlackHole, fraction);
}
