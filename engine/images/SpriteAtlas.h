#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

// The description of a texture-packer atlas (an XML property list, formats 0
// to 3): the texture it names and its frames.
struct SpriteAtlas {
    struct Frame {
        std::string name;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size originalSize;
        std::vector<std::string> aliases;
    };

    // Largest coordinate, size or offset an atlas may give, in pixels.
    static constexpr float kMaxExtent = 65536.0f;

    int format = 0;
    std::string textureName;  // as the metadata gives it; empty when it gives none
    std::vector<Frame> frames;
    // frames without the rectangle of their format, left out
    std::vector<std::string> skipped;

    // False, with "line N: what" in error and out unchanged, when the text is
    // not a property list of an atlas, its format is not a whole number from 0
    // to 3, or a frame holds a number that is not one or lies beyond
    // kMaxExtent (a negative size included).
    static bool parse(const std::string& text, SpriteAtlas& out, std::string& error);
};

}  // namespace engine
