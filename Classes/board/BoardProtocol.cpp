/*
 * Keeps the bubbles of a board by row and column, together with the lists, colour counts and
 * manager records that depend on them. RegisterBubble enters a bubble in the grid map, the flat
 * index and the counts and takes one reference; RemoveBubble undoes this, has the managers forget
 * the bubble and then releases it. The counts cover a window of rows placed by visibleEndRow in
 * SharedMembers. Moving that window changes no count by itself: InitColorStatistics has to recount
 * from the grid.
 */
#include "board/BoardProtocol.h"

#include <algorithm>
#include <cstdlib>

#include "app/state/SharedMembers.h"
#include "board/ArmorBubbleManager.h"
#include "board/Ball.h"
#include "board/BallRopeManager.h"
#include "board/DollsBubbleManager.h"
#include "board/GridNodes.h"
#include "board/TurnBubbleManager.h"
#include "engine/images/Sprite.h"
#include "levelmodel/RandomLevelInitializer.h"

namespace puzzle {

namespace {
constexpr int kVisibleWindowRows = 10;
constexpr float kRowSpacing = 0.85f;
}  // namespace

BoardProtocol::BoardProtocol() = default;

// The managers are not told either: their getters are pure virtual here, and the host's overrides
// can no longer be reached from this destructor.
BoardProtocol::~BoardProtocol() {
    // The host's physics world is gone by now: bodies are not touched here
    // (a host that keeps its world longer calls RemoveAllBubbles() first).
    for (auto& row : grid_) {
        for (auto& cell : row.second) {
            if (cell.second == nullptr) continue;
            cell.second->DetachFromBoard();
            cell.second->release();
        }
    }
}

BoardProtocol::Grid& BoardProtocol::GetBubbles() { return grid_; }

Ball* BoardProtocol::findBubble(int row, int column) const {
    // For an indexed cell the grid is not consulted, so a bubble written straight into the map
    // would not be found.
    if (isIndexed(row, column)) return cellIndex_[indexOf(row, column)];
    auto rowIt = grid_.find(row);
    if (rowIt == grid_.end()) return nullptr;
    auto cell = rowIt->second.find(column);
    return cell != rowIt->second.end() ? cell->second : nullptr;
}

Ball* BoardProtocol::GetBubbleAtIndex(int row, int column, bool create) {
    if (Ball* ball = findBubble(row, column)) return ball;
    if (!create) return nullptr;
    // never a bubble outside the grid's columns or above its top row
    const int columns = SharedMembers::getInstance()->boardColumns;
    // A boardColumns of 0 or less sets no limit on the right.
    if (row < 0 || column < 0 || (columns > 0 && column >= columns)) return nullptr;
    return createBallAt(row, column);
}

int BoardProtocol::GetNewColorFromLvl(const RandomLevelInitializer* level) {
    if (level == nullptr || level->colorList.empty()) return 0;
    const long index = lrand48() % static_cast<long>(level->colorList.size());
    // The list's entries are one below the board's colour codes, where 0 means none: an entry of 2
    // comes back as 3.
    return level->colorList[static_cast<std::size_t>(index)] + 1;
}

Ball* BoardProtocol::makeBallAt(int row, int column, engine::Node* parent) {
    Ball* ball = Ball::create(row, column);
    if (ball == nullptr) return nullptr;
    ball->GetSprite()->setPosition(GetPositionForIndex(row, column));
    if (parent != nullptr) parent->addChild(ball->GetSprite());
    RegisterBubble(ball, row, column);
    return ball;
}

void BoardProtocol::RegisterBubble(Ball* ball, int row, int column) {
    if (ball == nullptr) return;
    Ball* previous = findBubble(row, column);
    if (previous == ball) return;
    if (previous != nullptr) RemoveBubble(previous);
    // Taken before the old cell gives up its reference, so that a bubble moving within the board
    // cannot reach a count of zero on the way.
    ball->retain();
    // A bubble's row and column alone don't prove that it is registered, so it must also be found
    // at that cell.
    if (ball->GetBoard() == this && findBubble(ball->GetRow(), ball->GetColumn()) == ball) {
        // moving within this board: leave the old cell first
        unregister(ball);
        ball->release();
    }
    // Has to follow unregister, which finds the old cell and the row for the counts through the
    // bubble's own index.
    ball->SetIndex(row, column);
    GridNodes::setCell(GridNodes::rowAt(grid_, row), column, ball);
    if (isIndexed(row, column)) cellIndex_[indexOf(row, column)] = ball;
    ball->AttachToBoard(this);
    // A bubble with two positive colours counts once under each; codes of 0 or less are ignored.
    AddColor(ball->GetColor(), row);
    AddColor(ball->GetSecondaryColor(), row);
}

// Leaves the lists, the managers' records and the board's reference alone, because a move in
// RegisterBubble also comes through here and the bubble keeps its lists and records then.
void BoardProtocol::unregister(Ball* ball) {
    const int row = ball->GetRow();
    const int column = ball->GetColumn();
    GridNodes::eraseCell(grid_, row, column);
    if (isIndexed(row, column)) cellIndex_[indexOf(row, column)] = nullptr;
    DeleteColor(ball->GetColor(), row);
    DeleteColor(ball->GetSecondaryColor(), row);
}

// Gathered in one struct so that RemoveAllBubbles asks the four virtual getters once and not again
// for each bubble.
BoardProtocol::Managers BoardProtocol::managers() {
    return {GetRopeManager(), GetTurnBubbleManager(), GetArmorBubbleManager(), GetDollsBubbleManager()};
}

void BoardProtocol::dropBubble(Ball* ball, const Managers& managers) {
    // the managers forget the bubble before it can go away
    if (managers.ropes != nullptr) managers.ropes->removeRopesOf(ball);
    if (managers.turns != nullptr) managers.turns->removeTurnBubble(ball);
    if (managers.armor != nullptr) managers.armor->removeArmorBubble(ball);
    if (managers.dolls != nullptr) managers.dolls->removeDoll(ball);
    ball->DetachFromBoard();
    ball->DestroyBody();
    ball->GetSprite()->removeFromParent();
    // Last, since this may destroy the bubble, and the steps above still need it and its sprite.
    ball->release();
}

void BoardProtocol::RemoveBubble(Ball* ball) {
    // A bubble that is not at the cell it names, such as one already removed but still held
    // elsewhere, is left untouched.
    if (ball == nullptr || findBubble(ball->GetRow(), ball->GetColumn()) != ball) return;
    unregister(ball);
    for (int list = 0; list < BallListCount; ++list) LeaveList(static_cast<EBallList>(list), ball);
    dropBubble(ball, managers());
}

void BoardProtocol::RemoveBubbleAtIndex(int row, int column) { RemoveBubble(findBubble(row, column)); }

// Collects the bubbles first and then empties the records whole, which saves searching the lists
// for each bubble as RemoveBubble does. By the time the bubbles are dropped the board is empty, so
// a lookup made during that finds nothing.
void BoardProtocol::RemoveAllBubbles() {
    std::vector<Ball*> balls;
    balls.reserve(GetBubblesCount());
    for (auto& row : grid_) {
        for (auto& cell : row.second) {
            Ball* ball = cell.second;
            // a bubble counts at the cell it knows as its own
            if (ball != nullptr && ball->GetRow() == row.first && ball->GetColumn() == cell.first)
                balls.push_back(ball);
        }
    }
    // the grid, the lists and the statistics go at once
    GridNodes::clear(grid_);
    cellIndex_.fill(nullptr);
    for (auto& list : lists_) list.clear();
    colorCounts_.fill(0);
    otherColorCounts_.clear();
    const Managers all = managers();
    for (Ball* ball : balls) dropBubble(ball, all);
}

std::size_t BoardProtocol::GetBubblesCount() const {
    std::size_t count = 0;
    for (const auto& row : grid_) count += row.second.size();
    return count;
}

engine::Vec2 BoardProtocol::GetPositionForIndex(int row, int column) const {
    const SharedMembers* shared = SharedMembers::getInstance();
    const float width = static_cast<float>(shared->ballWidth);
    // Compared with 0 because -1 % 2 is -1, so negative odd rows are shifted too. With a ballWidth
    // of 40, row 1, column 2 gets x = boardLeftX + 80 + 20 and y = boardTopY - 34.
    const float shift = (row % 2 != 0) ? width / 2.0f : 0.0f;
    return {shared->boardLeftX + column * width + shift,
            static_cast<float>(shared->boardTopY) - row * kRowSpacing * width};
}

void BoardProtocol::JoinList(EBallList list, Ball* ball) {
    if (ball == nullptr || list < 0 || list >= BallListCount) return;
    std::vector<Ball*>& balls = lists_[list];
    // A bubble is in a list at most once, so joining again changes nothing.
    if (std::find(balls.begin(), balls.end(), ball) == balls.end()) balls.push_back(ball);
}

void BoardProtocol::LeaveList(EBallList list, Ball* ball) {
    if (list < 0 || list >= BallListCount || lists_[list].empty()) return;
    std::vector<Ball*>& balls = lists_[list];
    balls.erase(std::remove(balls.begin(), balls.end(), ball), balls.end());
}

const std::vector<Ball*>& BoardProtocol::GetList(EBallList list) const {
    // Static, so that the reference returned for a list out of range stays valid.
    static const std::vector<Ball*> none;
    if (list < 0 || list >= BallListCount) return none;
    return lists_[list];
}

bool BoardProtocol::IsInList(EBallList list, const Ball* ball) const {
    const std::vector<Ball*>& balls = GetList(list);
    return std::find(balls.begin(), balls.end(), ball) != balls.end();
}

void BoardProtocol::InitColorStatistics() {
    colorCounts_.fill(0);
    otherColorCounts_.clear();
    const int end = SharedMembers::getInstance()->visibleEndRow;
    // With visibleEndRow at 12 this counts rows 2 to 11; at 6 the start is held at 0 and rows 0 to
    // 5 are counted.
    for (int row = std::max(0, end - kVisibleWindowRows); row < end; ++row) {
        auto rowIt = grid_.find(row);
        if (rowIt == grid_.end()) continue;
        for (const auto& cell : rowIt->second) {
            const Ball* ball = cell.second;
            if (ball == nullptr) continue;
            countColor(ball->GetColor());
            countColor(ball->GetSecondaryColor());
        }
    }
}

void BoardProtocol::countColor(int color) {
    if (color <= 0) return;
    // Code 15 is the last one counted in the array; 16 goes to the map.
    if (color < kArrayColors) {
        ++colorCounts_[static_cast<std::size_t>(color)];
    } else {
        ++otherColorCounts_[color];
    }
}

void BoardProtocol::uncountColor(int color) {
    if (color <= 0) return;
    // a bubble counted before the last recount may be deleted after it:
    // a count never goes below zero
    if (color < kArrayColors) {
        int& count = colorCounts_[static_cast<std::size_t>(color)];
        if (count > 0) --count;
        return;
    }
    auto found = otherColorCounts_.find(color);
    if (found == otherColorCounts_.end()) return;
    // An entry goes when it reaches zero, so GetColorCount then answers 0 for a colour it doesn't
    // find.
    if (--found->second <= 0) otherColorCounts_.erase(found);
}

bool BoardProtocol::inVisibleWindow(int row) {
    const int end = SharedMembers::getInstance()->visibleEndRow;
    return row >= end - kVisibleWindowRows && row <= end;
}

void BoardProtocol::AddColor(int color, int row) {
    if (color > 0 && inVisibleWindow(row)) countColor(color);
}

void BoardProtocol::DeleteColor(int color, int row) {
    if (color > 0 && inVisibleWindow(row)) uncountColor(color);
}

// Both colours belong to one row, so a single window check serves both. Codes of 0 or less drop
// out in the two calls: moving from 0 to 3 just adds one to colour 3.
void BoardProtocol::moveCountedColor(int from, int to, int row) {
    if (!inVisibleWindow(row)) return;
    uncountColor(from);
    countColor(to);
}

int BoardProtocol::GetColorCount(int color) const {
    // Slot 0 is never counted up, so colour 0 gives 0.
    if (color >= 0 && color < kArrayColors) return colorCounts_[static_cast<std::size_t>(color)];
    auto found = otherColorCounts_.find(color);
    return found != otherColorCounts_.end() ? found->second : 0;
}

std::vector<int> BoardProtocol::GetVisibleColors() const {
    std::vector<int> colors;
    for (int color = 1; color < kArrayColors; ++color) {
        if (colorCounts_[static_cast<std::size_t>(color)] > 0) colors.push_back(color);
    }
    // The map is sorted and holds codes from 16 up, so appending it after the array keeps the
    // result ascending without a sort.
    for (const auto& entry : otherColorCounts_) {
        if (entry.second > 0) colors.push_back(entry.first);
    }
    return colors;
}

}  // namespace puzzle
