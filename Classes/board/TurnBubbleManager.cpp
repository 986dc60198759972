#include "board/TurnBubbleManager.h"

#include <cstdio>

#include "board/Ball.h"
#include "engine/images/Sprite.h"
#include "engine/scene/Node.h"

namespace puzzle {

TurnBubbleManager::~TurnBubbleManager() { clear(); }

std::string TurnBubbleManager::countText(int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    return text;
}

void TurnBubbleManager::dropLabel(Turn& turn) {
    if (turn.label == nullptr) return;
    turn.label->removeFromParent();
    turn.label->release();
    turn.label = nullptr;
}

void TurnBubbleManager::addTurnBubble(Ball* ball, int count) {
    if (ball == nullptr) return;
    removeTurnBubble(ball);
    engine::Node* label = engine::Node::create();
    if (label != nullptr) {
        label->retain();
        label->setName(countText(count));
        label->setAnchorPoint({0.5f, 0.5f});
        // the text's height is the bubble's: 0.8 of it once scaled
        label->setContentSize({ball->GetHeight(), ball->GetHeight()});
        label->setScale(0.8f);
        engine::Sprite* sprite = ball->GetSprite();
        const engine::Size& size = sprite->getContentSize();
        label->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(label, Ball::OverlayCount + 4);
    }
    turns_[ball->GetId()] = Turn{label, count};
}

bool TurnBubbleManager::IsTurnBubble(const Ball* ball) const {
    return ball != nullptr && turns_.count(ball->GetId()) != 0;
}

int TurnBubbleManager::GetCount(const Ball* ball) const {
    if (ball == nullptr) return 0;
    auto found = turns_.find(ball->GetId());
    return found != turns_.end() ? found->second.count : 0;
}

void TurnBubbleManager::SetCount(const Ball* ball, int count) {
    if (ball == nullptr) return;
    auto found = turns_.find(ball->GetId());
    if (found == turns_.end()) return;
    found->second.count = count;
    if (found->second.label != nullptr) found->second.label->setName(countText(count));
}

engine::Node* TurnBubbleManager::GetLabel(const Ball* ball) const {
    if (ball == nullptr) return nullptr;
    auto found = turns_.find(ball->GetId());
    return found != turns_.end() ? found->second.label : nullptr;
}

void TurnBubbleManager::removeTurnBubble(const Ball* ball) {
    if (ball == nullptr) return;
    auto found = turns_.find(ball->GetId());
    if (found == turns_.end()) return;
    dropLabel(found->second);
    turns_.erase(found);
}

void TurnBubbleManager::clear() {
    for (auto& entry : turns_) dropLabel(entry.second);
    turns_.clear();
}

}  // namespace puzzle
