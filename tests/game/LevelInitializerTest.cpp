/*
 * Checks a level description: its starting values, the scaling of scores, the order of coordinates
 * in its cell lists, its boost lists and its destruction through the base pointer. These tests
 * fill a RandomLevelInitializer through its setters and then read the public fields, so they pin
 * down the stored layout as well as the getters. The last test needs a board fixture, because it
 * marks a real ball and lets the base LevelInitializer run over it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BoardFixture.h"
#include "app/state/BallColor.h"
#include "board/Ball.h"
#include "levelmodel/GoalKind.h"
#include "levelmodel/LevelInitializer.h"
#include "levelmodel/LimitKind.h"
#include "levelmodel/RandomLevelInitializer.h"

using Cell = RandomLevelInitializer::Cell;

namespace {

// counts destructor runs to show that deleting through the base frees all
int destroyed = 0;
// The constructor puts entries into several containers, so the derived part holds data of its own
// when the object is deleted through the base.
class CountedLevel : public RandomLevelInitializer {
public:
    CountedLevel() {
        addColor(1);
        setColorAt(2, 1, 1);
        setShielLevelAt(1, 2, 2);
    }
    // The override compiles only while the base destructor is virtual.
    ~CountedLevel() override { ++destroyed; }
};

}  // namespace

TEST(LevelInitializerTest, FreshDescriptionHoldsTheConstructorValues) {
    RandomLevelInitializer level;
    EXPECT_EQ(level.limitKind, LimitKind::None);
    EXPECT_EQ(level.goalKind, GoalKind::ClearScreen);
    // These are stored values, already scaled: 10 is what SetScorePerPop(1) would leave.
    EXPECT_EQ(level.GetScorePerPop(), 10);
    EXPECT_EQ(level.GetScorePerFall(), 100);
    EXPECT_TRUE(level.levelFlagA);
    EXPECT_FALSE(level.levelFlagB);
    // The plain number fields start at zero; a new field of this kind belongs in the list too.
    for (int value : {level.moveLimit, level.timeLimit, level.reachScore, level.targetColor, level.targetCount,
                      level.star1Score, level.star2Score, level.star3Score, level.gravityPercent, level.slimePercent,
                      level.snowPercent, level.twoColorPercent, level.levelValueA, level.levelValueB, level.rowCount}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_TRUE(level.colorCells.empty());
    EXPECT_TRUE(level.colorGroups.empty());
    EXPECT_TRUE(level.groupColors.empty());
    EXPECT_TRUE(level.dollCells.empty());
    EXPECT_TRUE(level.iceCells.empty());
    EXPECT_TRUE(level.ropes.empty());
    EXPECT_TRUE(level.colorList.empty());
}

TEST(LevelInitializerTest, ScoreSettersStoreTenTimesTheValue) {
    RandomLevelInitializer level;
    level.SetReachScore(0);
    EXPECT_EQ(level.GetReachScore(), 0);
    // Checking both the field and the getter shows that the factor is applied on writing: 3 is
    // stored as 30 and read back as 30, not 300.
    level.SetScorePerFall(3);
    EXPECT_EQ(level.scorePerFall, 30);
    EXPECT_EQ(level.GetScorePerFall(), 30);
    level.SetScorePerPop(2);
    level.SetStar1Score(300);
    level.SetStar2Score(500);
    level.SetStar3Score(700);
    EXPECT_EQ(level.GetScorePerPop(), 20);
    EXPECT_EQ(level.GetStar1Score(), 3000);
    EXPECT_EQ(level.GetStar2Score(), 5000);
    EXPECT_EQ(level.GetStar3Score(), 7000);
    // the getters hand out the stored field itself
    EXPECT_EQ(&level.GetStar1Score(), &level.star1Score);
    // The percentage is not scaled, unlike the scores: 7 stays 7.
    level.SetGravityPercent(7);
    EXPECT_EQ(level.GetGravityPercent(), 7);
}

TEST(LevelInitializerTest, SettersTakeColumnThenRowAndStoreRowThenColumn) {
    RandomLevelInitializer level;
    // Color numbers come in counted from one and are stored counted from zero, in the order added:
    // 1, 5, 2 become 0, 4, 1.
    level.addColor(1);
    level.addColor(5);
    level.addColor(2);
    EXPECT_EQ(level.colorList, (std::vector<int>{0, 4, 1}));

    // The color comes first and is not shifted here: color 2 at column 3, row 7 ends up under key
    // 2 as Cell(7, 3).
    level.setColorAt(2, 3, 7);
    level.setColorAt(0, 10, 0);
    ASSERT_EQ(level.colorCells[2].size(), 1u);
    EXPECT_EQ(level.colorCells[2][0], Cell(7, 3));
    EXPECT_EQ(level.colorCells[0][0], Cell(0, 10));

    // Ropes are the exception to column-then-row: each end is given as row, then column, so 1, 2,
    // 3, 4 ties (1, 2) to (3, 4).
    level.addRope(1, 2, 3, 4);
    ASSERT_EQ(level.ropes.size(), 1u);
    EXPECT_EQ(level.ropes[0].firstRow, 1);
    EXPECT_EQ(level.ropes[0].secondRow, 3);
    EXPECT_EQ(level.ropes[0].firstColumn, 2);
    EXPECT_EQ(level.ropes[0].secondColumn, 4);

    // The form without a level stores level 2, so both calls leave equal entries. The second call
    // does not replace the first, although the cell is the same.
    level.setShieldAt(5, 6);
    level.setShieldAt(2, 5, 6);
    ASSERT_EQ(level.armorCells.size(), 2u);
    for (const auto& entry : level.armorCells) {
        EXPECT_EQ(entry.first, 2);
        EXPECT_EQ(entry.second, Cell(6, 5));
    }

    // Both setters append to dollCells, even for one and the same cell.
    level.setShielLevelAt(2, 6, 8);
    level.setDollbubbleAt(7, 6, 8);
    ASSERT_EQ(level.dollCells.size(), 2u);
    EXPECT_EQ(level.dollCells[0].second, Cell(8, 6));
    EXPECT_EQ(level.dollCells[1].second, Cell(8, 6));

    level.setRandomColorGroupAt(1, 4, 2);
    // Groups are kept by row, then column, with one value per cell, so this call replaces the 1
    // written before it.
    level.setRandomColorGroupAt(3, 4, 2);
    EXPECT_EQ(level.colorGroups[2][4], 3);

    level.setIceLevelAt(2, 1, 9);
    level.setTurnBaseAt(5, 2, 9);
    level.setAvatarAt("friend.png", 3, 9);
    EXPECT_EQ(level.iceCells[0], std::make_pair(2, Cell(9, 1)));
    EXPECT_EQ(level.countdownCells[0], std::make_pair(5, Cell(9, 2)));
    EXPECT_EQ(level.avatarCells[0].first, "friend.png");
    EXPECT_EQ(level.avatarCells[0].second, Cell(9, 3));
}

TEST(LevelInitializerTest, BoostListsDoNotDependOnTheDescription) {
    RandomLevelInitializer level;
    level.addBoost(BoostTypes::Bomb);
    // FireBall is in the list although only Bomb was added.
    EXPECT_EQ(level.GetActiveBoosts(), (std::vector<BoostTypes>{BoostTypes::FireBall, BoostTypes::Bomb}));
    const std::vector<BoostTypes> magic{BoostTypes::MagicBall};
    const std::vector<BoostTypes> both{BoostTypes::MagicBall, BoostTypes::MultiColorBall};
    struct Case {
        int level;
        std::vector<BoostTypes> expected;
    };
    // The cases sit on both sides of each step: MagicBall appears from level 11 and MultiColorBall
    // joins it from level 17. Level 600 shows that both stay.
    for (const Case& c :
         {Case{1, {}}, Case{10, {}}, Case{11, magic}, Case{16, magic}, Case{17, both}, Case{600, both}}) {
        EXPECT_EQ(level.GetActivePreBoosts(c.level), c.expected) << c.level;
    }
}

TEST(LevelInitializerTest, DeletingThroughTheBaseRunsTheWholeDestructor) {
    // The counter is global, so a repeated run in the same process would otherwise start from 1.
    destroyed = 0;
    LevelInitializer* level = new CountedLevel();
    delete level;
    EXPECT_EQ(destroyed, 1);
}

class LevelInitializerBoardTest : public BoardFixture {};

TEST_F(LevelInitializerBoardTest, BaseSetLevelOnlyClearsTheMarksItOwns) {
    testing_support::TestBoard board;
    puzzle::Ball* ball = board.GetBubbleAtIndex(0, 0, true);
    // Each mark gets a value other than its cleared one, so the zeros and falses below can only
    // come from SetLevel.
    ball->SetColor(3);
    ball->SetSecondaryColor(4);
    ball->SetIsSlime(true);
    ball->SetIsBomb(true);
    ball->SetSpreadingType(1);
    ball->SetIsCandy(true);
    ball->SetIsHint(true);
    ball->SetIceLevel(2);
    ball->SetTurretRadius(1);
    ball->SetIsMiniBomb(true);

    LevelInitializer level;
    level.SetLevel(&board);
    EXPECT_EQ(ball->GetColor(), 0);
    EXPECT_EQ(ball->GetSecondaryColor(), 0);
    EXPECT_FALSE(ball->GetIsSlime());
    EXPECT_FALSE(ball->GetIsBomb());
    EXPECT_EQ(ball->GetSpreadingType(), 0);
    EXPECT_FALSE(ball->GetIsCandy());
    EXPECT_FALSE(ball->GetIsHint());
    // kept: wrap, turret, mini bomb, and the bubble itself
    EXPECT_EQ(ball->GetIceLevel(), 2);
    EXPECT_EQ(ball->GetTurretRadius(), 1);
    EXPECT_TRUE(ball->GetIsMiniBomb());
    EXPECT_EQ(board.GetBubbleAtIndex(0, 0, false), ball);

    // The text taken beforehand is the reference: in the base class neither of the next two calls
    // may change what Describe reports.
    const std::string before = board.Describe(2, 11);
    level.SetNewRows(3, &board);
    level.SetEditForEase(50);
    EXPECT_EQ(board.Describe(2, 11), before);
}
