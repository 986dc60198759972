#pragma once

#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Node;

// Steps the running actions of every node once per frame. A frame that adds
// and removes nothing allocates nothing; asking about, pausing or clearing a
// node that runs no action walks no list.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        Action* action;  // retained
        Node* target;
        bool paused;
        bool removed;
    };
    bool hasActions(const Node* target) const { return runningPerTarget_.count(target) != 0; }
    // every entry that stops running goes through this
    void markRemoved(Entry& entry);
    // marks the entry and stops its action
    void release(Entry& entry);
    // drops the removed entries; only after something was removed
    void compact();

    std::vector<Entry> entries_;
    // nodes with entries that are not removed, and how many
    std::unordered_map<const Node*, std::size_t> runningPerTarget_;
    std::size_t removed_ = 0;  // removed entries not dropped yet
    int updating_ = 0;
};

}  // namespace engine
