#pragma once

#include <cstdint>

// Timing and look of every popup's entrance and exit, in one place.
namespace popup_motion {

// z-order of a popup and of its dimming layer on the parent
constexpr int kZOrder = 100;

// the dimming layer: black, made with this alpha, faded in to kDimOpacity
constexpr std::uint8_t kDimAlpha = 170;
constexpr std::uint8_t kDimOpacity = 100;
constexpr float kDimFadeInSeconds = 0.4f;

// the popup's own motion; entrances ease out, exits ease in
constexpr float kEntranceSeconds = 0.35f;
constexpr float kExitSeconds = 0.25f;
constexpr float kEaseRate = 2.5f;

}  // namespace popup_motion
