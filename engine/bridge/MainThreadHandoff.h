#pragma once

// Hand-off of answers that the platform half delivers on its own thread to
// the game thread. The platform thread only records the answer, under a
// mutex; a selector on the game thread takes it over and runs the game's
// callback. The mutex orders the data before the flag that announces it, so
// the game thread never sees an answer half-written. Neither primitive calls
// the Scheduler from the platform thread.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/GameThreadQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

// One answer to one question. The game thread calls await() when it asks the
// question: that drops any earlier answer and schedules a per-frame selector
// (target: this object, key: the one given to the constructor). The platform
// thread calls post() when the answer is known. The selector checks the
// answer every frame; once it is there it takes it, unschedules itself and
// runs the callback with it. A second post() before the answer is taken
// replaces the first. The object must outlive the threads that post to it and
// is destroyed on the game thread.
template <typename T>
class SingleAnswer {
public:
    using Callback = std::function<void(T)>;

    explicit SingleAnswer(std::string key = "SingleAnswer") : key_(std::move(key)) {}
    ~SingleAnswer() { cancel(); }
    SingleAnswer(const SingleAnswer&) = delete;
    SingleAnswer& operator=(const SingleAnswer&) = delete;

    // game thread: waits for the answer to a new question
    void await(Callback callback) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            answer_.reset();
        }
        callback_ = std::move(callback);
        Director::getInstance()->getScheduler()->schedule([this](float) { poll(); }, this, 0.0f, false, key_);
    }

    // any thread
    void post(T value) {
        std::lock_guard<std::mutex> lock(mutex_);
        answer_ = std::move(value);
    }

    // game thread: stops waiting; the callback is dropped
    void cancel() {
        Director::getInstance()->getScheduler()->unschedule(key_, this);
        callback_ = nullptr;
    }

    // game thread
    bool isWaiting() const { return Director::getInstance()->getScheduler()->isScheduled(key_, this); }
    const std::string& key() const { return key_; }

private:
    void poll() {
        std::optional<T> taken;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!answer_) return;
            taken.swap(answer_);
        }
        Director::getInstance()->getScheduler()->unschedule(key_, this);
        Callback callback = std::move(callback_);
        callback_ = nullptr;
        // the callback may await the next answer
        if (callback) callback(std::move(*taken));
    }

    const std::string key_;
    Callback callback_;  // game thread only
    std::mutex mutex_;
    std::optional<T> answer_;  // guarded by mutex_
};

// A stream of answers. The platform thread appends them; the first answer
// starts a selector (key given to the constructor) that runs every kInterval
// seconds from then on and, on each run, hands every queued answer in order
// to the handler on the game thread.
//
// append() cannot reach the Scheduler, so it posts a start request to the
// GameThreadQueue, which the Director runs at the start of the next frame;
// the request schedules the selector unless it already runs, so later
// answers keep its 1.0 s rhythm. The selector's first run comes kInterval
// seconds of frame time after the frame that started it (that frame
// included). Answers stay queued while no handler is set. The queue can be
// destroyed (on the game thread) while start requests are still pending:
// they hold only a weak reference.
template <typename T>
class AnswerQueue {
public:
    using Handler = std::function<void(T)>;
    static constexpr float kInterval = 1.0f;

    explicit AnswerQueue(std::string key = "AnswerQueue") : state_(std::make_shared<State>()) {
        state_->key = std::move(key);
    }
    ~AnswerQueue() {
        state_->closed = true;
        Director::getInstance()->getScheduler()->unscheduleAllForTarget(state_.get());
    }
    AnswerQueue(const AnswerQueue&) = delete;
    AnswerQueue& operator=(const AnswerQueue&) = delete;

    // game thread
    void setHandler(Handler handler) { state_->handler = std::move(handler); }

    // any thread
    void append(T value) {
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->answers.push_back(std::move(value));
        }
        std::weak_ptr<State> weak = state_;
        GameThreadQueue::getInstance()->post([weak] {
            if (auto state = weak.lock()) start(state);
        });
    }

    // any thread
    std::size_t pending() const {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->answers.size();
    }

    // game thread
    bool isRunning() const { return Director::getInstance()->getScheduler()->isScheduled(state_->key, state_.get()); }
    // game thread: stops the selector and drops the queued answers
    void stop() {
        Director::getInstance()->getScheduler()->unschedule(state_->key, state_.get());
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->answers.clear();
    }

private:
    struct State {
        std::string key;
        Handler handler;      // game thread only
        bool closed = false;  // game thread only: the queue is gone
        mutable std::mutex mutex;
        std::deque<T> answers;  // guarded by mutex
    };

    static void start(const std::shared_ptr<State>& state) {
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        if (state->closed || scheduler->isScheduled(state->key, state.get())) return;
        // the selector holds the state, so a handler may destroy its queue
        scheduler->schedule([state](float) { run(*state); }, state.get(), kInterval, false, state->key);
    }

    static void run(State& state) {
        if (!state.handler) return;
        const Handler handler = state.handler;  // the handler may replace itself
        std::deque<T> batch;
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            batch.swap(state.answers);
        }
        // answers appended meanwhile wait for the next run
        for (T& answer : batch) handler(std::move(answer));
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
