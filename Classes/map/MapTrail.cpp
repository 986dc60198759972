#include "map/MapTrail.h"

namespace puzzle {

namespace {

// (x, y from the top) as fractions of the tile, lowest level first
const engine::Vec2 kSlots[MapTrail::kLevelsPerTile] = {
    {0.50f, 0.93f}, {0.76f, 0.85f}, {0.80f, 0.75f}, {0.60f, 0.66f}, {0.34f, 0.58f},
    {0.20f, 0.48f}, {0.30f, 0.38f}, {0.54f, 0.29f}, {0.76f, 0.19f}, {0.62f, 0.08f},
};

}  // namespace

int MapTrail::TileCount(int count) { return count <= 0 ? 0 : (count + kLevelsPerTile - 1) / kLevelsPerTile; }

engine::Vec2 MapTrail::LevelPosition(int number, const engine::Size& tileSize) {
    const int index = number > 1 ? number - 1 : 0;
    const int tile = index / kLevelsPerTile;
    const engine::Vec2& slot = kSlots[index % kLevelsPerTile];
    return {slot.x * tileSize.width, tile * tileSize.height + (1.0f - slot.y) * tileSize.height};
}

}  // namespace puzzle
