#include "levelmodel/LevelCase.h"

#include "levelmodel/RandomLevelInitializer.h"
#include "levels/LevelClasses.h"

LevelCase* LevelCase::shared = nullptr;

LevelCase* LevelCase::getInstance() {
    if (shared == nullptr) shared = new LevelCase();
    return shared;
}

LevelInitializer* LevelCase::GetLevelByIndex(int index, int) {
    if (index < 1 || index > kLevelCount) return nullptr;
    if (testBuilder_) return testBuilder_(index);
    return createLevelClass(index);
}
