#pragma once

#include "engine/base/Types.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

// Fades through a colour (black by default): a layer of that colour covers
// the screen over the first half while the incoming scene stays hidden, then
// the outgoing scene is hidden and the layer fades away over the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

    const Color3B& getFadeColor() const { return color_; }
    // the covering layer while the transition runs, else null
    LayerColor* getColorLayer() const { return layer_; }

protected:
    TransitionFade() = default;
    void startTransition() override;
    void finishTransition() override;

private:
    void halfway();

    Color3B color_ = Color3B::black();
    LayerColor* layer_ = nullptr;  // a child while the transition runs
};

// The incoming scene moves in from the right edge (x = window width) to x = 0
// at an even speed.
class TransitionMoveInR : public TransitionScene {
public:
    static TransitionMoveInR* create(float duration, Scene* scene);

protected:
    TransitionMoveInR() = default;
    void startTransition() override;
    void finishTransition() override;
};

// The incoming scene slides in from the right while the outgoing one slides
// out to the left, side by side at an even speed. The outgoing scene is put
// back where it was at the end.
class TransitionSlideInR : public TransitionScene {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);

protected:
    TransitionSlideInR() = default;
    void startTransition() override;
    void finishTransition() override;

private:
    Vec2 outStart_;
};

}  // namespace engine
