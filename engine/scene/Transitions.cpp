/*
 * Supplies the visual part of three transitions through the hooks of TransitionScene:
 * startTransition() sets the opening positions or cover and starts the actions, finishTransition()
 * undoes them. The actions run on the scenes themselves or on a layer above them, and outlasting
 * ones are stopped by tag, so that the scenes end in a fixed state however far the actions have
 * come.
 */
#include "engine/scene/Transitions.h"

#include <limits>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {

// tags the actions a transition runs on the scenes, so it can stop them
constexpr int kTransitionActionTag = 0x5452414e;

template <class T>
T* makeTransition(T* transition, float duration, Scene* scene) {
    if (transition == nullptr) return nullptr;
    return autoreleasedOrNull(transition, transition->initWithDuration(duration, scene));
}

float windowWidth() { return Director::getInstance()->getWinSize().width; }

}  // namespace

// ---------------------------------------------------------------- TransitionFade

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new (std::nothrow) TransitionFade();
    // Set before the transition starts, since startTransition() builds the layer from it.
    if (transition != nullptr) transition->color_ = color;
    return makeTransition(transition, duration, scene);
}

void TransitionFade::startTransition() {
    // Begins with alpha 0, so the outgoing scene is fully seen until the fade in takes effect.
    layer_ = LayerColor::create(Color4B(color_.r, color_.g, color_.b, 0));
    if (layer_ == nullptr) return;
    // The highest z-order there is puts the layer above the other children.
    addChild(layer_, std::numeric_limits<int>::max());
    inScene_->setVisible(false);
    // A duration of 1 s gives 0.5 s to cover the screen and 0.5 s to uncover it, with the swap in
    // between.
    const float half = duration_ / 2.0f;
    layer_->runAction(
        Sequence::create(FadeIn::create(half), CallFunc::create([this]() { halfway(); }), FadeOut::create(half)));
}

// Swaps the scenes while the layer covers them, so the change itself is not seen.
void TransitionFade::halfway() {
    inScene_->setVisible(true);
    if (outScene_ != nullptr) outScene_->setVisible(false);
}

void TransitionFade::finishTransition() {
    if (layer_ == nullptr) return;
    LayerColor* layer = layer_;
    // Cleared before the removal, so getColorLayer() does not return a layer that is being
    // removed.
    layer_ = nullptr;
    removeChild(layer, true);
}

// ---------------------------------------------------------------- TransitionMoveInR

TransitionMoveInR* TransitionMoveInR::create(float duration, Scene* scene) {
    return makeTransition(new (std::nothrow) TransitionMoveInR(), duration, scene);
}

void TransitionMoveInR::startTransition() {
    inScene_->setPosition(windowWidth(), 0.0f);
    Action* move = MoveTo::create(duration_, Vec2(0.0f, 0.0f));
    move->setTag(kTransitionActionTag);
    inScene_->runAction(move);
}

void TransitionMoveInR::finishTransition() {
    // Stopped before the position is set, or a last step of the action could move the scene off 0
    // again.
    inScene_->stopActionByTag(kTransitionActionTag);
    inScene_->setPosition(0.0f, 0.0f);
}

// ---------------------------------------------------------------- TransitionSlideInR

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    return makeTransition(new (std::nothrow) TransitionSlideInR(), duration, scene);
}

void TransitionSlideInR::startTransition() {
    const float width = windowWidth();
    inScene_->setPosition(width, 0.0f);
    // Both scenes move by the same distance in the same time and so stay edge to edge: at a width
    // of 960 the incoming one goes from 960 to 0 while an outgoing one at 0 goes to -960.
    Action* in = MoveBy::create(duration_, Vec2(-width, 0.0f));
    in->setTag(kTransitionActionTag);
    inScene_->runAction(in);
    if (outScene_ != nullptr) {
        // Saved because the outgoing scene need not stand at 0.
        outStart_ = outScene_->getPosition();
        Action* out = MoveBy::create(duration_, Vec2(-width, 0.0f));
        out->setTag(kTransitionActionTag);
        outScene_->runAction(out);
    }
}

void TransitionSlideInR::finishTransition() {
    inScene_->stopActionByTag(kTransitionActionTag);
    inScene_->setPosition(0.0f, 0.0f);
    if (outScene_ != nullptr) {
        outScene_->stopActionByTag(kTransitionActionTag);
        outScene_->setPosition(outStart_);
    }
}

}  // namespace engine
