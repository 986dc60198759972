/*
 * Ties pairs of bubbles with ropes and finds them again by bubble. ropes_ holds each rope once and
 * stands for its ownership, while byBall_ lists the same pointers under the ids of both ends.
 * addRope fills both and removeRope empties both, so the two stay in step.
 */
#include "board/BallRopeManager.h"

#include <algorithm>
#include <new>

#include "board/Ball.h"
#include "board/BallRope.h"
#include "engine/base/Log.h"

namespace puzzle {

const BallRopeManager::RopeList BallRopeManager::empty_vec;

BallRopeManager::BallRopeManager(b2World* world) : world_(world) {}

BallRopeManager::~BallRopeManager() { clear(); }

BallRope* BallRopeManager::addRope(Ball* first, Ball* second) {
    if (first == nullptr || second == nullptr || first == second) {
        ENGINE_LOGW("ropes", "a rope needs two different bubbles");
        return nullptr;
    }
    auto* rope = new (std::nothrow) BallRope(world_, first, second, Ball::PhysicsRatio());
    if (rope == nullptr) return nullptr;
    ropes_.push_back(rope);
    byBall_[first->GetId()].push_back(rope);
    byBall_[second->GetId()].push_back(rope);
    return rope;
}

const BallRopeManager::RopeList& BallRopeManager::GetRopesForBall(const Ball* ball) const {
    if (ball == nullptr) return empty_vec;
    auto found = byBall_.find(ball->GetId());
    return found != byBall_.end() ? found->second : empty_vec;
}

void BallRopeManager::removeRope(BallRope* rope) {
    auto found = std::find(ropes_.begin(), ropes_.end(), rope);
    // An unknown pointer is dropped here before anything reads through it.
    if (found == ropes_.end()) return;
    ropes_.erase(found);
    // The ids are the rope's own copies, so neither bubble is touched here.
    for (int id : {rope->GetFirstId(), rope->GetSecondId()}) {
        auto entry = byBall_.find(id);
        if (entry == byBall_.end()) continue;
        RopeList& list = entry->second;
        list.erase(std::remove(list.begin(), list.end(), rope), list.end());
        if (list.empty()) byBall_.erase(entry);
    }
    delete rope;
}

void BallRopeManager::removeRopesOf(const Ball* ball) {
    // Copied, because removeRope edits the list that GetRopesForBall refers to and erases it with
    // its last rope.
    const RopeList ropes = GetRopesForBall(ball);
    for (BallRope* rope : ropes) removeRope(rope);
}

void BallRopeManager::clear() {
    for (BallRope* rope : ropes_) delete rope;
    ropes_.clear();
    byBall_.clear();
}

}  // namespace puzzle
