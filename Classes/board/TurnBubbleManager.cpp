/*
 * Keeps countdown numbers in a map keyed by bubble id, each paired with a label node that is a
 * child of the bubble's sprite. The map holds its own reference to each label, so an entry goes
 * through dropLabel before it is erased. Queries about a null or unrecorded bubble give false, 0
 * or null, and SetCount and removeTurnBubble ignore one.
 */
#include "board/TurnBubbleManager.h"

#include <cstdio>

#include "board/Ball.h"
#include "engine/images/Sprite.h"
#include "engine/labels/Label.h"
#include "engine/scene/Node.h"

namespace puzzle {

namespace {

// the label's height is 0.8 of the bubble's
void fitLabel(engine::Node* label, float bubbleHeight) {
    // A label 40 high on a bubble 50 high gets scale 0.8 x 50 / 40 = 1; a plain node gets size 50
    // and scale 0.8, so both show 40 high.
    const float height = label->getContentSize().height;
    if (dynamic_cast<engine::Label*>(label) != nullptr && height > 0) {
        label->setScale(0.8f * bubbleHeight / height);
        return;
    }
    label->setContentSize({bubbleHeight, bubbleHeight});
    label->setScale(0.8f);
}

}  // namespace

TurnBubbleManager::~TurnBubbleManager() { clear(); }

std::string TurnBubbleManager::countText(int count) {
    // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 are
    // enough.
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
    // Without this, a second call would overwrite the entry and lose the pointer to a retained
    // label that is still on the sprite.
    removeTurnBubble(ball);
    // without the font the count is kept on a plain node of the label's size
    engine::Node* label = engine::Label::createWithBMFont(kLabelFont, countText(count), engine::TextHAlignment::CENTER);
    if (label == nullptr) label = engine::Node::create();
    if (label != nullptr) {
        label->retain();
        label->setName(countText(count));
        label->setAnchorPoint({0.5f, 0.5f});
        fitLabel(label, ball->GetHeight());
        engine::Sprite* sprite = ball->GetSprite();
        const engine::Size& size = sprite->getContentSize();
        label->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(label, Ball::OverlayCount + 4);
    }
    // Recorded even when no label could be made, so the count still works.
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
    engine::Node* label = found->second.label;
    if (label == nullptr) return;
    label->setName(countText(count));
    if (auto* text = dynamic_cast<engine::Label*>(label)) {
        text->setString(countText(count));
        // The new text may have another height, so the scale is worked out again.
        fitLabel(text, ball->GetHeight());
    }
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
