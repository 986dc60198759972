/*
 * Runs per-frame updates in order of priority and then the keyed timers, each tied to a target
 * pointer. Cancelling only marks an entry and lowers its target's count; the entry stays in its
 * list until the outermost update() ends and compact() drops it, so callbacks can unschedule while
 * the loops are under way. The counts in scheduledPerTarget_ let calls for an idle target return
 * without a search. Pausing is kept apart in a set of targets and holds back both kinds of entry.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/FrameTime.h"

namespace engine {

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (hasEntries(target)) {
        for (auto& timer : timers_) {
            // A cancelled timer may still be in the list under the same key; skipping it lets a
            // key that was just unscheduled start afresh.
            if (!timer->cancelled && timer->target == target && timer->key == key) {
                // The new callback, repeat and delay are dropped and the elapsed time is kept: a
                // timer 0.8 s into a 1 s interval that gets 0.5 s fires on the next frame.
                timer->interval = interval;
                return;
            }
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->delayDone = timer->delay <= 0.0f;
    timers_.push_back(std::move(timer));
    countEntry(target);
    // The pause covers the target's other entries too; passing false does not lift an earlier
    // pause.
    if (paused) paused_.insert(target);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (!hasEntries(target)) return;
    for (auto& timer : timers_) {
        if (timer->target == target && timer->key == key) cancel(*timer);
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    if (!hasEntries(target)) return false;
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::unique_ptr<Timer>& t) {
        return !t->cancelled && t->target == target && t->key == key;
    });
}

void Scheduler::scheduleUpdate(Callback update, const void* target, int priority, bool paused) {
    if (hasEntries(target)) {
        for (const auto* list : {&updates_, &addedUpdates_}) {
            for (const auto& entry : *list) {
                if (!entry->cancelled && entry->target == target) return;
            }
        }
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(update);
    entry->target = target;
    entry->priority = priority;
    countEntry(target);
    // Inserting into the sorted list during the loop would shift the indices, so that an entry
    // could run twice in a frame.
    if (updating_ > 0) {
        addedUpdates_.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
    if (paused) paused_.insert(target);
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // stable: a new entry goes after the entries of the same priority
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    // With priorities 0, 0, 5 a new 0 lands at index 2, just before the 5.
    updates_.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (!hasEntries(target)) return;
    for (auto* list : {&updates_, &addedUpdates_}) {
        for (auto& entry : *list) {
            if (entry->target == target) cancel(*entry);
        }
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (hasEntries(target)) {
        unscheduleUpdate(target);
        for (auto& timer : timers_) {
            if (timer->target == target) cancel(*timer);
        }
    }
    // Done even without entries: a mark left behind would pause a later object at the same
    // address.
    if (!paused_.empty()) paused_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &addedUpdates_}) {
        for (auto& entry : *list) cancel(*entry);
    }
    for (auto& timer : timers_) cancel(*timer);
    paused_.clear();
}

void Scheduler::pauseTarget(const void* target) { paused_.insert(target); }

void Scheduler::resumeTarget(const void* target) {
    if (!paused_.empty()) paused_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const { return !paused_.empty() && paused_.count(target) != 0; }

void Scheduler::uncountEntry(const void* target) {
    auto found = scheduledPerTarget_.find(target);
    if (found == scheduledPerTarget_.end()) return;
    if (--found->second == 0) scheduledPerTarget_.erase(found);
}

void Scheduler::cancel(Entry& entry) {
    // Without this check a second cancel would lower the target's count twice and hide its other
    // entries.
    if (entry.cancelled) return;
    entry.cancelled = true;
    ++cancelled_;
    uncountEntry(entry.target);
}

// Catches up after a long frame: with an interval of 0.5 and a dt of 1.2 the callback runs twice
// with 0.5 each, and 0.2 stays for the next frame.
void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (!timer.delayDone) {
        if (!timeReached(timer.elapsed, timer.delay)) return;
        const float fired = static_cast<float>(timer.elapsed);
        timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        // Set before the callback, so a nested update() does not run the delay again.
        timer.delayDone = true;
        timer.callback(fired);
        if (timer.cancelled) return;
        // Compares before counting: repeat 0 stops after the first run, repeat 2 after the third.
        if (timer.timesRun++ >= timer.repeat) {
            cancel(timer);
            return;
        }
        // Leaves here because the branch below would fire a second time in the same frame.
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
        if (!timer.cancelled && timer.timesRun++ >= timer.repeat) cancel(timer);
        return;
    }
    while (!timer.cancelled && timeReached(timer.elapsed, timer.interval)) {
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        timer.callback(timer.interval);
        if (!timer.cancelled && timer.timesRun++ >= timer.repeat) cancel(timer);
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    ++updating_;

    // updates added while the frame runs wait until it ends, and timers are
    // only added at the end of theirs: the updates present when the frame
    // starts and the timers present when their turn comes run once
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        // The reference outlives growth of the list, since the vector holds pointers.
        UpdateEntry& entry = *updates_[i];
        if (entry.cancelled || isTargetPaused(entry.target)) continue;
        entry.callback(dt);
    }

    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer& timer = *timers_[i];
        if (timer.cancelled || isTargetPaused(timer.target)) continue;
        runTimer(timer, dt);
    }

    // A nested call leaves the lists alone, as the outer loops still index into them.
    if (--updating_ > 0) return;
    if (!addedUpdates_.empty()) {
        std::vector<std::unique_ptr<UpdateEntry>> added;
        added.swap(addedUpdates_);
        for (auto& entry : added) insertUpdate(std::move(entry));
    }
    compact();
}

void Scheduler::compact() {
    if (cancelled_ == 0 || updating_ > 0) return;
    cancelled_ = 0;
    // the dropped entries go last: their callbacks' captures may call back in
    std::vector<std::unique_ptr<UpdateEntry>> droppedUpdates;
    std::vector<std::unique_ptr<Timer>> droppedTimers;
    auto split = [](auto& list, auto& dropped) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->cancelled) {
                dropped.push_back(std::move(list[i]));
            } else if (kept++ != i) {
                list[kept - 1] = std::move(list[i]);
            }
        }
        list.resize(kept);
    };
    split(updates_, droppedUpdates);
    split(timers_, droppedTimers);
}

}  // namespace engine
