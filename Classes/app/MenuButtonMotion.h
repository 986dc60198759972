#pragma once

#include <string>

namespace engine {
class Node;
class RepeatForever;
class Sequence;
class Sprite;
}  // namespace engine

// The motions shared by the game's animated menu buttons.
namespace menu_button {

// The press pop: from the button's current x scale s, up to 1.1 x the base
// scale over 0.18 x s / (1.25 x baseX) seconds, eased out (rate 2.7), then
// back to the base scale over 1.25 x baseX / s seconds, eased out (rate 1.7).
// At rest that is 0.144 s up and 1.25 s back.
constexpr float kPopFactor = 1.1f;
float PressPopUpSeconds(float currentScaleX, float baseScaleX);
float PressPopBackSeconds(float currentScaleX, float baseScaleX);
engine::Sequence* MakePressPop(float currentScaleX, float baseScaleX, float baseScaleY);
// runs a press pop on the button, beside whatever else it runs
void RunPressPop(engine::Node* button, float baseScaleX, float baseScaleY);

// Forever: linear to factor x (scaleX, scaleY) over halfSeconds and back.
engine::RepeatForever* MakeIdlePulse(float scaleX, float scaleY, float factor, float halfSeconds);

// the scale that makes an image a third of the visible width
float ThirdOfVisibleWidthScale(float imageWidth);

// Two sprites of one image file, the normal and the selected image of a
// button a third of the visible width wide; false (logged) when the file
// cannot be loaded.
struct FileImages {
    engine::Sprite* normal = nullptr;
    engine::Sprite* selected = nullptr;
    float scale = 1.0f;
};
bool LoadFileImages(const std::string& file, FileImages& images);

}  // namespace menu_button
