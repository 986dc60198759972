#pragma once

#include <map>

namespace engine {
class Sprite;
}

namespace puzzle {

class Ball;

// The bubbles that carry a doll (shown with a key), by bubble id.
class DollsBubbleManager {
public:
    static constexpr const char* kKeyFrame = "key.png";

    DollsBubbleManager() = default;
    virtual ~DollsBubbleManager();
    DollsBubbleManager(const DollsBubbleManager&) = delete;
    DollsBubbleManager& operator=(const DollsBubbleManager&) = delete;

    // Stops and removes every key sprite and forgets every doll.
    void clear();
    // Puts a key, 0.8 of the bubble's width, on the bubble's centre and
    // records the bubble as a doll; the number is not used here (virtual,
    // so that a board can watch the numbers the fill hands out).
    virtual void addDollbuble(Ball* ball, int number);
    // forgets the doll and removes its key
    void removeDoll(const Ball* ball);
    bool IsDoll(const Ball* ball) const;
    std::size_t GetDollsCount() const { return dolls_.size(); }
    engine::Sprite* GetKeySprite(const Ball* ball) const;
    // id -> bubble
    std::map<int, Ball*> GetDolls() const;

private:
    struct Doll {
        Ball* ball;
        engine::Sprite* key;  // retained
    };
    static void dropKey(Doll& doll);
    std::map<int, Doll> dolls_;
};

}  // namespace puzzle
