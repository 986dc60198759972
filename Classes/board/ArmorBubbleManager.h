#pragma once

#include <map>

namespace engine {
class Sprite;
}

namespace puzzle {

class Ball;

// Armour levels of bubbles, by bubble id, with their shield overlays.
class ArmorBubbleManager {
public:
    static constexpr const char* kShieldFrame = "shield.png";
    static constexpr const char* kBrokenShieldFrame = "shield_broke.png";

    ArmorBubbleManager() = default;
    ~ArmorBubbleManager();
    ArmorBubbleManager(const ArmorBubbleManager&) = delete;
    ArmorBubbleManager& operator=(const ArmorBubbleManager&) = delete;

    // Adds the whole and the broken shield, each 1.005 of the bubble's width,
    // and records the level (the whole shield shows from level 2, the broken
    // one at level 1).
    void addArmorBubble(Ball* ball, int level);
    // the recorded level when it lies in 0 to 2, else 0
    int GetArmor(const Ball* ball) const;
    // changes a recorded level and its shields; nothing for an unrecorded bubble
    void SetArmor(const Ball* ball, int level);
    void removeArmorBubble(const Ball* ball);
    void clear();
    std::size_t GetArmorBubblesCount() const { return armors_.size(); }
    engine::Sprite* GetShieldSprite(const Ball* ball) const;
    engine::Sprite* GetBrokenShieldSprite(const Ball* ball) const;

private:
    struct Armor {
        int level;
        engine::Sprite* shield;  // retained
        engine::Sprite* broken;  // retained
    };
    static void showLevel(Armor& armor);
    static void dropSprites(Armor& armor);
    std::map<int, Armor> armors_;
};

}  // namespace puzzle
