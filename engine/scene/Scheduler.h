#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Runs callbacks once after a delay, every frame, or at an interval, and the
// per-frame updates of registered targets. Everything runs on the game thread
// from update(); callbacks may schedule and unschedule freely while it runs.
// A frame in which nothing is scheduled or unscheduled copies and allocates
// nothing; asking about a target that has nothing scheduled walks no list.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max() - 1;
    static constexpr int kPrioritySystem = std::numeric_limits<int>::min();

    // interval 0 runs every frame. repeat counts the runs after the first
    // (0: once). A key already scheduled for the target gets the new interval.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key) {
        schedule(std::move(callback), target, 0.0f, 0, delay, false, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update of a target, lower priority first.
    void scheduleUpdate(Callback update, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    // what every entry has
    struct Entry {
        Callback callback;
        const void* target = nullptr;
        bool cancelled = false;
    };
    struct Timer : Entry {
        std::string key;
        float interval;
        float delay;
        unsigned repeat;
        unsigned timesRun = 0;
        double elapsed = 0.0;  // double: float sums of frame times drift
        bool delayDone = false;
    };
    struct UpdateEntry : Entry {
        int priority;
    };

    void runTimer(Timer& timer, float dt);
    // every entry that stops being scheduled goes through this
    void cancel(Entry& entry);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    bool hasEntries(const void* target) const { return scheduledPerTarget_.count(target) != 0; }
    void countEntry(const void* target) { ++scheduledPerTarget_[target]; }
    void uncountEntry(const void* target);
    // drops the cancelled entries; only after something was cancelled
    void compact();

    // held by pointer: a callback may add entries, and the vector may move,
    // while the entry that runs it stays where it is
    std::vector<std::unique_ptr<UpdateEntry>> updates_;  // by priority, stable
    // updates added while update() runs: they start with the next frame
    std::vector<std::unique_ptr<UpdateEntry>> addedUpdates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    // targets with entries that are not cancelled, and how many
    std::unordered_map<const void*, unsigned> scheduledPerTarget_;
    std::unordered_set<const void*> paused_;
    std::size_t cancelled_ = 0;  // cancelled entries not dropped yet
    int updating_ = 0;           // depth of update() calls under way
    float timeScale_ = 1.0f;
};

}  // namespace engine
