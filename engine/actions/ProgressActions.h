#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Moves a ProgressTimer's percentage from its value at the start to a given
// one. Does nothing on another kind of node.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

protected:
    ProgressTo() = default;
    float from_ = 0.0f;
    float to_ = 0.0f;
};

// Moves a ProgressTimer's percentage from one value to another.
class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

protected:
    ProgressFromTo() = default;

private:
    float start_ = 0.0f;
};

}  // namespace engine
