#pragma once

#include "play/ArcadeLevelLayer.h"

namespace engine {
class Scene;
}

namespace puzzle {

// The play screen of every level.
class LionTutorialLevelLayer : public ArcadeLevelLayer {
public:
    // a new scene whose only child is a new screen, made but not built
    static engine::Scene* createScene();
    static LionTutorialLevelLayer* create();
    // nothing to preload beyond the arcade screen's
    static void PreloadCaching();

    // the forced next colours first, then the arcade screen's set-up
    void setScene() override;
    // Sets the colours the first shots are forced to take; no level of the
    // catalogue has a tutorial that forces any, so the cannon draws them all.
    void initRandomColors();

protected:
    LionTutorialLevelLayer() = default;
};

}  // namespace puzzle
