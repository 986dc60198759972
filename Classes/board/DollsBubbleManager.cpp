/*
 * Records by bubble id which bubbles are dolls and shows a key sprite on each. The manager holds a
 * reference to the key but takes none to the bubble, so removeDoll has to run before the bubble
 * goes away. Keys are taken down through dropKey, from removeDoll as well as clear.
 */
#include "board/DollsBubbleManager.h"

#include "board/Ball.h"
#include "board/FrameSprite.h"
#include "engine/images/Sprite.h"

namespace puzzle {

DollsBubbleManager::~DollsBubbleManager() { clear(); }

void DollsBubbleManager::dropKey(Doll& doll) {
    if (doll.key == nullptr) return;
    doll.key->stopAllActions();
    doll.key->removeFromParent();
    // Gives up the reference from addDollbuble, which kept the key alive through removeFromParent.
    doll.key->release();
    doll.key = nullptr;
}

void DollsBubbleManager::clear() {
    for (auto& entry : dolls_) dropKey(entry.second);
    dolls_.clear();
}

void DollsBubbleManager::addDollbuble(Ball* ball, int) {
    if (ball == nullptr) return;
    // Without this, marking a doll again would overwrite its record and leave the first key on the
    // sprite.
    removeDoll(ball);
    engine::Sprite* key = spriteOfFrameOrEmpty(kKeyFrame);
    if (key != nullptr) {
        key->retain();
        const float keyWidth = key->getContentSize().width;
        // Makes the key 80% as wide as the bubble: for widths of 40 and 64 the scale is 0.8 * 40 /
        // 64 = 0.5.
        if (keyWidth > 0.0f) key->setScale(0.8f * ball->GetWidth() / keyWidth);
        engine::Sprite* sprite = ball->GetSprite();
        const engine::Size& size = sprite->getContentSize();
        key->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(key, Ball::OverlayCount + 1);
    }
    // Recorded even when no key sprite was made; GetKeySprite then returns null for a bubble that
    // is still a doll.
    dolls_[ball->GetId()] = Doll{ball, key};
}

void DollsBubbleManager::removeDoll(const Ball* ball) {
    if (ball == nullptr) return;
    auto found = dolls_.find(ball->GetId());
    if (found == dolls_.end()) return;
    dropKey(found->second);
    dolls_.erase(found);
}

bool DollsBubbleManager::IsDoll(const Ball* ball) const { return ball != nullptr && dolls_.count(ball->GetId()) != 0; }

engine::Sprite* DollsBubbleManager::GetKeySprite(const Ball* ball) const {
    if (ball == nullptr) return nullptr;
    auto found = dolls_.find(ball->GetId());
    return found != dolls_.end() ? found->second.key : nullptr;
}

std::map<int, Ball*> DollsBubbleManager::GetDolls() const {
    // A separate map, so a caller can remove dolls while walking it.
    std::map<int, Ball*> dolls;
    for (const auto& entry : dolls_) dolls[entry.first] = entry.second.ball;
    return dolls;
}

}  // namespace puzzle
