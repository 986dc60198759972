#include "levelmodel/LevelCase.h"

#include "levelmodel/LevelInitializer.h"

LevelCase* LevelCase::shared = nullptr;

LevelCase* LevelCase::getInstance() {
    if (shared == nullptr) shared = new LevelCase();
    return shared;
}

LevelInitializer* LevelCase::GetLevelByIndex(int index, int) {
    if (index < 1 || index > kLevelCount) return nullptr;
    if (testBuilder_) return testBuilder_(index);
    // the level definitions are not part of the build yet
    return nullptr;
}
