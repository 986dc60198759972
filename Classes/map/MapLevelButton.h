#pragma once

#include "engine/images/Sprite.h"

namespace engine {
class Label;
}

namespace puzzle {

// One level's button on the map, named "level_<number>": the button frame for
// its state, the level number and, for a won level, a row of its stars below
// the button. Frames come from the level-button sprite sheet.
class MapLevelButton : public engine::Sprite {
public:
    enum class EState { Won, Current, Locked };

    static constexpr const char* kWonFrame = "map_level_won.png";
    static constexpr const char* kCurrentFrame = "map_level_current.png";
    static constexpr const char* kLockedFrame = "map_level_locked.png";
    // "map_stars_<n>.png" for 1 to 3 stars
    static const char* StarsFrame(int stars);

    // null when the sheet's frames are missing
    static MapLevelButton* create(int number);

    // the state of a level index against the greatest level
    static EState StateOf(int index, int greatestLevel);

    int GetNumber() const { return number_; }
    EState GetState() const { return state_; }
    // 0 when no stars are shown
    int GetStars() const { return stars_; }
    engine::Sprite* GetStarsSprite() const { return starsSprite_; }
    engine::Label* GetNumberLabel() const { return numberLabel_; }

    // shows the state and the stars (stars outside 1 to 3 show none)
    void Show(EState state, int stars);

private:
    MapLevelButton() = default;
    bool initWithNumber(int number);

    int number_ = 0;
    EState state_ = EState::Locked;
    int stars_ = 0;
    engine::Sprite* starsSprite_ = nullptr;  // a child, made for the first won state
    engine::Label* numberLabel_ = nullptr;   // a child
};

}  // namespace puzzle
