/*
 * Looks frames up by name in the shared sprite-frame cache and puts them on sprites, leaving the
 * sprite unchanged when the lookup finds nothing.
 */
#include "board/FrameSprite.h"

#include "board/BubbleSprite.h"
#include "engine/images/SpriteFrameCache.h"

namespace puzzle {

engine::Sprite* spriteOfFrameOrEmpty(const std::string& frameName) {
    engine::Sprite* sprite = BubbleSprite::create();
    // Null is returned only when creation fails; an unknown frame name still yields a sprite.
    if (sprite == nullptr) return nullptr;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
        sprite->setSpriteFrame(frame);
    }
    return sprite;
}

void showFrameIfKnown(engine::Sprite* sprite, const std::string& frameName) {
    if (sprite == nullptr || frameName.empty()) return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame != nullptr) sprite->setSpriteFrame(frame);
}

}  // namespace puzzle
