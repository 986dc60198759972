/*
 * Interpolates a ProgressTimer's percentage linearly over the action's duration. Starting an
 * action fixes from_, and update then blends from_ towards to_. Both classes share that update and
 * differ in where from_ comes from.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/images/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new (std::nothrow) ProgressTo();
    if (action == nullptr) return nullptr;
    action->to_ = percentage;
    return autoreleasedOrNull(action, action->initWithDuration(duration));
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

void ProgressTo::update(float t) {
    auto* timer = dynamic_cast<ProgressTimer*>(target_);
    if (timer == nullptr) return;
    // From 20 to 80, t = 0.25 gives 20 + 60 * 0.25 = 35. At t >= 1 to_ is set as it stands, so
    // rounding cannot leave the timer just short of its end value.
    timer->setPercentage(t >= 1.0f ? to_ : from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new (std::nothrow) ProgressFromTo();
    if (action == nullptr) return nullptr;
    action->start_ = fromPercentage;
    action->to_ = toPercentage;
    return autoreleasedOrNull(action, action->initWithDuration(duration));
}

// Calls ActionInterval directly and so skips ProgressTo's version, which would take from_ from the
// timer.
void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = start_;
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, start_, to_); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, start_); }

}  // namespace engine
