/*
 * Shows a logo on a black layer and then replaces the running scene with the welcome screen.
 * createScene wraps the layer in a scene, init builds the picture, and onEnter starts the timer
 * that leads to finishSplash.
 */
#include "app/SplashScene.h"

#include "app/WelcomeScreen.h"
#include "engine/base/Log.h"
#include "engine/images/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transitions.h"

// When the layer cannot be created, the scene is still returned, but empty; only a failed scene
// gives null.
engine::Scene* SplashScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    SplashScene* splash = create();
    if (splash != nullptr) scene->addChild(splash);
    return scene;
}

SplashScene* SplashScene::create() { return engine::initAndAutorelease(new (std::nothrow) SplashScene()); }

SplashScene::~SplashScene() = default;

bool SplashScene::init() {
    if (!Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    if (black == nullptr) return false;
    const engine::Size blackSize = black->getContentSize();
    black->setScaleX(blackSize.width > 0 ? visible.width / blackSize.width : 1.0f);
    black->setScaleY(blackSize.height > 0 ? visible.height / blackSize.height : 1.0f);
    black->setAnchorPoint({0.0f, 0.0f});
    black->setPosition(0.0f, 0.0f);
    addChild(black, 0);

    engine::Sprite* logo = engine::Sprite::create(kLogoImage);
    if (logo == nullptr || logo->getContentSize().width <= 0) {
        ENGINE_LOGW("splash", "no logo image %s", kLogoImage);
        // A missing logo is no failure: the black layer stays, and the timer still leads on to the
        // welcome screen.
        return true;
    }
    // The logo takes 60% of the visible width: at 1000 visible, an image 1200 wide is scaled by
    // 0.5.
    logo->setScale(static_cast<float>(0.6 * visible.width / logo->getContentSize().width));
    logo->setPosition(visible.width / 2, visible.height / 2);
    addChild(logo, 0);
    return true;
}

void SplashScene::onEnter() {
    Layer::onEnter();
    // Scheduled here and not in init, so the second counts from when the layer comes on stage.
    scheduleOnce([this](float elapsed) { finishSplash(elapsed); }, kShowSeconds, "SplashScene.finishSplash");
}

void SplashScene::finishSplash(float) {
    engine::Scene* welcome = classic::WelcomeScreen::createScene(true);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, welcome));
}
