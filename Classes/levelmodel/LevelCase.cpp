/*
 * Creates the shared catalogue on first use and checks the index before choosing a builder, so a
 * test builder sees only 1 to kLevelCount.
 */
#include "levelmodel/LevelCase.h"

#include "levelmodel/RandomLevelInitializer.h"
#include "levels/LevelClasses.h"

LevelCase* LevelCase::shared_ = nullptr;

LevelCase* LevelCase::getInstance() {
    if (shared_ == nullptr) shared_ = new LevelCase();
    return shared_;
}

LevelInitializer* LevelCase::GetLevelByIndex(int index, int) {
    if (index < 1 || index > kLevelCount) return nullptr;
    if (testBuilder_) return testBuilder_(index);
    return createLevelClass(index);
}
