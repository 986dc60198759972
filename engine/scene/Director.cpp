/*
 * Turns a stack of scenes into one running scene and drives the frame. Replacing, pushing and
 * popping edit the stack at once but only note the scene to show in next_; mainLoop passes it to
 * setNextScene after the timers have run. Each stack entry holds a reference and running_ holds
 * another, while next_ borrows the stack's. Ending is deferred in the same way, through a flag
 * that the next mainLoop turns into a purge.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/GameThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scene/View.h"

namespace engine {

Director* Director::getInstance() {
    // Made on first use and never deleted, so a node destroyed late in program exit can still
    // reach it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher()) {
    // Actions have no clock of their own: they advance through this scheduler entry, which is
    // keyed by the action manager and starts unpaused.
    scheduler_->scheduleUpdate([this](float dt) { actionManager_->update(dt); }, actionManager_.get(),
                               Scheduler::kPrioritySystem, false);
}

void Director::setView(View* view) { assignRetained(view_, view); }

Size Director::getWinSize() const { return view_ != nullptr ? view_->getFrameSize() : Size(); }

Size Director::getVisibleSize() const { return view_ != nullptr ? view_->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return view_ != nullptr ? view_->getVisibleOrigin() : Vec2(); }

void Director::runWithScene(Scene* scene) {
    // Only for the first scene; the call is ignored once a scene is running or waiting.
    if (scene == nullptr || running_ != nullptr || next_ != nullptr) return;
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == next_) return;
    sendCleanupToScene_ = true;
    // Retained before the old top is released, since both may be the same object. A running scene
    // survives that release through the reference in running_.
    scene->retain();
    stack_.back()->release();
    stack_.back() = scene;
    next_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) return;
    // The covered scene stays on the stack and may come back, so its timers and actions must not
    // be cleaned away.
    sendCleanupToScene_ = false;
    scene->retain();
    stack_.push_back(scene);
    next_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.back()->release();
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    // The popped scene has left the stack, so it gets cleanup as well as the exit calls.
    sendCleanupToScene_ = true;
    next_ = stack_.back();
}

void Director::setNextScene() {
    // The new scene is the running one from here on: a scene change asked for
    // by the callbacks below starts from it and waits for the next frame.
    Scene* next = next_;
    next_ = nullptr;
    const bool cleanupPrevious = sendCleanupToScene_;
    const bool runningIsTransition = dynamic_cast<TransitionScene*>(running_) != nullptr;
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;

    Scene* previous = running_;
    next->retain();
    running_ = next;
    // An incoming transition scene suppresses the exit calls here, and an outgoing one suppresses
    // the enter calls below.
    if (previous != nullptr && !nextIsTransition) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (cleanupPrevious) previous->cleanup();
    }
    if (!runningIsTransition) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    // Released last, because the exit calls above still use it and this may be its final
    // reference.
    if (previous != nullptr) previous->release();
}

void Director::mainLoop(float dt) {
    // Checked before animating_, so end() takes effect even while the animation is stopped.
    if (purgeRequested_) {
        purge();
        return;
    }
    if (!animating_) return;
    deltaTime_ = dt;
    ++totalFrames_;
    GameThreadQueue::getInstance()->drain();
    scheduler_->update(dt);
    if (next_ != nullptr) setNextScene();
    // Drained last, so objects autoreleased during the frame live until its work is done.
    AutoreleasePool::instance().drain();
}

void Director::purge() {
    purgeRequested_ = false;
    ended_ = true;
    animating_ = false;
    if (running_ != nullptr) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
        safeRelease(running_);
    }
    next_ = nullptr;
    for (Scene* scene : stack_) scene->release();
    stack_.clear();
    AutoreleasePool::instance().drain();
}

void Director::reset() {
    purge();
    // purge marked the director as ended; clearing the flag lets it be used again.
    ended_ = false;
    sendCleanupToScene_ = false;
    totalFrames_ = 0;
    GameThreadQueue::getInstance()->clear();
    scheduler_->unscheduleAll();
    scheduler_->update(0.0f);  // drop the cancelled entries
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    AutoreleasePool::instance().drain();
    scheduler_->setTimeScale(1.0f);
    // unscheduleAll dropped the action manager's entry too, so the one made in the constructor has
    // to be added again or no action would advance.
    scheduler_->scheduleUpdate([this](float delta) { actionManager_->update(delta); }, actionManager_.get(),
                               Scheduler::kPrioritySystem, false);
}

}  // namespace engine
