#pragma once

#include <functional>
#include <utility>

#include "app/state/CatalogueSize.h"

class LevelInitializer;

// The catalogue of the level definitions: builds level n (1 to 1000) as a
// fresh object that the caller owns.
class LevelCase {
public:
    using Builder = std::function<LevelInitializer*(int index)>;

    static LevelCase* getInstance();
    virtual ~LevelCase() = default;

    // the number of level definitions
    int GetGreatestLevel() const { return kLevelCount; }
    // A new definition of level index, or null outside 1 to 1000. The test
    // group is not read.
    LevelInitializer* GetLevelByIndex(int index, int testGroup);

    // Tests: builds levels with builder instead of the definitions (an empty
    // builder restores them).
    void SetBuilderForTests(Builder builder) { testBuilder_ = std::move(builder); }

    static constexpr int kLevelCount = puzzle::kCatalogueLevelCount;

private:
    LevelCase() = default;
    static LevelCase* shared_;
    Builder testBuilder_;
};
