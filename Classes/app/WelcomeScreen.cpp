#include "app/WelcomeScreen.h"

namespace classic {

puzzle::LevelsMapLayer* WelcomeScreen::initial_map_layer = nullptr;

}  // namespace classic
