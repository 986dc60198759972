/*
 * Draws a level button whose look follows progress: create() starts it with the locked frame and a
 * centred number, and Show() later swaps the frame and the stars. The stars sprite is made on the
 * first Show() that needs it and afterwards only hidden or given another frame.
 */
#include "map/MapLevelButton.h"

#include <string>

#include "app/state/SharedFiles.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/labels/Label.h"

namespace puzzle {

const char* MapLevelButton::StarsFrame(int stars) {
    switch (stars) {
        case 1: return "map_stars_1.png";
        case 2: return "map_stars_2.png";
        case 3: return "map_stars_3.png";
        default: return nullptr;
    }
}

MapLevelButton* MapLevelButton::create(int number) {
    auto* button = new (std::nothrow) MapLevelButton();
    return engine::autoreleasedOrNull(button, button != nullptr && button->initWithNumber(number));
}

// With a greatest level of 4, index 3 is Won, index 4 is Current and index 5 is Locked.
MapLevelButton::EState MapLevelButton::StateOf(int index, int greatestLevel) {
    if (index < greatestLevel) return EState::Won;
    return index == greatestLevel ? EState::Current : EState::Locked;
}

bool MapLevelButton::initWithNumber(int number) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kLockedFrame);
    if (frame == nullptr || !initWithSpriteFrame(frame)) return false;
    number_ = number;
    setName("level_" + std::to_string(number));
    const engine::Size& size = getContentSize();
    numberLabel_ = engine::Label::createWithTTF(std::to_string(number), SharedFiles::getInstance()->GetMenuButtonFont(),
                                                0.36f * size.height, engine::Size(), engine::TextHAlignment::CENTER);
    numberLabel_->setPosition(size.width / 2, size.height / 2);
    addChild(numberLabel_, 1);
    return true;
}

void MapLevelButton::Show(EState state, int stars) {
    // A fresh button already wears the locked frame that state_ starts with, so showing Locked
    // first changes nothing.
    if (state != state_) {
        setSpriteFrame(state == EState::Won ? kWonFrame : state == EState::Current ? kCurrentFrame : kLockedFrame);
        state_ = state;
    }
    const char* starsFrame = state == EState::Won ? StarsFrame(stars) : nullptr;
    // stars_ records what is visible, not what was asked for: Won with 5 stars has no frame and
    // gives 0.
    stars_ = starsFrame != nullptr ? stars : 0;
    if (starsFrame == nullptr) {
        if (starsSprite_ != nullptr) starsSprite_->setVisible(false);
        return;
    }
    if (starsSprite_ == nullptr) {
        starsSprite_ = engine::Sprite::createWithSpriteFrameName(starsFrame);
        if (starsSprite_ == nullptr) return;
        starsSprite_->setPosition(getContentSize().width / 2, 0);
        addChild(starsSprite_, 2);
    } else {
        starsSprite_->setSpriteFrame(starsFrame);
    }
    starsSprite_->setVisible(true);
}

}  // namespace puzzle
