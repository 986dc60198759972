#include "engine/actions/ActionManager.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    action->retain();
    entries_.push_back({action, target, paused, false});
    ++runningPerTarget_[target];
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    ++removed_;
    auto found = runningPerTarget_.find(entry.target);
    if (found != runningPerTarget_.end() && --found->second == 0) runningPerTarget_.erase(found);
}

void ActionManager::release(Entry& entry) {
    if (entry.removed) return;
    // released in compact(); stopping it lets an action that is in the middle
    // of its step (its target removed by a callback) see that it must not go on
    markRemoved(entry);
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
    if (!hasActions(target)) return;
    for (auto& entry : entries_) {
        if (entry.target == target) release(entry);
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!hasActions(target)) return;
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
    if (!hasActions(target)) return nullptr;
    for (const auto& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto found = runningPerTarget_.find(target);
    return found != runningPerTarget_.end() ? found->second : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (!hasActions(target)) return;
    for (auto& entry : entries_) {
        if (entry.target == target) entry.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (!hasActions(target)) return;
    for (auto& entry : entries_) {
        if (entry.target == target) entry.paused = false;
    }
}

void ActionManager::compact() {
    if (updating_ != 0 || removed_ == 0) return;
    removed_ = 0;
    // the actions are released once the list is whole again: releasing one
    // may destroy a node, which comes back here
    std::vector<Action*> dead;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) {
            dead.push_back(entries_[i].action);
        } else if (kept++ != i) {
            entries_[kept - 1] = entries_[i];
        }
    }
    entries_.resize(kept);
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
            markRemoved(entries_[i]);
        }
        action->release();
    }
    --updating_;
    compact();
}

}  // namespace engine
