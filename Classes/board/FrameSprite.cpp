#include "board/FrameSprite.h"

#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrameCache.h"

namespace puzzle {

engine::Sprite* spriteOfFrameOrEmpty(const std::string& frameName) {
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName) != nullptr) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName)) return sprite;
    }
    return engine::Sprite::create();
}

void showFrameIfKnown(engine::Sprite* sprite, const std::string& frameName) {
    if (sprite == nullptr || frameName.empty()) return;
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName) != nullptr) {
        sprite->setSpriteFrame(frameName);
    }
}

}  // namespace puzzle
