#pragma once

#include "engine/actions/Action.h"

namespace puzzle {

// Fades its target out and back in, each over halfPeriod seconds, forever.
class EndlessBlink : public engine::Action {
public:
    static EndlessBlink* create(float halfPeriod);

    bool isDone() const override { return false; }
    void startWithTarget(engine::Node* target) override;
    void step(float dt) override;
    engine::Action* clone() const override;

    float getHalfPeriod() const { return halfPeriod_; }

private:
    EndlessBlink() = default;
    float halfPeriod_ = 1.0f;
    float elapsed_ = 0.0f;
};

}  // namespace puzzle
