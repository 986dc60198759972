/*
 * Turns elapsed time into an opacity that falls and rises as a triangle wave.
 */
#include "board/EndlessBlink.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace puzzle {

EndlessBlink* EndlessBlink::create(float halfPeriod) {
    auto* blink = new (std::nothrow) EndlessBlink();
    if (blink == nullptr) return nullptr;
    // Zero or less is replaced because step divides by this value.
    blink->halfPeriod_ = halfPeriod > 0.0f ? halfPeriod : 1e-3f;
    blink->autorelease();
    return blink;
}

void EndlessBlink::startWithTarget(engine::Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0f;
}

void EndlessBlink::step(float dt) {
    // With halfPeriod_ 2, elapsed_ 1 and 3 both give phase 0.5 and opacity 128; wrapping at 4
    // carries any overshoot into the next cycle.
    elapsed_ = std::fmod(elapsed_ + dt, 2.0f * halfPeriod_);
    if (target_ == nullptr) return;
    const float phase = elapsed_ < halfPeriod_ ? 1.0f - elapsed_ / halfPeriod_ : (elapsed_ - halfPeriod_) / halfPeriod_;
    target_->setOpacity(static_cast<uint8_t>(std::lround(255.0f * phase)));
}

engine::Action* EndlessBlink::clone() const { return create(halfPeriod_); }

}  // namespace puzzle
