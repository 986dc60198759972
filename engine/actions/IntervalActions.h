#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

// Runs actions one after the other. Its duration is the sum of theirs; an
// instant action runs in the frame in which its turn comes, and the time a
// frame overshoots the end of one action goes to the next.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c); a null action ends the list, so a trailing
    // nullptr is allowed. Null when there is no action.
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible<Rest, FiniteTimeAction*>::value && ...), "Sequence::create takes actions");
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    Sequence* clone() const override;
    // the reversed actions in reverse order; null when one has no reverse
    Sequence* reverse() const override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    void advanceTo(double now, bool toEnd);

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<double> ends_;                // end time of each action
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions side by side; its duration is the longest of theirs.
class Spawn : public ActionInterval {
public:
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible<Rest, FiniteTimeAction*>::value && ...), "Spawn::create takes actions");
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

protected:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    void advanceTo(double now, bool toEnd);

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<bool> finished_;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

// Runs an action a number of times.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

protected:
    Repeat() = default;

private:
    void advanceTo(double now, bool toEnd);

    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again; never done. The time by which a frame
// overshoots the end of one run counts towards the next, so the runs do not
// drift.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    RepeatForever() = default;

private:
    ActionInterval* inner_ = nullptr;  // retained
    double runTime_ = 0.0;             // time into the current run
};

// -- actions on a node's properties; each takes the start value from the
// target when it starts

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    ScaleTo() = default;
    bool initWithScale(float duration, float scaleX, float scaleY);
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_ = 1.0f, endY_ = 1.0f;
};

// scales by a factor of the start scale
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

protected:
    ScaleBy() = default;

private:
    float factorX_ = 1.0f, factorY_ = 1.0f;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

protected:
    MoveTo() = default;
    Vec2 start_;
    Vec2 end_;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy() = default;

private:
    Vec2 delta_;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    FadeTo() = default;
    bool initWithOpacity(float duration, uint8_t opacity);
    uint8_t start_ = 255;
    uint8_t end_ = 255;
};

// to full opacity
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

// to full transparency
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

// to a colour
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

protected:
    TintTo() = default;
    Color3B start_;
    Color3B end_;
};

// by a difference per channel (the result is clamped to 0..255)
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

protected:
    TintBy() = default;

private:
    Color3B start_;
    int16_t deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
};

// to an angle in degrees, the short way round
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    RotateTo() = default;

private:
    float end_ = 0.0f;
    float start_ = 0.0f;
    float diff_ = 0.0f;
};

// by an angle in degrees
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;

private:
    float delta_ = 0.0f;
    float start_ = 0.0f;
};

}  // namespace engine
