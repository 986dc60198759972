#pragma once

#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Node;

// Steps the running actions of every node once per frame.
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
    void release(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    int updating_ = 0;
};

}  // namespace engine
