/*
 * Bends progress through a power curve before handing it to a wrapped action. Starting, updating
 * and stopping the wrapper does the same to the inner action, so the inner one must not be run
 * separately meanwhile. Cloning and reversing build a new inner action too, so two wrappers made
 * that way share no running state.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

namespace engine {
ActionEase::~ActionEase() { safeRelease(inner_); }

bool ActionEase::initWithAction(ActionInterval* action, float rate) {
    // Written as a negation so that a NaN rate is refused along with zero and negative ones.
    if (action == nullptr || !(rate > 0.0f)) return false;
    assignRetained(inner_, action);
    rate_ = rate;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Without a target there is no run to end, so the inner action is left alone.
    if (target_ != nullptr) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends bypass the curve: the inner action gets exactly 0 and 1, whatever pow would round
    // to.
    if (t <= 0.0f) {
        inner_->update(0.0f);
    } else if (t >= 1.0f) {
        inner_->update(1.0f);
    } else {
        inner_->update(ease(t));
    }
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new (std::nothrow) EaseOut();
    if (ease == nullptr) return nullptr;
    return autoreleasedOrNull(ease, ease->initWithAction(action, rate));
}

float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

EaseOut* EaseOut::clone() const { return create(static_cast<ActionInterval*>(inner_->clone()), rate_); }

EaseOut* EaseOut::reverse() const {
    auto* back = static_cast<ActionInterval*>(inner_->reverse());
    // Rate 2 gives t^0.5; its reverse has rate 0.5 and gives t^2.
    return back != nullptr ? create(back, 1.0f / rate_) : nullptr;
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new (std::nothrow) EaseIn();
    if (ease == nullptr) return nullptr;
    return autoreleasedOrNull(ease, ease->initWithAction(action, rate));
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseIn* EaseIn::clone() const { return create(static_cast<ActionInterval*>(inner_->clone()), rate_); }

EaseIn* EaseIn::reverse() const {
    auto* back = static_cast<ActionInterval*>(inner_->reverse());
    return back != nullptr ? create(back, 1.0f / rate_) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new (std::nothrow) EaseInOut();
    if (ease == nullptr) return nullptr;
    return autoreleasedOrNull(ease, ease->initWithAction(action, rate));
}

// With rate 2, t 0.25 gives 0.5 * 0.5^2 = 0.125, and t 0.75 gives 1 - 0.125 = 0.875.
float EaseInOut::ease(float t) const {
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::pow(u, rate_);
    return 1.0f - 0.5f * std::pow(2.0f - u, rate_);
}

EaseInOut* EaseInOut::clone() const { return create(static_cast<ActionInterval*>(inner_->clone()), rate_); }

EaseInOut* EaseInOut::reverse() const {
    auto* back = static_cast<ActionInterval*>(inner_->reverse());
    // The curve is symmetric about its middle, so the rate stays.
    return back != nullptr ? create(back, rate_) : nullptr;
}

}  // namespace engine
