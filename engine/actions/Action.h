#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. An action runs on one target node at a time; the
// action manager steps it every frame until isDone().
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // dt in seconds since the last frame
    virtual void step(float dt);
    // t in 0..1 for timed actions
    virtual void update(float t);
    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a duration; elapsed time drives update(t).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0.0f;
};

// Base of the timed actions: accumulates elapsed time and calls update(t).
class ActionInterval : public FiniteTimeAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    bool initWithDuration(float duration);
    // true once the elapsed time has reached the duration
    bool reachedEnd() const;
    // accumulated in double: float sums of frame times drift
    double elapsed_ = 0.0;
};

// Base of the actions that act at once (call function, show, hide, ...).
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool done_ = false;
};

}  // namespace engine
