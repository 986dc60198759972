#pragma once

#include <memory>
#include <string>

#include "board/BoardProtocol.h"

class b2World;
class LevelInitializer;

namespace engine {
class Node;
}

namespace testing_support {

// A board host for tests: a bubble node, the four element managers and,
// when asked for, a physics world without gravity.
class TestBoard : public puzzle::BoardProtocol {
public:
    explicit TestBoard(bool withWorld = false);
    ~TestBoard() override;

    puzzle::Ball* createBallAt(int row, int column) override;
    puzzle::BallRopeManager* GetRopeManager() override { return ropes_.get(); }
    puzzle::TurnBubbleManager* GetTurnBubbleManager() override { return turns_.get(); }
    puzzle::ArmorBubbleManager* GetArmorBubbleManager() override { return armor_.get(); }
    puzzle::DollsBubbleManager* GetDollsBubbleManager() override { return dolls_.get(); }
    int GravityPercent() override;

    void SetLevel(const LevelInitializer* level) { level_ = level; }
    engine::Node* GetBubblesNode() const { return node_; }
    b2World* GetWorld() const { return world_.get(); }
    int GetCreatedCount() const { return created_; }

    // DescribeBoard of this board
    std::string Describe(int rows, int columns) const;

private:
    std::unique_ptr<b2World> world_;  // destroyed last
    engine::Node* node_ = nullptr;    // retained
    std::unique_ptr<puzzle::BallRopeManager> ropes_;
    std::unique_ptr<puzzle::TurnBubbleManager> turns_;
    std::unique_ptr<puzzle::ArmorBubbleManager> armor_;
    std::unique_ptr<puzzle::DollsBubbleManager> dolls_;
    const LevelInitializer* level_ = nullptr;
    int created_ = 0;
};

// One line per row from 0 to rows - 1, one character per column from 0 to
// columns - 1: '.' no bubble, else the colour as 0-9 and a-d (10-13),
// followed by "/" and the second colours of that row when any is set.
std::string DescribeBoard(puzzle::BoardProtocol& board, int rows, int columns);

}  // namespace testing_support
