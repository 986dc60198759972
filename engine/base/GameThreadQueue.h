#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Tasks that any thread hands to the game thread. The Director runs the
// queued tasks at the start of every frame, before the timers, in the order
// they were posted; a task posted while the queue is being run waits for the
// next frame. The only thread-safe way to reach the Scheduler or the Director
// from another thread.
class GameThreadQueue {
public:
    using Task = std::function<void()>;

    static GameThreadQueue* getInstance();

    // any thread
    void post(Task task);
    std::size_t size() const;

    // game thread: runs the tasks queued so far
    void drain();
    // drops every queued task without running it
    void clear();

private:
    GameThreadQueue() = default;

    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace engine
