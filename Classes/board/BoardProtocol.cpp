#include "board/BoardProtocol.h"

#include <algorithm>
#include <cstdlib>

#include "app/state/SharedMembers.h"
#include "board/ArmorBubbleManager.h"
#include "board/Ball.h"
#include "board/BallRopeManager.h"
#include "board/DollsBubbleManager.h"
#include "board/TurnBubbleManager.h"
#include "engine/images/Sprite.h"
#include "levelmodel/RandomLevelInitializer.h"

namespace puzzle {

namespace {
constexpr int kVisibleWindowRows = 10;
constexpr float kRowSpacing = 0.85f;
}  // namespace

BoardProtocol::BoardProtocol() = default;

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

Ball* BoardProtocol::GetBubbleAtIndex(int row, int column, bool create) {
    auto rowIt = grid_.find(row);
    if (rowIt != grid_.end()) {
        auto cell = rowIt->second.find(column);
        if (cell != rowIt->second.end() && cell->second != nullptr) return cell->second;
    }
    if (!create) return nullptr;
    // never a bubble outside the grid's columns or above its top row
    const int columns = SharedMembers::getInstance()->boardColumns;
    if (row < 0 || column < 0 || (columns > 0 && column >= columns)) return nullptr;
    return createBallAt(row, column);
}

int BoardProtocol::GetNewColorFromLvl(const RandomLevelInitializer* level) {
    if (level == nullptr || level->colorList.empty()) return 0;
    const long index = lrand48() % static_cast<long>(level->colorList.size());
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
    Ball* previous = GetBubbleAtIndex(row, column, false);
    if (previous == ball) return;
    if (previous != nullptr) RemoveBubble(previous);
    ball->retain();
    if (ball->GetBoard() == this) {
        // moving within this board: leave the old cell first
        auto rowIt = grid_.find(ball->GetRow());
        if (rowIt != grid_.end() && rowIt->second.count(ball->GetColumn()) != 0 &&
            rowIt->second[ball->GetColumn()] == ball) {
            DeleteColor(ball->GetColor(), ball->GetRow());
            DeleteColor(ball->GetSecondaryColor(), ball->GetRow());
            rowIt->second.erase(ball->GetColumn());
            if (rowIt->second.empty()) grid_.erase(rowIt);
            ball->release();
        }
    }
    ball->SetIndex(row, column);
    grid_[row][column] = ball;
    ball->AttachToBoard(this);
    AddColor(ball->GetColor(), row);
    AddColor(ball->GetSecondaryColor(), row);
}

void BoardProtocol::RemoveBubble(Ball* ball) {
    if (ball == nullptr) return;
    auto rowIt = grid_.find(ball->GetRow());
    if (rowIt == grid_.end()) return;
    auto cell = rowIt->second.find(ball->GetColumn());
    if (cell == rowIt->second.end() || cell->second != ball) return;
    rowIt->second.erase(cell);
    if (rowIt->second.empty()) grid_.erase(rowIt);
    DeleteColor(ball->GetColor(), ball->GetRow());
    DeleteColor(ball->GetSecondaryColor(), ball->GetRow());
    for (int list = 0; list < BallListCount; ++list) LeaveList(static_cast<EBallList>(list), ball);
    // the managers forget the bubble before it can go away
    if (BallRopeManager* ropes = GetRopeManager()) ropes->removeRopesOf(ball);
    if (TurnBubbleManager* turns = GetTurnBubbleManager()) turns->removeTurnBubble(ball);
    if (ArmorBubbleManager* armor = GetArmorBubbleManager()) armor->removeArmorBubble(ball);
    if (DollsBubbleManager* dolls = GetDollsBubbleManager()) dolls->removeDoll(ball);
    ball->DetachFromBoard();
    ball->DestroyBody();
    ball->GetSprite()->removeFromParent();
    ball->release();
}

void BoardProtocol::RemoveBubbleAtIndex(int row, int column) { RemoveBubble(GetBubbleAtIndex(row, column, false)); }

void BoardProtocol::RemoveAllBubbles() {
    std::vector<Ball*> balls;
    for (auto& row : grid_) {
        for (auto& cell : row.second) {
            if (cell.second != nullptr) balls.push_back(cell.second);
        }
    }
    for (Ball* ball : balls) RemoveBubble(ball);
    grid_.clear();
    for (auto& list : lists_) list.clear();
    colorCounts_.clear();
}

std::size_t BoardProtocol::GetBubblesCount() const {
    std::size_t count = 0;
    for (const auto& row : grid_) count += row.second.size();
    return count;
}

engine::Vec2 BoardProtocol::GetPositionForIndex(int row, int column) const {
    const SharedMembers* shared = SharedMembers::getInstance();
    const float width = static_cast<float>(shared->ballWidth);
    const float shift = (row % 2 != 0) ? width / 2.0f : 0.0f;
    return {shared->boardLeftX + column * width + shift,
            static_cast<float>(shared->boardTopY) - row * kRowSpacing * width};
}

void BoardProtocol::JoinList(EBallList list, Ball* ball) {
    if (ball == nullptr || list < 0 || list >= BallListCount) return;
    std::vector<Ball*>& balls = lists_[list];
    if (std::find(balls.begin(), balls.end(), ball) == balls.end()) balls.push_back(ball);
}

void BoardProtocol::LeaveList(EBallList list, Ball* ball) {
    if (list < 0 || list >= BallListCount) return;
    std::vector<Ball*>& balls = lists_[list];
    balls.erase(std::remove(balls.begin(), balls.end(), ball), balls.end());
}

const std::vector<Ball*>& BoardProtocol::GetList(EBallList list) const {
    static const std::vector<Ball*> none;
    if (list < 0 || list >= BallListCount) return none;
    return lists_[list];
}

bool BoardProtocol::IsInList(EBallList list, const Ball* ball) const {
    const std::vector<Ball*>& balls = GetList(list);
    return std::find(balls.begin(), balls.end(), ball) != balls.end();
}

void BoardProtocol::InitColorStatistics() {
    colorCounts_.clear();
    const int end = SharedMembers::getInstance()->visibleEndRow;
    for (int row = std::max(0, end - kVisibleWindowRows); row < end; ++row) {
        auto rowIt = grid_.find(row);
        if (rowIt == grid_.end()) continue;
        for (const auto& cell : rowIt->second) {
            const Ball* ball = cell.second;
            if (ball == nullptr) continue;
            if (ball->GetColor() > 0) ++colorCounts_[ball->GetColor()];
            if (ball->GetSecondaryColor() > 0) ++colorCounts_[ball->GetSecondaryColor()];
        }
    }
}

void BoardProtocol::AddColor(int color, int row) {
    if (color <= 0) return;
    const int end = SharedMembers::getInstance()->visibleEndRow;
    if (row < end - kVisibleWindowRows || row > end) return;
    ++colorCounts_[color];
}

void BoardProtocol::DeleteColor(int color, int row) {
    if (color <= 0) return;
    const int end = SharedMembers::getInstance()->visibleEndRow;
    if (row < end - kVisibleWindowRows || row > end) return;
    auto found = colorCounts_.find(color);
    // a bubble counted before the last recount may be deleted after it:
    // a count never goes below zero
    if (found == colorCounts_.end()) return;
    if (--found->second <= 0) colorCounts_.erase(found);
}

int BoardProtocol::GetColorCount(int color) const {
    auto found = colorCounts_.find(color);
    return found != colorCounts_.end() ? found->second : 0;
}

std::vector<int> BoardProtocol::GetVisibleColors() const {
    std::vector<int> colors;
    for (const auto& entry : colorCounts_) {
        if (entry.second > 0) colors.push_back(entry.first);
    }
    return colors;
}

}  // namespace puzzle
