/*
 * Makes board sprites from pooled storage, ready initialised and autoreleased.
 */
#include "board/BubbleSprite.h"

namespace puzzle {

BubbleSprite* BubbleSprite::create() { return engine::initAndAutorelease(new (std::nothrow) BubbleSprite()); }

}  // namespace puzzle
