#pragma once

#include "app/WelcomeScreen.h"
#include "map/LevelsMapLayer.h"

// a built map kept in the welcome screen's slot, as the start-up work leaves it
inline puzzle::LevelsMapLayer* keptMap() {
    puzzle::LevelsMapLayer* map = puzzle::LevelsMapLayer::create(nullptr);
    map->retain();
    classic::WelcomeScreen::initial_map_layer = map;
    map->setScene();
    return map;
}

// releases the kept map, if there is one, and empties the slot
inline void dropKeptMap() {
    if (classic::WelcomeScreen::initial_map_layer != nullptr) {
        classic::WelcomeScreen::initial_map_layer->release();
        classic::WelcomeScreen::initial_map_layer = nullptr;
    }
}
