#include "engine/actions/ActionManager.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); compact(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    action->retain();
    entries_.push_back({action, target, paused, false});
    action->startWithTarget(target);
}

void ActionManager::release(Entry& entry) {
    if (entry.removed) return;
    // released in compact(); stopping it lets an action that is in the middle
    // of its step (its target removed by a callback) see that it must not go on
    entry.removed = true;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (auto& entry : entries_) {
        if (!entry.removed && entry.action == action) {
            release(entry);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& entry : entries_) {
        if (entry.target == target) release(entry);
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            release(entry);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (auto& entry : entries_) release(entry);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.removed && e.target == target;
    }));
}

void ActionManager::pauseTarget(Node* target) {
    for (auto& entry : entries_) {
        if (entry.target == target) entry.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    for (auto& entry : entries_) {
        if (entry.target == target) entry.paused = false;
    }
}

void ActionManager::compact() {
    if (updating_ != 0) return;
    std::vector<Action*> dead;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) {
                                      if (e.removed) dead.push_back(e.action);
                                      return e.removed;
                                  }),
                   entries_.end());
    for (Action* action : dead) action->release();
}

void ActionManager::update(float dt) {
    ++updating_;
    // actions added while stepping start stepping next frame
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].paused) continue;
        Action* action = entries_[i].action;
        action->retain();
        action->step(dt);
        // the step may have removed it (or added entries, moving the vector)
        if (!entries_[i].removed && action->isDone()) {
            action->stop();
            entries_[i].removed = true;
        }
        action->release();
    }
    --updating_;
    compact();
}

}  // namespace engine
