#pragma once

namespace engine {
class Array;
class String;
}  // namespace engine

class SharedMethods {
public:
    // A new autoreleased array of count sprite frames from the sprite-frame
    // cache, named prefix + index + ".png" with at least two digits
    // ("coin_map_idle_00.png" ... "coin_map_idle_09.png", "coin_map_idle_10.png").
    // A name missing from the cache is logged and left out.
    static engine::Array* getAnimationFrames(engine::String* prefix, int count);
};
