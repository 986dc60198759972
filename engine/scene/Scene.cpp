/*
 * Gives a scene the window's size and a centred anchor, and builds the screen through the first
 * child; with no child, or a first child that is no Layer, setScene() does nothing.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

Scene* Scene::create() { return initAndAutorelease(new (std::nothrow) Scene()); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Scene::setScene() {
    if (children_.empty()) return;
    if (auto* layer = dynamic_cast<Layer*>(children_.front())) layer->setScene();
}

}  // namespace engine
