#pragma once

namespace puzzle {
class LevelsMapLayer;
}

namespace classic {

// The first interactive screen. Its class-wide slot keeps the level map for
// the whole run: the start-up work builds and retains it, the play action and
// the play screens put it into a new scene.
class WelcomeScreen {
public:
    static puzzle::LevelsMapLayer* initial_map_layer;
};

}  // namespace classic
