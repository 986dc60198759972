#pragma once

#include <functional>

class BasePopUp;

namespace puzzle {

// Makes the popup's layout button of that name touchable and runs the action
// when a touch on it ends, after the click sound. False when the popup has no
// widget of that name.
bool OnPopupButtonReleased(BasePopUp* popup, const char* name, std::function<void()> action);

}  // namespace puzzle
