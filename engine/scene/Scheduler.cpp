#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/FrameTime.h"

namespace engine {

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    for (auto& timer : timers_) {
        if (!timer->cancelled && timer->target == target && timer->key == key) {
            timer->interval = interval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->delayDone = timer->delay <= 0.0f;
    timers_.push_back(std::move(timer));
    if (paused) paused_.insert(target);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target && timer->key == key) timer->cancelled = true;
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& t) {
        return !t->cancelled && t->target == target && t->key == key;
    });
}

void Scheduler::scheduleUpdate(Callback update, const void* target, int priority, bool paused) {
    for (auto& entry : updates_) {
        if (!entry->cancelled && entry->target == target) return;
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->callback = std::move(update);
    entry->target = target;
    entry->priority = priority;
    // stable: a new entry goes after the entries of the same priority
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(pos, std::move(entry));
    if (paused) paused_.insert(target);
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& entry : updates_) {
        if (entry->target == target) entry->cancelled = true;
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    for (auto& timer : timers_) {
        if (timer->target == target) timer->cancelled = true;
    }
    paused_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& entry : updates_) entry->cancelled = true;
    for (auto& timer : timers_) timer->cancelled = true;
    paused_.clear();
}

void Scheduler::pauseTarget(const void* target) { paused_.insert(target); }

void Scheduler::resumeTarget(const void* target) { paused_.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return paused_.count(target) != 0; }

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (!timer.delayDone) {
        if (!timeReached(timer.elapsed, timer.delay)) return;
        const float fired = static_cast<float>(timer.elapsed);
        timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        timer.delayDone = true;
        timer.callback(fired);
        if (timer.cancelled) return;
        if (timer.timesRun++ >= timer.repeat) {
            timer.cancelled = true;
            return;
        }
        if (timer.interval <= 0.0f) {
            timer.elapsed = 0.0;
            return;
        }
    }
    if (timer.interval <= 0.0f) {
        // every frame
        const float fired = static_cast<float>(timer.elapsed);
        timer.elapsed = 0.0;
        timer.callback(fired);
        if (!timer.cancelled && timer.timesRun++ >= timer.repeat) timer.cancelled = true;
        return;
    }
    while (!timer.cancelled && timeReached(timer.elapsed, timer.interval)) {
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        timer.callback(timer.interval);
        if (!timer.cancelled && timer.timesRun++ >= timer.repeat) timer.cancelled = true;
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;

    const auto updates = updates_;
    for (const auto& entry : updates) {
        if (entry->cancelled || isTargetPaused(entry->target)) continue;
        entry->callback(dt);
    }

    const auto timers = timers_;
    for (const auto& timer : timers) {
        if (timer->cancelled || isTargetPaused(timer->target)) continue;
        // keep the callback alive while it runs, even if it unschedules itself
        std::shared_ptr<Timer> hold = timer;
        runTimer(*hold, dt);
    }

    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const std::shared_ptr<UpdateEntry>& e) { return e->cancelled; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::shared_ptr<Timer>& t) { return t->cancelled; }),
                  timers_.end());
}

}  // namespace engine
