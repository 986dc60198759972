#include "engine/base/GameThreadQueue.h"

#include <utility>

namespace engine {

GameThreadQueue* GameThreadQueue::getInstance() {
    // never destroyed: other threads may still post while the process exits
    static GameThreadQueue* queue = new GameThreadQueue();
    return queue;
}

void GameThreadQueue::post(Task task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t GameThreadQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void GameThreadQueue::drain() {
    std::vector<Task> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    for (Task& task : batch) task();
}

void GameThreadQueue::clear() {
    std::vector<Task> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(tasks_);
    }
    // the tasks' captures are destroyed outside the lock
}

}  // namespace engine
