#pragma once

#include "engine/base/Types.h"

namespace puzzle {

// Where the level buttons lie on the map: trail tiles stacked from the bottom
// of the map, each carrying the same winding stretch of kLevelsPerTile levels.
// A slot is given from the tile's top, so its height on the map is the tile's
// height mirrored.
class MapTrail {
public:
    static constexpr int kLevelsPerTile = 10;

    // tiles needed for levels 1 to count
    static int TileCount(int count);
    // centre of level number's button (1-based) in map coordinates
    static engine::Vec2 LevelPosition(int number, const engine::Size& tileSize);
};

}  // namespace puzzle
