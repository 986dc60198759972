/*
 * Keeps an armour level and two shield sprites per bubble, keyed by bubble id rather than by
 * pointer. Adding builds both sprites as children of the bubble's sprite, and later level changes
 * only toggle their visibility. The map holds its own reference to each sprite, so removal,
 * clearing and destruction go through dropSprites, which detaches and releases them.
 */
#include "board/ArmorBubbleManager.h"

#include "board/Ball.h"
#include "board/FrameSprite.h"
#include "engine/images/Sprite.h"

namespace puzzle {

namespace {

// Returns a retained sprite, or null when none could be made; the caller takes over that
// reference. A frame 40 points wide on a bubble of 60 gets the scale 1.005 * 60 / 40 = 1.5075.
engine::Sprite* shieldOn(Ball* ball, const char* frame, int z) {
    engine::Sprite* shield = spriteOfFrameOrEmpty(frame);
    if (shield == nullptr) return nullptr;
    shield->retain();
    const float width = shield->getContentSize().width;
    if (width > 0.0f) shield->setScale(1.005f * ball->GetWidth() / width);
    engine::Sprite* sprite = ball->GetSprite();
    const engine::Size& size = sprite->getContentSize();
    shield->setPosition(size.width / 2, size.height / 2);
    sprite->addChild(shield, z);
    return shield;
}

}  // namespace

ArmorBubbleManager::~ArmorBubbleManager() { clear(); }

void ArmorBubbleManager::dropSprites(Armor& armor) {
    // Works on the addresses of the fields so that each is nulled in place and cannot be released
    // twice.
    for (engine::Sprite** sprite : {&armor.shield, &armor.broken}) {
        if (*sprite == nullptr) continue;
        (*sprite)->removeFromParent();
        (*sprite)->release();
        *sprite = nullptr;
    }
}

void ArmorBubbleManager::showLevel(Armor& armor) {
    if (armor.shield != nullptr) armor.shield->setVisible(armor.level >= 2);
    if (armor.broken != nullptr) armor.broken->setVisible(armor.level == 1);
}

void ArmorBubbleManager::addArmorBubble(Ball* ball, int level) {
    if (ball == nullptr) return;
    // An earlier entry goes first: overwriting it in the map would lose its retained sprites
    // without releasing them.
    removeArmorBubble(ball);
    Armor armor{level, shieldOn(ball, kShieldFrame, Ball::OverlayCount + 2),
                shieldOn(ball, kBrokenShieldFrame, Ball::OverlayCount + 3)};
    showLevel(armor);
    armors_[ball->GetId()] = armor;
}

int ArmorBubbleManager::GetArmor(const Ball* ball) const {
    if (ball == nullptr) return 0;
    auto found = armors_.find(ball->GetId());
    if (found == armors_.end()) return 0;
    const int level = found->second.level;
    return level >= 0 && level <= 2 ? level : 0;
}

void ArmorBubbleManager::SetArmor(const Ball* ball, int level) {
    if (ball == nullptr) return;
    auto found = armors_.find(ball->GetId());
    if (found == armors_.end()) return;
    found->second.level = level;
    showLevel(found->second);
}

void ArmorBubbleManager::removeArmorBubble(const Ball* ball) {
    if (ball == nullptr) return;
    auto found = armors_.find(ball->GetId());
    if (found == armors_.end()) return;
    dropSprites(found->second);
    armors_.erase(found);
}

void ArmorBubbleManager::clear() {
    for (auto& entry : armors_) dropSprites(entry.second);
    armors_.clear();
}

engine::Sprite* ArmorBubbleManager::GetShieldSprite(const Ball* ball) const {
    if (ball == nullptr) return nullptr;
    auto found = armors_.find(ball->GetId());
    return found != armors_.end() ? found->second.shield : nullptr;
}

engine::Sprite* ArmorBubbleManager::GetBrokenShieldSprite(const Ball* ball) const {
    if (ball == nullptr) return nullptr;
    auto found = armors_.find(ball->GetId());
    return found != armors_.end() ? found->second.broken : nullptr;
}

}  // namespace puzzle
