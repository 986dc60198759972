#pragma once

#include <map>
#include <vector>

class b2World;

namespace puzzle {

class Ball;
class BallRope;

// The ropes of a board, each recorded under both bubbles' ids. The host's
// physics world must outlive the manager (or the manager is cleared first).
class BallRopeManager {
public:
    using RopeList = std::vector<BallRope*>;

    // handed out for a bubble without ropes
    static const RopeList empty_vec;

    explicit BallRopeManager(b2World* world = nullptr);
    ~BallRopeManager();
    BallRopeManager(const BallRopeManager&) = delete;
    BallRopeManager& operator=(const BallRopeManager&) = delete;

    void SetWorld(b2World* world) { world_ = world; }
    b2World* GetWorld() const { return world_; }

    // Ties the two bubbles with a new rope; null when an end is missing.
    BallRope* addRope(Ball* first, Ball* second);
    const RopeList& GetRopes() const { return ropes_; }
    const RopeList& GetRopesForBall(const Ball* ball) const;
    // destroys the rope and forgets it
    void removeRope(BallRope* rope);
    void removeRopesOf(const Ball* ball);
    void clear();

private:
    b2World* world_;
    RopeList ropes_;  // owned
    std::map<int, RopeList> byBall_;
};

}  // namespace puzzle
