/*
 * Gives level code a board to fill: bubbles hang under one retained node, and each getter hands
 * out a manager that the board holds by value, so those pointers last only as long as the board.
 */
#pragma once

#include "board/ArmorBubbleManager.h"
#include "board/BallRopeManager.h"
#include "board/BoardProtocol.h"
#include "board/DollsBubbleManager.h"
#include "board/TurnBubbleManager.h"
#include "engine/scene/Node.h"

// A board host for the benchmarks: a bubble node and the element managers,
// no physics world.
class BenchBoard : public puzzle::BoardProtocol {
public:
    BenchBoard() : node_(engine::Node::create()) { node_->retain(); }
    ~BenchBoard() override {
        // Members are destroyed after this body, when node_ is already released, so the managers
        // are emptied here first and the node goes last.
        dolls_.clear();
        turns_.clear();
        armor_.clear();
        ropes_.clear();
        RemoveAllBubbles();
        node_->release();
    }

    puzzle::Ball* createBallAt(int row, int column) override { return makeBallAt(row, column, node_); }
    puzzle::BallRopeManager* GetRopeManager() override { return &ropes_; }
    puzzle::TurnBubbleManager* GetTurnBubbleManager() override { return &turns_; }
    puzzle::ArmorBubbleManager* GetArmorBubbleManager() override { return &armor_; }
    puzzle::DollsBubbleManager* GetDollsBubbleManager() override { return &dolls_; }
    int GravityPercent() override { return 0; }

private:
    engine::Node* node_;
    puzzle::BallRopeManager ropes_;
    puzzle::TurnBubbleManager turns_;
    puzzle::ArmorBubbleManager armor_;
    puzzle::DollsBubbleManager dolls_;
};
