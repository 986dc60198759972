#pragma once

#include <string>

namespace engine {
class Sprite;
}

namespace puzzle {

// An autoreleased sprite of the named sprite frame, or an empty sprite when
// the sprite-frame cache has no such frame (no atlases loaded).
engine::Sprite* spriteOfFrameOrEmpty(const std::string& frameName);

// Shows the named frame on the sprite when the cache has it; else keeps the
// sprite as it is.
void showFrameIfKnown(engine::Sprite* sprite, const std::string& frameName);

}  // namespace puzzle
