/*
 * Plays actions that take time: some schedule other actions, the rest move one property of a node
 * from a start to an end value. Starting an action records the target's state, and each update
 * computes the value from that record and the progress, so rounding does not build up over frames.
 * The scheduling actions retain their children, turn their own time into each child's progress,
 * and finish a child with update(1) followed by stop. Any child update may run a callback that
 * stops the whole tree, so target_ is checked again after a finishing update.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FrameTime.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// at most this many runs of a repeated action per frame (a very long frame)
constexpr int kMaxRunsPerStep = 1000;
// what a timed action of no duration is given instead (see initWithDuration)
constexpr double kNoDuration = 1e-5;

// The order of arguments also turns NaN into 1, since a comparison with NaN is false and min then
// keeps its first argument.
double clamp01(double t) { return std::max(0.0, std::min(1.0, t)); }

// Returns the end value itself at the end, because from + (to - from) can miss it by a rounding
// error.
float lerp(float from, float to, float t) { return t >= 1.0f ? to : from + (to - from) * t; }

// Clamps before rounding, as a value outside 0 to 255 would not fit the byte. 127.5 becomes 128,
// 300 becomes 255.
uint8_t toChannel(float value) { return static_cast<uint8_t>(std::lround(std::max(0.0f, std::min(255.0f, value)))); }

// the actions up to the first null one
std::vector<FiniteTimeAction*> listUpToNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : actions) {
        // Lets callers end a list with null: A, null, B yields only A, and a leading null yields
        // an empty list, which the init methods refuse.
        if (action == nullptr) break;
        list.push_back(action);
    }
    return list;
}

std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions.size());
    // The copies are not retained here; the create call that receives the list does that.
    for (const FiniteTimeAction* action : actions) copies.push_back(static_cast<FiniteTimeAction*>(action->clone()));
    return copies;
}

}  // namespace

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new (std::nothrow) Sequence();
    if (sequence == nullptr) return nullptr;
    return autoreleasedOrNull(sequence, sequence->initWithActions(actions));
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    const std::vector<FiniteTimeAction*> list = listUpToNull(actions);
    if (list.empty()) return false;
    double total = 0.0;
    // Stores where each action ends on the sequence's time line. Durations 1, 2 and 0.5 give the
    // ends 1, 3 and 3.5, and the last one is the total duration. The sum is kept in double so that
    // long lists lose little precision.
    for (FiniteTimeAction* action : list) {
        action->retain();
        actions_.push_back(action);
        total += action->getDuration();
        ends_.push_back(total);
    }
    return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // each action starts when its turn comes, from the target's state then
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // At most one child is running: earlier ones were stopped when they finished and later ones
    // have not started. The flag keeps a child that never started from being stopped.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::step(float dt) {
    // Works on elapsed seconds directly. update() below is for an enclosing action that supplies
    // progress, which it turns back into seconds first.
    elapsed_ += dt;
    advanceTo(elapsed_, reachedEnd());
}

void Sequence::update(float t) { advanceTo(static_cast<double>(t) * duration_, t >= 1.0f); }

// Finishes every action whose end has passed, then updates the one that is due, so a long frame
// skips none. With durations 1, 2 and 0.5 and now at 1.5, the first action gets its final update
// and stops; the second starts and gets (1.5 - 1) / 2 = 0.25. toEnd finishes all that remain
// whatever rounding did to the time. current_ only grows here, so an earlier time does not replay
// finished actions.
void Sequence::advanceTo(double now, bool toEnd) {
    while (target_ != nullptr && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double duration = action->getDuration();
        if (toEnd || timeReached(now - start, duration)) {
            action->update(1.0f);
            // a callback may have stopped this sequence (and its target may be gone)
            if (target_ == nullptr) return;
            // Stopped before the next action starts, so the next one reads the target in the state
            // this one left.
            action->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        action->update(static_cast<float>(clamp01((now - start) / duration)));
        return;
    }
}

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // Both the order and each action are reversed. One action without a reverse makes the whole
    // sequence irreversible, since leaving it out would change the result.
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        auto* action = static_cast<FiniteTimeAction*>((*it)->reverse());
        if (action == nullptr) return nullptr;
        reversed.push_back(action);
    }
    return create(reversed);
}

// ---------------------------------------------------------------- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new (std::nothrow) Spawn();
    if (spawn == nullptr) return nullptr;
    return autoreleasedOrNull(spawn, spawn->initWithActions(actions));
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    const std::vector<FiniteTimeAction*> list = listUpToNull(actions);
    if (list.empty()) return false;
    float longest = 0.0f;
    for (FiniteTimeAction* action : list) {
        action->retain();
        actions_.push_back(action);
        // The spawn lasts as long as its longest child: durations 1 and 3 give 3.
        longest = std::max(longest, action->getDuration());
    }
    // stop() indexes the flags without checking their size, so there has to be one per action even
    // before the first start.
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children record the target's state now, at the same moment, unlike in a sequence. Two
    // children that write the same property therefore do not add up; the later one in the list
    // overwrites the earlier one each frame.
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            // Set before the call, so that a nested stop() does not stop the same action twice.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::step(float dt) {
    elapsed_ += dt;
    advanceTo(elapsed_, reachedEnd());
}

void Spawn::update(float t) { advanceTo(static_cast<double>(t) * duration_, t >= 1.0f); }

void Spawn::advanceTo(double now, bool toEnd) {
    // The target is tested on every pass because a child's update can stop the spawn, and then the
    // remaining children must not be updated.
    for (std::size_t i = 0; i < actions_.size() && target_ != nullptr; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        const double duration = action->getDuration();
        if (toEnd || timeReached(now, duration)) {
            action->update(1.0f);
            // If the update stopped this spawn, stop() has already dealt with this child and the
            // others.
            if (target_ == nullptr) return;
            finished_[i] = true;
            action->stop();
        } else {
            // Each child runs on its own duration: at 1.5 seconds a child of 3 seconds gets 0.5,
            // while one of 1 second has already finished.
            action->update(static_cast<float>(clamp01(now / duration)));
        }
    }
}

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

// The children keep their order and still start together. Reversing children of 1 and 3 seconds
// leaves the short one in the first second; it is not moved to the end.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const FiniteTimeAction* action : actions_) {
        auto* back = static_cast<FiniteTimeAction*>(action->reverse());
        if (back == nullptr) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

// ---------------------------------------------------------------- DelayTime

DelayTime* DelayTime::create(float duration) {
    auto* delay = new (std::nothrow) DelayTime();
    if (delay == nullptr) return nullptr;
    return autoreleasedOrNull(delay, delay->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const { return create(duration_); }

// Waiting has no direction, so the reverse is just another delay of the same length.
DelayTime* DelayTime::reverse() const { return clone(); }

// ---------------------------------------------------------------- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) return nullptr;
    auto* repeat = new (std::nothrow) Repeat();
    if (repeat == nullptr) return nullptr;
    assignRetained(repeat->inner_, action);
    repeat->times_ = times;
    // Three runs of 0.5 seconds give 1.5. The product is formed in double and narrowed once. With
    // times 0 the loop in advanceTo never starts the inner action.
    return autoreleasedOrNull(repeat,
                              repeat->initWithDuration(static_cast<float>(double(action->getDuration()) * times)));
}

Repeat::~Repeat() { safeRelease(inner_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    // Between two runs the inner action is already stopped, and the flag prevents a second stop.
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::step(float dt) {
    elapsed_ += dt;
    advanceTo(elapsed_, reachedEnd());
}

void Repeat::update(float t) { advanceTo(static_cast<double>(t) * duration_, t >= 1.0f); }

void Repeat::advanceTo(double now, bool toEnd) {
    const double duration = inner_->getDuration();
    while (target_ != nullptr && completed_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        // Multiplied from the count instead of added up run by run, so the error does not grow
        // with the number of runs.
        const double start = duration * completed_;
        if (toEnd || timeReached(now - start, duration)) {
            inner_->update(1.0f);
            if (target_ == nullptr) return;
            // Each run is stopped and started again, so a relative action such as MoveBy continues
            // from where the last run ended.
            inner_->stop();
            innerStarted_ = false;
            ++completed_;
            continue;
        }
        inner_->update(static_cast<float>(clamp01((now - start) / duration)));
        return;
    }
}

Repeat* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_); }

Repeat* Repeat::reverse() const {
    auto* back = static_cast<FiniteTimeAction*>(inner_->reverse());
    return back != nullptr ? create(back, times_) : nullptr;
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    auto* repeat = new (std::nothrow) RepeatForever();
    if (repeat == nullptr) return nullptr;
    assignRetained(repeat->inner_, action);
    // This is the length of a single run. step() does not end the repetition when that time has
    // passed.
    return autoreleasedOrNull(repeat, repeat->initWithDuration(action->getDuration()));
}

RepeatForever::~RepeatForever() { safeRelease(inner_); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The position within the current run, kept apart from elapsed_, which goes on growing.
    runTime_ = 0.0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_ != nullptr) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    elapsed_ += dt;
    runTime_ += dt;
    const double duration = inner_->getDuration();
    // Without this case a duration of 1e-5 would ask for more than 1600 runs in a frame of 1/60
    // second, and a duration of 0 would be divided by below.
    if (duration <= kNoDuration) {
        // a run of instant actions: once per frame
        inner_->update(1.0f);
        if (target_ == nullptr) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        return;
    }
    int runs = 0;
    while (target_ != nullptr && timeReached(runTime_, duration)) {
        inner_->update(1.0f);
        if (target_ == nullptr) return;
        inner_->stop();
        // Carries the surplus into the next run: with a duration of 0.5, a time of 1.2 becomes
        // 0.7, then 0.2, and the last update gets 0.4. The lower bound keeps the time from going
        // negative if the end is accepted slightly early.
        runTime_ = std::max(0.0, runTime_ - duration);
        // At the limit the whole runs still outstanding are dropped and only the position within a
        // run is kept, so they are not caught up in the next frame.
        if (++runs >= kMaxRunsPerStep) runTime_ = std::fmod(runTime_, duration);
        inner_->startWithTarget(target_);
        if (runs >= kMaxRunsPerStep) break;
    }
    if (target_ != nullptr) inner_->update(static_cast<float>(clamp01(runTime_ / duration)));
}

RepeatForever* RepeatForever::clone() const { return create(static_cast<ActionInterval*>(inner_->clone())); }

RepeatForever* RepeatForever::reverse() const {
    auto* back = static_cast<ActionInterval*>(inner_->reverse());
    return back != nullptr ? create(back) : nullptr;
}

// ---------------------------------------------------------------- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new (std::nothrow) ScaleTo();
    if (action == nullptr) return nullptr;
    return autoreleasedOrNull(action, action->initWithScale(duration, scaleX, scaleY));
}

bool ScaleTo::initWithScale(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not at creation, so an action later in a sequence begins at the scale
    // the earlier ones left.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_ == nullptr) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new (std::nothrow) ScaleBy();
    if (action == nullptr) return nullptr;
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    // The end values set here do not last: startWithTarget replaces them with the start scale
    // times the factors.
    return autoreleasedOrNull(action, action->initWithScale(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call has to come first, as it reads the start scale used below. A scale of 1.5 with
    // factor 2 ends at 3, and update() is inherited unchanged.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// Copies the factors and not endX_ and endY_, which depend on the node last started on.
ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse. Otherwise factor 2 is undone by 0.5.
    if (factorX_ == 0.0f || factorY_ == 0.0f) return nullptr;
    return create(duration_, 1.0f / factorX_, 1.0f / factorY_);
}

// ---------------------------------------------------------------- MoveTo / MoveBy

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new (std::nothrow) MoveTo();
    if (action == nullptr) return nullptr;
    action->end_ = position;
    return autoreleasedOrNull(action, action->initWithDuration(duration));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_ == nullptr) return;
    // Writes an absolute position, so changes others make to it during the move are overwritten at
    // the next update.
    target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new (std::nothrow) MoveBy();
    if (action == nullptr) return nullptr;
    action->delta_ = delta;
    return autoreleasedOrNull(action, action->initWithDuration(duration));
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Turns the offset into an end point once per start, after which the inherited update() does
    // the rest. delta_ stays untouched, so a repeated run adds it again.
    end_ = start_ + delta_;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, delta_ * -1.0f); }

// ---------------------------------------------------------------- FadeTo / FadeIn / FadeOut

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new (std::nothrow) FadeTo();
    if (action == nullptr) return nullptr;
    return autoreleasedOrNull(action, action->initWithOpacity(duration, opacity));
}

bool FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Fades begin at the current opacity. A FadeIn on an opaque node therefore goes from 255 to
    // 255 and changes nothing.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr) return;
    // The difference is taken in float, so fading down works as well: from 200 to 100 at t 0.25
    // gives 175.
    target_->setOpacity(t >= 1.0f ? end_ : toChannel(start_ + (float(end_) - float(start_)) * t));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

FadeIn* FadeIn::create(float duration) {
    auto* action = new (std::nothrow) FadeIn();
    if (action == nullptr) return nullptr;
    return autoreleasedOrNull(action, action->initWithOpacity(duration, 255));
}

FadeIn* FadeIn::clone() const { return create(duration_); }

// Fades to 0 and not to the opacity the node had before, which this action does not pass on.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* action = new (std::nothrow) FadeOut();
    if (action == nullptr) return nullptr;
    return autoreleasedOrNull(action, action->initWithOpacity(duration, 0));
}

FadeOut* FadeOut::clone() const { return create(duration_); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// ---------------------------------------------------------------- TintTo / TintBy

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new (std::nothrow) TintTo();
    if (action == nullptr) return nullptr;
    action->end_ = color;
    return autoreleasedOrNull(action, action->initWithDuration(duration));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_ == nullptr) return;
    // Sets the exact end colour without going through the interpolation and its rounding.
    if (t >= 1.0f) {
        target_->setColor(end_);
        return;
    }
    auto channel = [t](uint8_t from, uint8_t to) { return toChannel(from + (float(to) - float(from)) * t); };
    target_->setColor({channel(start_.r, end_.r), channel(start_.g, end_.g), channel(start_.b, end_.b)});
}

TintTo* TintTo::clone() const { return create(duration_, end_); }

// The deltas are signed and wider than a channel, so they can darken as well as brighten over the
// full range.
TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* action = new (std::nothrow) TintBy();
    if (action == nullptr) return nullptr;
    action->deltaR_ = deltaRed;
    action->deltaG_ = deltaGreen;
    action->deltaB_ = deltaBlue;
    return autoreleasedOrNull(action, action->initWithDuration(duration));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (target_ == nullptr) return;
    // toChannel limits each result: a channel of 200 with delta 100 shows 250 at t 0.5 and stays
    // at 255 from t 0.55 on.
    auto channel = [t](uint8_t from, int16_t delta) { return toChannel(from + float(delta) * t); };
    target_->setColor({channel(start_.r, deltaR_), channel(start_.g, deltaG_), channel(start_.b, deltaB_)});
}

TintBy* TintBy::clone() const { return create(duration_, deltaR_, deltaG_, deltaB_); }

TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return create(duration_, static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_),
                  static_cast<int16_t>(-deltaB_));
}

// ---------------------------------------------------------------- RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new (std::nothrow) RotateTo();
    if (action == nullptr) return nullptr;
    action->end_ = degrees;
    return autoreleasedOrNull(action, action->initWithDuration(duration));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Picks the shorter way round. From 350 to 10 degrees the difference is -340, which becomes
    // +20, so the node turns on to 370 instead of back through 180. Whole turns in the current
    // rotation are dropped first, and a difference of exactly 180 either way is kept as it is.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::fmod(end_ - start_, 360.0f);
    if (diff_ > 180.0f) diff_ -= 360.0f;
    if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(float t) {
    if (target_ == nullptr) return;
    // May end a whole turn away from end_, as 370 for 10, which is the same direction.
    target_->setRotation(start_ + diff_ * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new (std::nothrow) RotateBy();
    if (action == nullptr) return nullptr;
    action->delta_ = degrees;
    return autoreleasedOrNull(action, action->initWithDuration(duration));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Keeps the full angle, unlike RotateTo, so whole turns count: a delta of 720 from 350 turns
    // twice and ends at 1070.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_ == nullptr) return;
    target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

}  // namespace engine
