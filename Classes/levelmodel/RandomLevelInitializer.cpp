#include "levelmodel/RandomLevelInitializer.h"

#include <cstdlib>
#include <set>

#include "app/state/SharedMembers.h"
#include "board/ArmorBubbleManager.h"
#include "board/Ball.h"
#include "board/BallRopeManager.h"
#include "board/BoardProtocol.h"
#include "board/DollsBubbleManager.h"
#include "board/TurnBubbleManager.h"
#include "app/state/BallColor.h"

namespace {

// one value of the process-wide generator modulo n
int draw(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(lrand48() % n);
}

// the number of whole i >= 0 with i < count x percent / 100, in single precision
int attemptsFor(int count, int percent) {
    const float limit = static_cast<float>(count) * static_cast<float>(percent) / 100.0f;
    int attempts = 0;
    while (static_cast<float>(attempts) < limit) ++attempts;
    return attempts;
}

int rowOf(const engine::Vec2& cell) { return static_cast<int>(cell.x); }
int columnOf(const engine::Vec2& cell) { return static_cast<int>(cell.y); }

engine::Vec2 cellAt(int column, int row) { return {static_cast<float>(row), static_cast<float>(column)}; }

puzzle::Ball* lookUp(puzzle::BoardProtocol* board, const engine::Vec2& cell) {
    return board->GetBubbleAtIndex(rowOf(cell), columnOf(cell), false);
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

template <class List>
List removeEntries(const List& list, int n) {
    List result = list;
    for (int i = 0; i < n && !result.empty(); ++i) {
        const int index = draw(static_cast<int>(result.size()));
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

void RandomLevelInitializer::addColor(int color) { colorList.push_back(color - 1); }

void RandomLevelInitializer::setColorAt(int color, int column, int row) {
    colorCells[color].push_back(cellAt(column, row));
}

void RandomLevelInitializer::setRandomColorGroupAt(int group, int column, int row) {
    colorGroups[row][column] = group;
}

void RandomLevelInitializer::setIceLevelAt(int level, int column, int row) {
    iceCells.emplace_back(level, cellAt(column, row));
}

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
void RandomLevelInitializer::setRandomizerAt(int column, int row) {
    randomizerCells.push_back(cellAt(column, row));
}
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
    puzzle::SharedMembers* shared = puzzle::SharedMembers::getInstance();

    SetArrayToZeros(board);

    std::map<int, std::set<int>> emptyCells;
    auto emptyList = colorCells.find(0);
    if (emptyList != colorCells.end()) {
        for (const Cell& cell : emptyList->second) emptyCells[rowOf(cell)].insert(columnOf(cell));
    }
    auto isEmptyCell = [&emptyCells](int row, int column) {
        auto found = emptyCells.find(row);
        return found != emptyCells.end() && found->second.count(column) != 0;
    };

    auto findGroup = [this](int row, int column) -> const int* {
        auto groupRow = colorGroups.find(row);
        if (groupRow == colorGroups.end()) return nullptr;
        auto group = groupRow->second.find(column);
        return group != groupRow->second.end() ? &group->second : nullptr;
    };

    // random fill
    int fillCount = 0;
    if (!colorList.empty()) {
        for (int row = 0; row < rowCount; ++row) {
            for (int column = 0; column < shared->boardColumns; ++column) {
                if (isEmptyCell(row, column)) continue;
                puzzle::Ball* ball = board->GetBubbleAtIndex(row, column, true);
                if (ball == nullptr) continue;
                const int* group = findGroup(row, column);
                int color = 0;
                if (group != nullptr) {
                    auto known = groupColors.find(*group);
                    if (known != groupColors.end()) {
                        color = known->second;
                    } else {
                        color = colorList[draw(static_cast<int>(colorList.size()))];
                        groupColors[*group] = color;
                    }
                } else {
                    color = colorList[draw(static_cast<int>(colorList.size()))];
                }
                ball->SetColor(color + 1);
                ball->SetSecondaryColor(0);
                ++fillCount;
            }
        }
    }

    // random second colours
    if (colorList.size() >= 2) {
        const int attempts = attemptsFor(fillCount, twoColorPercent);
        for (int i = 0; i < attempts; ++i) {
            const int row = draw(rowCount);
            const int column = draw(shared->boardColumns);
            puzzle::Ball* ball = board->GetBubbleAtIndex(row, column, false);
            if (ball == nullptr || ball->GetSecondaryColor() != 0) continue;
            // a list without any other colour would never end the draws
            bool otherColor = false;
            for (int entry : colorList) otherColor = otherColor || entry + 1 != ball->GetColor();
            if (!otherColor) continue;
            int second = 0;
            do {
                second = colorList[draw(static_cast<int>(colorList.size()))] + 1;
            } while (second == ball->GetColor());
            ball->SetSecondaryColor(second);
        }
    }

    // placed colours
    for (const auto& entry : colorCells) {
        if (entry.first == 0) continue;
        for (const Cell& cell : entry.second) {
            puzzle::Ball* ball = lookUp(board, cell);
            if (ball == nullptr) continue;
            ball->SetColor(entry.first);
            ball->SetSecondaryColor(0);
        }
    }

    for (const auto& entry : secondColorCells) {
        if (puzzle::Ball* ball = lookUp(board, entry.second)) ball->SetSecondaryColor(entry.first);
    }

    for (const Cell& cell : cloudCells) {
        puzzle::Ball* ball = board->GetBubbleAtIndex(rowOf(cell), columnOf(cell), true);
        if (ball == nullptr) continue;
        ball->SetIsCloud(true);
        ball->SetIsSlime(false);
        ball->SetIsSnow(false);
        ball->SetIsCandy(false);
        ball->SetSecondaryColor(0);
    }

    for (const auto& entry : avatarCells) {
        puzzle::Ball* ball = lookUp(board, entry.second);
        if (ball != nullptr && ball->GetColor() == BallColor::Avatar) ball->SetAvatarFrameName(entry.first);
    }

    for (const auto& entry : iceCells) {
        puzzle::Ball* ball = lookUp(board, entry.second);
        if (ball != nullptr && inRange(ball->GetColor(), 1, 8)) ball->SetIceLevel(entry.first);
    }

    for (const auto& entry : spreadCells) {
        puzzle::Ball* ball = lookUp(board, entry.second);
        if (ball != nullptr && BallColor::isRegular(ball->GetColor())) ball->SetSpreadingType(entry.first);
    }

    if (puzzle::ArmorBubbleManager* armor = board->GetArmorBubbleManager()) {
        for (const auto& entry : armorCells) {
            puzzle::Ball* ball = lookUp(board, entry.second);
            if (ball != nullptr && BallColor::isRegular(ball->GetColor())) armor->addArmorBubble(ball, entry.first);
        }
    }

    const int slimeAttempts = attemptsFor(fillCount, slimePercent);
    for (int i = 0; i < slimeAttempts; ++i) {
        const int row = draw(rowCount);
        const int column = draw(shared->boardColumns);
        puzzle::Ball* ball = board->GetBubbleAtIndex(row, column, false);
        if (ball != nullptr && ball->GetIceLevel() != 2 && BallColor::isRegular(ball->GetColor())) {
            ball->SetIsSlime(true);
        }
    }
    for (const Cell& cell : slimeCells) {
        if (puzzle::Ball* ball = lookUp(board, cell)) ball->SetIsSlime(true);
    }

    const int snowAttempts = attemptsFor(fillCount, snowPercent);
    for (int i = 0; i < snowAttempts; ++i) {
        const int row = draw(rowCount);
        const int column = draw(shared->boardColumns);
        puzzle::Ball* ball = board->GetBubbleAtIndex(row, column, false);
        if (ball != nullptr && BallColor::isRegular(ball->GetColor())) ball->SetIsSnow(true);
    }
    for (const Cell& cell : snowCells) {
        if (puzzle::Ball* ball = lookUp(board, cell)) ball->SetIsSnow(true);
    }

    auto makeDiamondElement = [](puzzle::Ball* ball) {
        ball->SetColor(BallColor::Diamond);
        ball->SetIsSlime(false);
        ball->SetIsSnow(false);
        ball->SetSecondaryColor(0);
    };
    for (const Cell& cell : randomizerCells) {
        if (puzzle::Ball* ball = lookUp(board, cell)) {
            ball->SetIsColorRandomizer(true);
            makeDiamondElement(ball);
        }
    }
    for (const Cell& cell : bombCells) {
        if (puzzle::Ball* ball = lookUp(board, cell)) {
            ball->SetIsMiniBomb(true);
            makeDiamondElement(ball);
        }
    }
    for (const Cell& cell : coloringBombCells) {
        if (puzzle::Ball* ball = lookUp(board, cell)) {
            ball->SetIsColoringBomb(true);
            makeDiamondElement(ball);
        }
    }

    for (const Cell& cell : candyCells) {
        if (puzzle::Ball* ball = lookUp(board, cell)) ball->SetIsCandy(true);
    }

    if (puzzle::BallRopeManager* ropeManager = board->GetRopeManager()) {
        for (const LevelRopeDef& rope : ropes) {
            puzzle::Ball* first = board->GetBubbleAtIndex(rope.firstRow, rope.firstColumn, false);
            puzzle::Ball* second = board->GetBubbleAtIndex(rope.secondRow, rope.secondColumn, false);
            if (first == nullptr || second == nullptr) continue;
            ropeManager->addRope(first, second);
        }
    }

    if (puzzle::DollsBubbleManager* dolls = board->GetDollsBubbleManager()) {
        dolls->clear();
        int number = 0;
        for (const auto& entry : dollCells) {
            puzzle::Ball* ball = lookUp(board, entry.second);
            if (ball == nullptr) continue;
            ++number;
            ball->SetIsSlime(false);
            ball->SetIceLevel(0);
            ball->SetIsSnow(false);
            ball->SetIsCandy(false);
            dolls->addDollbuble(ball, number);
        }
    }

    for (const auto& entry : turretCells) {
        puzzle::Ball* ball = lookUp(board, entry.second);
        if (ball == nullptr) continue;
        ball->SetSecondaryColor(0);
        ball->SetIsSlime(false);
        ball->SetIceLevel(0);
        ball->SetIsSnow(false);
        ball->SetIsCandy(false);
        ball->SetTurretRadius(entry.first);
    }

    for (const Cell& cell : wingedCells) {
        if (puzzle::Ball* ball = lookUp(board, cell)) ball->SetIsGravity(true);
    }

    if (puzzle::TurnBubbleManager* turns = board->GetTurnBubbleManager()) {
        puzzle::ArmorBubbleManager* armor = board->GetArmorBubbleManager();
        for (const auto& entry : countdownCells) {
            puzzle::Ball* ball = lookUp(board, entry.second);
            if (ball == nullptr) continue;
            const bool armoured = armor != nullptr && armor->GetArmor(ball) != 0;
            turns->addTurnBubble(ball, entry.first + (armoured ? 1 : 0));
        }
    }

    for (const Cell& cell : hintCells) {
        if (puzzle::Ball* ball = lookUp(board, cell)) ball->SetIsHint(true);
    }

    for (auto& row : board->GetBubbles()) {
        for (auto& cell : row.second) {
            if (cell.second != nullptr) cell.second->updateSprite();
        }
    }
}

// ---- thinning

RandomLevelInitializer::CellList RandomLevelInitializer::RemoveFromVector(const CellList& list, int n) {
    return removeEntries(list, n);
}

RandomLevelInitializer::ValueCellList RandomLevelInitializer::RemoveFromVector(const ValueCellList& list, int n) {
    return removeEntries(list, n);
}

void RandomLevelInitializer::RemoveFromDictionary(int color, float fraction) {
    auto found = colorCells.find(color);
    if (found == colorCells.end()) return;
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
    for (const auto& entry : colorCells) listedCells += entry.second.size();
    const float fraction = static_cast<float>(amount) / 100.0f;

    if (twoColorPercent <= 70 || static_cast<double>(listedCells) > 0.3 * levelRows * boardColumns) {
        const long long raised = static_cast<long long>(twoColorPercent) + amount;
        twoColorPercent = raised < 100 ? static_cast<int>(raised) : 100;
        for (int color : {6, 5, 4, 1, 2, 3}) RemoveFromDictionary(color, fraction);
    }

    auto lower = [amount](int& percent) {
        if (percent >= 10 && percent <= 100) percent = amount < percent ? percent - amount : 0;
    };
    lower(slimePercent);
    lower(snowPercent);

    RemoveFromDictionary(BallColor::Dark, fraction);
    RemoveFromDictionary(BallColor::Diamond, fraction);

    const int entries = static_cast<int>(fraction);
    for (ValueCellList* list : {&countdownCells, &iceCells, &spreadCells}) {
        if (!list->empty()) *list = RemoveFromVector(*list, entries);
    }

    RemoveFromDictionary(BallColor::BlackHole, fraction);
}
