#pragma once

#include "board/BlockPool.h"
#include "engine/images/Sprite.h"

namespace puzzle {

// A sprite of the board (a bubble, its overlays, a key, a shield) whose
// storage comes from a pool: a board makes and drops hundreds at a time.
class BubbleSprite : public engine::Sprite, public PoolAllocated<BubbleSprite> {
public:
    // an empty sprite, autoreleased
    static BubbleSprite* create();

private:
    BubbleSprite() = default;
};

}  // namespace puzzle
