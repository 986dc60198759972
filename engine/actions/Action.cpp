/*
 * Turns frame times into progress: a timed action adds up dt and hands update() a share from 0 to
 * 1, an instant one hands it 1 and is done. Starting an action resets its progress, so it can run
 * again.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/base/FrameTime.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

// originalTarget_ stays set after a stop.
void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    // a zero duration would divide by zero
    duration_ = duration > 0.0f ? duration : 1e-6f;
    elapsed_ = 0.0;
    return true;
}

bool ActionInterval::reachedEnd() const { return timeReached(elapsed_, duration_); }

bool ActionInterval::isDone() const { return reachedEnd(); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    // time counts from the frame in which the action started
    elapsed_ += dt;
    // At the end t is exactly 1, whatever the quotient; before that, 0.5 s of 2 s gives 0.25.
    const double t = reachedEnd() ? 1.0 : std::max(0.0, std::min(1.0, elapsed_ / duration_));
    update(static_cast<float>(t));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1.0f);
    done_ = true;
}

}  // namespace engine
