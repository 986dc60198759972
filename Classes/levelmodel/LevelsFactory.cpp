/*
 * Reads and writes the level numbers through SharedMembers without keeping a copy, and caps them
 * at LastPlayableLevel on reading only, so a stored 612 is reported as 600 while the store still
 * holds 612.
 */
#include "levelmodel/LevelsFactory.h"

#include "app/state/ABTests.h"
#include "app/state/SharedMembers.h"
#include "levelmodel/LevelCase.h"
#include "levelmodel/LevelInitializer.h"

namespace puzzle {

LevelsFactory* LevelsFactory::shared_ = nullptr;

LevelsFactory* LevelsFactory::getInstance() {
    if (shared_ == nullptr) shared_ = new LevelsFactory();
    return shared_;
}

int LevelsFactory::GetCurrentLevel() const {
    const int level = SharedMembers::getInstance()->GetUserCurrentLevel();
    return level > LastPlayableLevel ? LastPlayableLevel : level;
}

void LevelsFactory::SetCurrentLevel(int level) { SharedMembers::getInstance()->SetUserCurrentLevel(level); }

int LevelsFactory::GetGreatestLevel() const {
    const int level = SharedMembers::getInstance()->GetUserGreatestLevel();
    return level > LastPlayableLevel ? LastPlayableLevel : level;
}

void LevelsFactory::SetGreatestLevel(int level) {
    // An equal level passes, so writing the current greatest level again still reaches the shared
    // state.
    if (level < GetGreatestLevel()) return;
    SharedMembers::getInstance()->SetUserGreatestLevel(level);
}

LevelInitializer* LevelsFactory::GetSelectedLevel() const {
    const int level = GetCurrentLevel();
    // GetCurrentLevel has no lower cap, so 0 or a negative number can arrive here.
    if (level < 1) return nullptr;
    return LevelCase::getInstance()->GetLevelByIndex(level, ABTests::getInstance()->GetLevelsTestGroup());
}

}  // namespace puzzle
