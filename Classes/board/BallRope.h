#pragma once

#include <vector>

class b2Body;
class b2Joint;
class b2World;

namespace puzzle {

class Ball;

// One physics rope between two bubbles: a chain of small dynamic segments
// joined to each other and, at its ends, to the two bubbles' bodies.
class BallRope {
public:
    // Without a world the rope is kept as a record only.
    BallRope(b2World* world, Ball* first, Ball* second, float ratio);
    ~BallRope();
    BallRope(const BallRope&) = delete;
    BallRope& operator=(const BallRope&) = delete;

    Ball* GetFirst() const { return first_; }
    Ball* GetSecond() const { return second_; }
    int GetFirstId() const { return firstId_; }
    int GetSecondId() const { return secondId_; }
    const std::vector<b2Body*>& GetSegments() const { return segments_; }
    const std::vector<b2Joint*>& GetJoints() const { return joints_; }
    bool Ties(const Ball* ball) const { return ball == first_ || ball == second_; }

private:
    void build(float ratio);

    b2World* world_;
    Ball* first_;
    Ball* second_;
    int firstId_;
    int secondId_;
    std::vector<b2Body*> segments_;
    std::vector<b2Joint*> joints_;
};

}  // namespace puzzle
