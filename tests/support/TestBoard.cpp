/*
 * Builds a board that tests can fill and print without a game scene. Balls are made on one shared
 * node, and the element managers live as long as the board. A cell grid can then be turned into
 * text, so a layout can be compared as a string.
 */
#include "support/TestBoard.h"

#include <box2d/box2d.h>

#include "board/ArmorBubbleManager.h"
#include "board/Ball.h"
#include "board/BallRopeManager.h"
#include "board/DollsBubbleManager.h"
#include "board/TurnBubbleManager.h"
#include "engine/scene/Node.h"
#include "levelmodel/LevelInitializer.h"

namespace testing_support {

TestBoard::TestBoard(bool withWorld)
    : ropes_(std::make_unique<puzzle::BallRopeManager>()),
      turns_(std::make_unique<puzzle::TurnBubbleManager>()),
      armor_(std::make_unique<puzzle::ArmorBubbleManager>()),
      dolls_(std::make_unique<puzzle::DollsBubbleManager>()) {
    if (withWorld) {
        world_ = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        // The ropes get a bare pointer; world_ keeps ownership.
        ropes_->SetWorld(world_.get());
    }
    node_ = engine::Node::create();
    // Paired with the release in the destructor.
    node_->retain();
}

TestBoard::~TestBoard() {
    // ropes and bodies go while the world still exists
    ropes_->clear();
    turns_->clear();
    armor_->clear();
    dolls_->clear();
    RemoveAllBubbles();
    node_->release();
}

puzzle::Ball* TestBoard::createBallAt(int row, int column) {
    puzzle::Ball* ball = makeBallAt(row, column, node_);
    // Counts successful creations only and never drops when balls are removed.
    if (ball != nullptr) ++created_;
    return ball;
}

int TestBoard::GravityPercent() { return level_ != nullptr ? level_->GetGravityPercent() : 0; }

std::string TestBoard::Describe(int rows, int columns) const {
    // The cast is needed because DescribeBoard takes a non-const board.
    return DescribeBoard(*const_cast<TestBoard*>(this), rows, columns);
}

std::string DescribeBoard(puzzle::BoardProtocol& board, int rows, int columns) {
    static const char kCodes[] = "0123456789abcd";
    std::string text;
    for (int row = 0; row < rows; ++row) {
        std::string colors;
        std::string seconds;
        bool anySecond = false;
        for (int column = 0; column < columns; ++column) {
            const puzzle::Ball* ball = board.GetBubbleAtIndex(row, column, false);
            if (ball == nullptr) {
                colors += '.';
                // Both strings grow by one character per cell, keeping columns aligned.
                seconds += '.';
                continue;
            }
            const int color = ball->GetColor();
            // The range check also keeps the index inside kCodes.
            colors += color >= 0 && color <= 13 ? kCodes[color] : '?';
            const int second = ball->GetSecondaryColor();
            seconds += second >= 0 && second <= 13 ? kCodes[second] : '?';
            anySecond = anySecond || second != 0;
        }
        text += colors;
        // Colours 1, empty, 12 with seconds 0, empty, 3 give "1.c/0.3"; if every second is 0, just
        // "1.c".
        if (anySecond) text += "/" + seconds;
        text += "\n";
    }
    return text;
}

}  // namespace testing_support
