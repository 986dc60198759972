#pragma once

class LevelInitializer;

namespace puzzle {

// The current and the greatest level as the shared state keeps them, never
// above the last playable level, and the definition of the current level.
class LevelsFactory {
public:
    static constexpr int LastPlayableLevel = 600;

    static LevelsFactory* getInstance();
    virtual ~LevelsFactory() = default;

    int GetCurrentLevel() const;
    // handed to the shared state unchecked
    void SetCurrentLevel(int level);
    int GetGreatestLevel() const;
    // passed on only when not below GetGreatestLevel()
    void SetGreatestLevel(int level);
    // A new definition of the current level, owned by the caller; null while
    // the current level is below 1.
    LevelInitializer* GetSelectedLevel() const;

private:
    LevelsFactory() = default;
    static LevelsFactory* shared_;
};

}  // namespace puzzle
