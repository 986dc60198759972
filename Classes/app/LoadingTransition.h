#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {
class CallFunc;
class LayerColor;
class Node;
}  // namespace engine

// A scene transition behind a curtain: the curtain comes down with a
// "loading" sign on two ropes while a black layer fades in; 1.2 s after
// entering, the incoming scene is built (its setScene), optionally after a
// full-screen ad; then the curtain goes up and, 1.2 s later, the transition
// ends and the callback set with SetCallback runs.
class LoadingTransition : public engine::TransitionScene {
public:
    static constexpr float kStepSeconds = 1.2f;
    static constexpr float kCurtainSeconds = 0.8f;
    static constexpr float kSignSeconds = 0.9f;
    // the ad is asked for only above this level
    static constexpr int kFirstLevelWithAd = 3;

    // withAd: show a full-screen ad before the incoming scene is built when
    // the current level is above 2
    static LoadingTransition* create(float duration, engine::Scene* scene, bool withAd);
    ~LoadingTransition() override;

    // run on the incoming scene once the transition has ended
    void SetCallback(engine::CallFunc* callback);

    // 1.2 s after entering: the ad, then the incoming scene's set-up
    void loaded();
    // raises the curtain; the transition ends 1.2 s later
    void finished();

    bool isCurtainDown() const { return curtainDown_; }

protected:
    LoadingTransition() = default;
    bool initWithAd(float duration, engine::Scene* scene, bool withAd);
    void startTransition() override;
    void finishTransition() override;
    bool endsAfterDuration() const override { return false; }

private:
    void buildIncomingScene();
    void endTransition();

    bool withAd_ = false;
    bool curtainDown_ = false;
    engine::CallFunc* callback_ = nullptr;  // retained
    engine::LayerColor* shade_ = nullptr;   // children while the transition runs
    engine::Node* curtain_ = nullptr;
    engine::Node* sign_ = nullptr;
};

extern "C" {
// Exported to the platform half: the full-screen ad it showed has closed.
// Any thread.
void LoadingTransition_nativeFullScreenAdClosed();
}
