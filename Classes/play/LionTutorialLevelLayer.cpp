/*
 * Wraps the screen in a scene of its own and empties the queue of forced shot colours ahead of the
 * inherited set-up.
 */
#include "play/LionTutorialLevelLayer.h"

#include "engine/scene/Scene.h"

namespace puzzle {

engine::Scene* LionTutorialLevelLayer::createScene() {
    LionTutorialLevelLayer* layer = create();
    if (layer == nullptr) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->setName("Level");
    scene->addChild(layer);
    return scene;
}

LionTutorialLevelLayer* LionTutorialLevelLayer::create() {
    return engine::initAndAutorelease(new (std::nothrow) LionTutorialLevelLayer());
}

void LionTutorialLevelLayer::PreloadCaching() {}

void LionTutorialLevelLayer::setScene() {
    // Settled before the inherited set-up, because the cannon takes colours from this queue ahead
    // of drawn ones.
    initRandomColors();
    ArcadeLevelLayer::setScene();
}

void LionTutorialLevelLayer::initRandomColors() { forcedColors_.clear(); }

}  // namespace puzzle
