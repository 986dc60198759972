#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Runs a timed action on a reshaped time curve; the duration is the wrapped
// action's.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action, float rate);
    virtual float ease(float t) const = 0;

    ActionInterval* inner_ = nullptr;  // retained
    float rate_ = 1.0f;
};

// fast start, slow end: t^(1/rate)
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    EaseOut* reverse() const override;

protected:
    EaseOut() = default;
    float ease(float t) const override;
};

// slow start, fast end: t^rate
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    EaseIn* reverse() const override;

protected:
    EaseIn() = default;
    float ease(float t) const override;
};

// slow start and end: t^rate over each half, mirrored in the second
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    EaseInOut() = default;
    float ease(float t) const override;
};

}  // namespace engine
