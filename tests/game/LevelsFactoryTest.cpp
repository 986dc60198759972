/*
 * Checks how the player's level numbers are read and raised, and how a level object is made from
 * the current one. The fixture gives the level catalogue a builder that logs each requested number
 * in built and returns a level carrying it, so a test can tell which level was asked for and
 * whether anything was built. The numbers live in the shared state: tests read them raw there,
 * while the factory's readings stop at 600.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BoardFixture.h"
#include "levelmodel/LevelCase.h"
#include "levelmodel/LevelsFactory.h"

using puzzle::LevelsFactory;

namespace {

// a level that remembers its number in moveLimit
class NumberedLevel : public RandomLevelInitializer {
public:
    explicit NumberedLevel(int number) { moveLimit = number; }
};

}  // namespace

class LevelsFactoryTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        LevelCase::getInstance()->SetBuilderForTests([this](int index) -> LevelInitializer* {
            built.push_back(index);
            return new NumberedLevel(index);
        });
    }
    // The builder captures this and sits in a singleton, so it has to be removed before the
    // fixture object dies.
    void TearDown() override {
        LevelCase::getInstance()->SetBuilderForTests(nullptr);
        BoardFixture::TearDown();
    }

    static LevelsFactory* factory() { return LevelsFactory::getInstance(); }
    std::vector<int> built;
};

TEST_F(LevelsFactoryTest, LevelsAboveTheLastPlayableOneReadAsIt) {
    shared()->currentLevel = 700;
    shared()->greatestLevel = 650;
    EXPECT_EQ(factory()->GetCurrentLevel(), 600);
    EXPECT_EQ(factory()->GetGreatestLevel(), 600);
    // The caller owns the returned level, hence the unique_ptr.
    std::unique_ptr<LevelInitializer> level(factory()->GetSelectedLevel());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->moveLimit, 600);
    // One build took place, and it got the capped number rather than 700.
    EXPECT_EQ(built, std::vector<int>{600});

    shared()->currentLevel = 37;
    EXPECT_EQ(factory()->GetCurrentLevel(), 37);
    std::unique_ptr<LevelInitializer> first(factory()->GetSelectedLevel());
    std::unique_ptr<LevelInitializer> second(factory()->GetSelectedLevel());
    EXPECT_NE(first.get(), second.get());  // every call builds a new object
    EXPECT_EQ(first->moveLimit, 37);
}

TEST_F(LevelsFactoryTest, TheGreatestLevelOnlyRises) {
    shared()->greatestLevel = 12;
    shared()->currentLevel = 3;
    // 11 is below 12, so neither stored number moves.
    factory()->SetGreatestLevel(11);
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 12);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 3);
    // An equal level is accepted and also becomes the current one, which rises from 3 to 12.
    factory()->SetGreatestLevel(12);
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 12);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 12);

    // the comparison uses the capped reading
    shared()->greatestLevel = 650;
    // The stored 650 reads as 600, so 620 counts as higher and replaces it. 599 is below that
    // reading and is ignored.
    factory()->SetGreatestLevel(620);
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 620);
    factory()->SetGreatestLevel(599);
    EXPECT_EQ(shared()->GetUserGreatestLevel(), 620);
}

TEST_F(LevelsFactoryTest, NoDefinitionWhileTheCurrentLevelIsBelowOne) {
    // Values below one are stored as given. The null result comes before the builder is reached,
    // which is why built stays empty.
    factory()->SetCurrentLevel(0);
    EXPECT_EQ(shared()->GetUserCurrentLevel(), 0);
    EXPECT_EQ(factory()->GetSelectedLevel(), nullptr);
    factory()->SetCurrentLevel(-4);
    EXPECT_EQ(factory()->GetCurrentLevel(), -4);
    EXPECT_EQ(factory()->GetSelectedLevel(), nullptr);
    EXPECT_TRUE(built.empty());
}

TEST_F(LevelsFactoryTest, CatalogueBuildsOnlyLevelsOneToAThousand) {
    LevelCase* catalogue = LevelCase::getInstance();
    EXPECT_EQ(catalogue, LevelCase::getInstance());
    EXPECT_EQ(catalogue->GetGreatestLevel(), 1000);
    // The numbers just outside both ends give null without calling the builder.
    for (int index : {0, -1, 1001}) EXPECT_EQ(catalogue->GetLevelByIndex(index, -1), nullptr) << index;
    EXPECT_TRUE(built.empty());
    // The catalogue goes up to 1000, past the factory's cap of 600.
    std::unique_ptr<LevelInitializer> last(catalogue->GetLevelByIndex(1000, 7));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->moveLimit, 1000);
}
