#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that stands between the running scene and the incoming one for its
// duration. At its start the outgoing scene gets onExitTransitionDidStart and
// the incoming one onEnter; at its end (the frame after the duration has run
// out) the incoming scene takes its place, the outgoing one gets onExit and the
// incoming one onEnterTransitionDidFinish. Input is off meanwhile.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* inScene);
    ~TransitionScene() override;
    bool initWithDuration(float duration, Scene* inScene);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // ends the transition; called when the duration has run out
    void finish();

protected:
    TransitionScene() = default;
    // subclasses start their visual actions here
    virtual void startTransition() {}
    // subclasses restore what their actions changed
    virtual void finishTransition() {}
    // false: the transition does not end when its duration has run out; the
    // subclass calls finish() itself
    virtual bool endsAfterDuration() const { return true; }

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0.0f;

private:
    bool cleanupOutScene_ = false;
    bool finished_ = false;
};

}  // namespace engine
