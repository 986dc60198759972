#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The first scene of every run: the maker's logo on black for 1 s, then a
// 0.3 s fade into the run's first welcome screen.
class SplashScene : public engine::Layer {
public:
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kLogoImage = "corvantpng.png";

    // a new scene whose one child is a new splash layer
    static engine::Scene* createScene();
    static SplashScene* create();
    ~SplashScene() override;

    bool init() override;
    void onEnter() override;

    // hands over to the welcome screen; the argument is not read
    void finishSplash(float elapsed);

protected:
    SplashScene() = default;
};
