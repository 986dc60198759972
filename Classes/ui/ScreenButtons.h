#pragma once

#include <functional>

#include "engine/menus/MenuItem.h"

class BasePopUp;

namespace puzzle {

class DefaultBubbleMenuItem;

// Makes the popup's layout button of that name touchable and runs the action
// when a touch on it ends, after the click sound. False when the popup has no
// widget of that name.
bool OnPopupButtonReleased(BasePopUp* popup, const char* name, std::function<void()> action);

// A menu button of the screens' kind from one image, scaled to the height,
// without idle pulse; null when the image cannot be loaded.
DefaultBubbleMenuItem* MenuButtonOfHeight(const char* image, float height, const engine::MenuItem::Callback& callback);

}  // namespace puzzle
