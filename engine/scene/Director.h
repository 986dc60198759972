#pragma once

#include <memory>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class View;

// Runs the frame loop and the stack of scenes. Scene changes take effect at
// the end of the frame in which they were asked for.
class Director {
public:
    static Director* getInstance();

    void setView(View* view);
    View* getView() const { return view_; }
    // the window's size
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_; }
    std::size_t getSceneCount() const { return stack_.size(); }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // one frame of dt seconds: the tasks posted to the game thread, timers and
    // actions, then a pending scene change, then the autorelease pool is drained
    void mainLoop(float dt);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // ends the application: the scenes leave the stage at the next frame
    void end() { purgeRequested_ = true; }
    bool hasEnded() const { return ended_; }
    // end() was called and the next frame takes the scenes off the stage
    bool isEndRequested() const { return purgeRequested_; }

    float getDeltaTime() const { return deltaTime_; }
    unsigned getTotalFrames() const { return totalFrames_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // Takes every scene off the stage, drops every timer, action, listener and
    // task posted to the game thread, and starts over; for tests and for the host's shutdown.
    void reset();

private:
    Director();
    void setNextScene();
    void purge();

    View* view_ = nullptr;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    std::vector<Scene*> stack_;
    bool sendCleanupToScene_ = false;
    bool animating_ = false;
    bool purgeRequested_ = false;
    bool ended_ = false;
    float deltaTime_ = 0.0f;
    unsigned totalFrames_ = 0;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
};

}  // namespace engine
