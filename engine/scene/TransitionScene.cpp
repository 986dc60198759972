/*
 * Carries the change from the running scene to the next: initWithDuration() retains both,
 * onEnter() starts the incoming scene and the timer, finish() hands the incoming scene to the
 * director, and onExit() sends the closing life cycle calls. There may be no running scene, so
 * outScene_ is checked before each use.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* inScene) {
    auto* transition = new (std::nothrow) TransitionScene();
    if (transition == nullptr) return nullptr;
    return autoreleasedOrNull(transition, transition->initWithDuration(duration, inScene));
}

TransitionScene::~TransitionScene() {
    safeRelease(inScene_);
    safeRelease(outScene_);
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (inScene == nullptr || !Scene::init()) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    // A scene cannot be both the outgoing and the incoming one.
    if (running == inScene) return false;
    duration_ = duration;
    assignRetained(inScene_, inScene);
    assignRetained(outScene_, running);
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director* director = Director::getInstance();
    // Kept from the start, because cleanup() needs it when the transition is already being
    // replaced.
    cleanupOutScene_ = director->isSendCleanupToScene();
    // Stays off until onExit() turns it on again.
    director->getEventDispatcher()->setEnabled(false);
    if (outScene_ != nullptr) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    startTransition();
    if (endsAfterDuration()) scheduleOnce([this](float) { finish(); }, duration_, "TransitionScene.finish");
}

void TransitionScene::finish() {
    // A subclass may call finish() as well as the timer; the scene must be replaced once.
    if (finished_) return;
    finished_ = true;
    finishTransition();
    inScene_->setVisible(true);
    if (outScene_ != nullptr) outScene_->setVisible(true);
    Director* director = Director::getInstance();
    director->replaceScene(inScene_);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    if (outScene_ != nullptr) outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanupOutScene_ && outScene_ != nullptr) outScene_->cleanup();
}

}  // namespace engine
