/*
 * Tests the bubbles and the board that keeps them: setters on a bubble update the board's special
 * lists and colour counts, and the board finds, creates, moves and removes bubbles by row and
 * column. Later tests cover what is drawn on a bubble, namely frames, overlays, blinking, keys,
 * shields and countdown labels, and the managers that own those records. Most tests build a
 * TestBoard and get their bubbles through GetBubbleAtIndex() with creation on. Colour counts
 * depend on the visible end row in the shared state, so tests that count set it before building
 * the board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "app/state/BallColor.h"
#include "board/ArmorBubbleManager.h"
#include "board/Ball.h"
#include "board/BaseBubblesMode.h"
#include "board/DollsBubbleManager.h"
#include "board/EndlessBlink.h"
#include "board/TurnBubbleManager.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrameCache.h"
#include "support/SpriteFrames.h"

using puzzle::Ball;
using puzzle::BaseBubblesMode;
using puzzle::BoardProtocol;
using testing_support::addSpriteFrame;
using testing_support::TestBoard;

class BallTest : public BoardFixture {};

TEST_F(BallTest, SettersKeepTheBoardListsCurrent) {
    TestBoard board;
    Ball* ball = board.GetBubbleAtIndex(2, 3, true);
    // Pairs a list with the setter calls that join and leave it. The lambdas capture nothing,
    // which lets them convert to plain function pointers.
    struct Case {
        BoardProtocol::EBallList list;
        void (*on)(Ball*);
        void (*off)(Ball*);
    };
    const Case cases[] = {
        {BoardProtocol::IceList, [](Ball* b) { b->SetIceLevel(2); }, [](Ball* b) { b->SetIceLevel(0); }},
        {BoardProtocol::SpreadingList, [](Ball* b) { b->SetSpreadingType(3); },
         [](Ball* b) { b->SetSpreadingType(0); }},
        {BoardProtocol::CloudList, [](Ball* b) { b->SetIsCloud(true); }, [](Ball* b) { b->SetIsCloud(false); }},
        {BoardProtocol::GravityList, [](Ball* b) { b->SetIsGravity(true); }, [](Ball* b) { b->SetIsGravity(false); }},
        {BoardProtocol::TurretList, [](Ball* b) { b->SetTurretRadius(2); }, [](Ball* b) { b->SetTurretRadius(0); }},
        {BoardProtocol::ColoringBombList, [](Ball* b) { b->SetIsColoringBomb(true); },
         [](Ball* b) { b->SetIsColoringBomb(false); }},
    };
    for (const Case& c : cases) {
        c.on(ball);
        c.on(ball);  // joining twice keeps one entry
        EXPECT_EQ(board.GetList(c.list), std::vector<Ball*>{ball}) << c.list;
        // One call is enough to leave, even after joining twice.
        c.off(ball);
        EXPECT_TRUE(board.GetList(c.list).empty()) << c.list;
    }
    // a bubble without a board keeps its state only
    Ball* loose = Ball::create(0, 0);
    loose->SetIceLevel(1);
    loose->SetColor(4);
    EXPECT_EQ(loose->GetIceLevel(), 1);
    EXPECT_TRUE(board.GetList(BoardProtocol::IceList).empty());
    EXPECT_EQ(board.GetColorCount(4), 0);
}

TEST_F(BallTest, CloudsSnowAndWaterChangeEachOther) {
    TestBoard board;
    Ball* ball = board.GetBubbleAtIndex(0, 0, true);
    ball->SetColor(3);
    ball->SetIsCloud(true);
    EXPECT_EQ(ball->GetColor(), BallColor::Cloud);
    ball->SetIsCloud(false);
    // The colour 3 from before the cloud is not restored; the bubble ends without a colour.
    EXPECT_EQ(ball->GetColor(), 0);
    // switching off what never was a cloud keeps the colour
    ball->SetColor(5);
    ball->SetIsCloud(false);
    EXPECT_EQ(ball->GetColor(), 5);

    ball->SetSpreadingType(1);
    // Turning into snow ends spreading, both in the bubble and in the board's list.
    ball->SetIsSnow(true);
    EXPECT_EQ(ball->GetSpreadingType(), 0);
    EXPECT_FALSE(board.IsInList(BoardProtocol::SpreadingList, ball));
    ball->SetSpreadingType(2);
    // The bubble is snow already, so this call changes nothing and spreading type 2 stays: the
    // clearing belongs to the switch from off to on.
    ball->SetIsSnow(true);
    EXPECT_EQ(ball->GetSpreadingType(), 2);
}

TEST_F(BallTest, ColourCountsMoveWithEveryColourChange) {
    // Puts row 4 inside the visible window; bubbles outside it are not counted.
    shared()->visibleEndRow = 12;
    TestBoard board;
    Ball* ball = board.GetBubbleAtIndex(4, 0, true);
    ball->SetColor(2);
    // The second colour is counted on its own, so this one bubble adds to two counts.
    ball->SetSecondaryColor(5);
    EXPECT_EQ(board.GetColorCount(2), 1);
    EXPECT_EQ(board.GetColorCount(5), 1);
    ball->SetColor(3);
    EXPECT_EQ(board.GetColorCount(2), 0);
    EXPECT_EQ(board.GetColorCount(3), 1);
    EXPECT_EQ(board.GetVisibleColors(), (std::vector<int>{3, 5}));
    // Removal has to take back both colours, 3 and 5, or the board would go on offering colours
    // that are gone.
    board.RemoveBubble(ball);
    EXPECT_TRUE(board.GetVisibleColors().empty());
    EXPECT_EQ(board.GetBubbleAtIndex(4, 0, false), nullptr);

    // codes beyond the known colours are counted as well
    Ball* other = board.GetBubbleAtIndex(4, 1, true);
    other->SetColor(20);
    other->SetSecondaryColor(2);
    EXPECT_EQ(board.GetVisibleColors(), (std::vector<int>{2, 20}));
    // A full recount must agree with the counts kept change by change.
    board.InitColorStatistics();
    EXPECT_EQ(board.GetVisibleColors(), (std::vector<int>{2, 20}));
    other->SetColor(3);
    EXPECT_EQ(board.GetColorCount(20), 0);
    EXPECT_EQ(board.GetVisibleColors(), (std::vector<int>{2, 3}));
}

TEST_F(BallTest, VisibleWindowCountsTenRowsBackFromTheEndRow) {
    shared()->visibleEndRow = 12;
    TestBoard board;
    // Fills 14 rows, 0 to 13, one bubble each; rows 0, 1 and 13 lie outside and are not counted.
    for (int row = 0; row <= 13; ++row) board.GetBubbleAtIndex(row, 0, true)->SetColor(1);
    // single additions accept the rows 2 to 12
    EXPECT_EQ(board.GetColorCount(1), 11);
    // the recount covers the rows 2 to 11
    board.InitColorStatistics();
    EXPECT_EQ(board.GetColorCount(1), 10);
    // the bubble of row 12 was not recounted: deleting it must not go below zero
    for (int row = 2; row <= 12; ++row) board.GetBubbleAtIndex(row, 0, false)->SetColor(0);
    EXPECT_EQ(board.GetColorCount(1), 0);
    // Goes from 0 to 1, which shows that the count really stopped at zero and did not hide a
    // deficit.
    board.GetBubbleAtIndex(5, 0, false)->SetColor(1);
    EXPECT_EQ(board.GetColorCount(1), 1);

    // Ten rows back from 4 would start at -6, so the window begins at row 0. Rows 2 and 3 lost
    // their colour above, and row 5, coloured again, lies outside.
    shared()->visibleEndRow = 4;
    board.InitColorStatistics();
    EXPECT_EQ(board.GetColorCount(1), 2);  // rows 0 and 1 of the rows 0 to 3
}

TEST_F(BallTest, CellLookupCreatesOnlyInsideTheGrid) {
    TestBoard board;
    EXPECT_EQ(board.GetBubbleAtIndex(3, 4, false), nullptr);
    Ball* ball = board.GetBubbleAtIndex(3, 4, true);
    ASSERT_NE(ball, nullptr);
    // Asking again with creation on returns the bubble already there, so the created count stays
    // at 1.
    EXPECT_EQ(board.GetBubbleAtIndex(3, 4, true), ball);
    EXPECT_EQ(board.GetCreatedCount(), 1);
    EXPECT_EQ(ball->GetRow(), 3);
    EXPECT_EQ(ball->GetColumn(), 4);
    EXPECT_EQ(ball->GetColor(), 0);
    EXPECT_EQ(ball->GetBoard(), &board);
    EXPECT_EQ(ball->GetSprite()->getParent(), board.GetBubblesNode());
    // odd rows are shifted right by half a bubble; rows lie 0.85 diameters apart
    EXPECT_FLOAT_EQ(ball->GetSprite()->getPositionX(), 38 + 4 * 76 + 38);
    EXPECT_FLOAT_EQ(ball->GetSprite()->getPositionY(), 1200 - 3 * 0.85f * 76);
    // Column 10 is the last one in row 0: column 11 is refused, as are negative indices, even with
    // creation on.
    for (auto cell : {std::make_pair(-1, 0), std::make_pair(0, -1), std::make_pair(0, 11), std::make_pair(2, 40)}) {
        EXPECT_EQ(board.GetBubbleAtIndex(cell.first, cell.second, true), nullptr);
    }
    EXPECT_EQ(board.GetBubblesCount(), 1u);
}

TEST_F(BallTest, CellsFarOffTheGridAreKeptAndFoundLikeAnyOther) {
    // the first rows and columns are looked up in a flat index, the rest in the grid
    TestBoard board;
    // Sorted by row and then column, the order in which the nested map is walked, so the walk can
    // be compared directly. Cells such as (-1, 2) and (2, 20) would be refused by
    // GetBubbleAtIndex() with creation on; RegisterBubble() accepts them.
    const std::vector<std::pair<int, int>> cells = {{-1, 2}, {0, 0}, {2, 20}, {5, -1}, {63, 15}, {64, 3}, {200, 0}};
    for (const auto& cell : cells) board.RegisterBubble(Ball::create(cell.first, cell.second), cell.first, cell.second);
    std::vector<std::pair<int, int>> walked;
    for (const auto& row : board.GetBubbles()) {
        for (const auto& cell : row.second) walked.emplace_back(row.first, cell.first);
    }
    EXPECT_EQ(walked, cells);
    for (const auto& cell : cells) {
        Ball* ball = board.GetBubbleAtIndex(cell.first, cell.second, false);
        ASSERT_NE(ball, nullptr) << cell.first << "," << cell.second;
        EXPECT_EQ(ball->GetRow(), cell.first);
        EXPECT_EQ(ball->GetColumn(), cell.second);
    }

    // moving a bubble in and out of the index leaves its old cell empty
    Ball* moved = board.GetBubbleAtIndex(63, 15, false);
    // A bubble is registered in one cell at a time: giving it a new cell also clears the old one,
    // here from (63, 15) to (70, 1) and then to (1, 1).
    board.RegisterBubble(moved, 70, 1);
    EXPECT_EQ(board.GetBubbleAtIndex(63, 15, false), nullptr);
    EXPECT_EQ(board.GetBubbleAtIndex(70, 1, false), moved);
    board.RegisterBubble(moved, 1, 1);
    EXPECT_EQ(board.GetBubbleAtIndex(70, 1, false), nullptr);
    EXPECT_EQ(board.GetBubbleAtIndex(1, 1, false), moved);
    // registering over a bubble removes it
    board.RegisterBubble(Ball::create(0, 0), 0, 0);
    EXPECT_NE(board.GetBubbleAtIndex(0, 0, false), nullptr);
    // Still seven: the move kept its bubble, and the one put on (0, 0) took the place of another.
    EXPECT_EQ(board.GetBubblesCount(), cells.size());

    board.RemoveBubbleAtIndex(64, 3);
    board.RemoveBubbleAtIndex(2, 20);
    EXPECT_EQ(board.GetBubbleAtIndex(64, 3, false), nullptr);
    EXPECT_EQ(board.GetBubbleAtIndex(2, 20, false), nullptr);
    // Row 64 held a single bubble, so its row entry has to disappear with it; an empty row left
    // behind would show up in walks over the grid.
    EXPECT_EQ(board.GetBubbles().count(64), 0u);
    board.RemoveAllBubbles();
    EXPECT_TRUE(board.GetBubbles().empty());
    // Looks up the cells one by one after the grid is empty, so an entry left in the flat index
    // would be found.
    for (const auto& cell : cells) EXPECT_EQ(board.GetBubbleAtIndex(cell.first, cell.second, false), nullptr);
    EXPECT_EQ(board.GetBubbleAtIndex(1, 1, false), nullptr);
}

TEST_F(BallTest, NewColourIsAUniformDrawFromTheLevelsList) {
    TestBoard board;
    RandomLevelInitializer level;
    // A level without colours gives 0, the code of a bubble without a colour.
    EXPECT_EQ(board.GetNewColorFromLvl(&level), 0);
    level.addColor(2);
    level.addColor(6);
    level.addColor(4);
    // A fixed seed makes the draws repeatable. An extra random draw in GetNewColorFromLvl(), or
    // another order of the added colours 2, 6, 4, would change the string below.
    srand48(31);
    std::string drawn;
    for (int i = 0; i < 50; ++i) drawn += std::to_string(board.GetNewColorFromLvl(&level));
    EXPECT_EQ(drawn, "26226244424622666622624624444642224642422646666664");
    level.gravityPercent = 40;
    board.SetLevel(&level);
    EXPECT_EQ(board.GravityPercent(), 40);
}

TEST_F(BallTest, MissingFramesGiveEmptySpritesAndKnownFramesAreShown) {
    TestBoard board;
    Ball* ball = board.GetBubbleAtIndex(0, 0, true);
    ball->SetColor(2);
    ball->SetIsSlime(true);
    ball->SetSecondaryColor(4);
    ball->updateSprite();
    // No frame is loaded yet: the overlay exists and counts as shown, the main sprite simply has
    // no frame, and the width stays 76 because it does not come from an image.
    ASSERT_NE(ball->GetOverlay(Ball::SlimeOverlay), nullptr);
    EXPECT_TRUE(ball->IsOverlayShown(Ball::SlimeOverlay));
    EXPECT_EQ(ball->GetSprite()->getSpriteFrame(), nullptr);
    EXPECT_FLOAT_EQ(ball->GetWidth(), 76);

    addSpriteFrame("bubble_3.png", 80, 80);
    addSpriteFrame("bubble_half_5.png", 80, 40);
    addSpriteFrame("ice_2.png", 90, 90);
    // Colours are set after their frames were added, and updateSprite() then has to replace the
    // empty sprites.
    ball->SetColor(3);
    ball->SetSecondaryColor(5);
    ball->SetIceLevel(2);
    ball->SetIsSlime(false);
    ball->updateSprite();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(ball->GetSprite()->getSpriteFrame(), cache->getSpriteFrameByName("bubble_3.png"));
    EXPECT_EQ(ball->GetOverlay(Ball::SecondColorOverlay)->getSpriteFrame(),
              cache->getSpriteFrameByName("bubble_half_5.png"));
    EXPECT_EQ(ball->GetOverlay(Ball::Ice2Overlay)->getSpriteFrame(), cache->getSpriteFrameByName("ice_2.png"));
    EXPECT_FALSE(ball->IsOverlayShown(Ball::SlimeOverlay));
    // Ice level 2 shows its own overlay in place of the one for level 1, not on top of it.
    EXPECT_FALSE(ball->IsOverlayShown(Ball::Ice1Overlay));

    // codes beyond the known colours have their frames too
    addSpriteFrame("bubble_20.png", 70, 70);
    addSpriteFrame("bubble_half_17.png", 70, 35);
    ball->SetColor(20);
    ball->SetSecondaryColor(17);
    ball->updateSprite();
    EXPECT_EQ(ball->GetSprite()->getSpriteFrame(), cache->getSpriteFrameByName("bubble_20.png"));
    EXPECT_EQ(ball->GetOverlay(Ball::SecondColorOverlay)->getSpriteFrame(),
              cache->getSpriteFrameByName("bubble_half_17.png"));
    EXPECT_EQ(Ball::colorFrameName(20), "bubble_20.png");
    EXPECT_EQ(Ball::secondColorFrameName(4), "bubble_half_4.png");

    addSpriteFrame("bubble_10.png", 80, 80);
    addSpriteFrame("friend.png", 64, 64);
    ball->SetColor(BallColor::Avatar);
    // Bubble_10.png is loaded as well, yet the frame named here is the one shown for an avatar.
    ball->SetAvatarFrameName("friend.png");
    ball->updateSprite();
    EXPECT_EQ(ball->GetSprite()->getSpriteFrame(), cache->getSpriteFrameByName("friend.png"));
}

TEST_F(BallTest, RandomizerAndMiniBombOverlaysBlinkWhileOn) {
    TestBoard board;
    Ball* ball = board.GetBubbleAtIndex(0, 0, true);
    ball->SetIsColorRandomizer(true);
    ball->SetIsMiniBomb(true);
    engine::Sprite* randomizer = ball->GetOverlay(Ball::RandomizerOverlay);
    ASSERT_NE(randomizer, nullptr);
    // The action is found by its tag and comes back as a general action; the cast checks that it
    // really is the endless blink.
    auto* blink = dynamic_cast<puzzle::EndlessBlink*>(randomizer->getActionByTag(Ball::kBlinkActionTag));
    ASSERT_NE(blink, nullptr);
    EXPECT_FLOAT_EQ(blink->getHalfPeriod(), 0.9f);
    EXPECT_NE(ball->GetOverlay(Ball::MiniBombOverlay)->getActionByTag(Ball::kBlinkActionTag), nullptr);

    // out after 0.9 s, back in after 1.8 s
    blink->step(0.45f);
    EXPECT_NEAR(randomizer->getOpacity(), 128, 1);
    blink->step(0.45f);
    EXPECT_LE(randomizer->getOpacity(), 1);
    blink->step(0.9f);
    EXPECT_GE(randomizer->getOpacity(), 254);
    EXPECT_FALSE(blink->isDone());

    // Switching off removes the action and also restores full opacity; otherwise an overlay
    // stopped in mid-blink would come back half faded.
    ball->SetIsColorRandomizer(false);
    EXPECT_EQ(randomizer->getActionByTag(Ball::kBlinkActionTag), nullptr);
    EXPECT_EQ(randomizer->getOpacity(), 255);
    EXPECT_FALSE(ball->IsOverlayShown(Ball::RandomizerOverlay));
}

TEST_F(BallTest, NeighboursComeInTheFixedOrder) {
    using Cells = std::vector<BaseBubblesMode::Cell>;
    // Row 4 is even, so its neighbours above and below lie in columns 4 and 5. For the odd row 3,
    // shifted right, they lie in columns 5 and 6. The order is same row, row above, row below,
    // left before right.
    EXPECT_EQ(BaseBubblesMode::GetCloseBubblesIndices(4, 5, 1),
              (Cells{{4, 4}, {4, 6}, {3, 4}, {3, 5}, {5, 4}, {5, 5}}));
    EXPECT_EQ(BaseBubblesMode::GetCloseBubblesIndices(3, 5, 1),
              (Cells{{3, 4}, {3, 6}, {2, 5}, {2, 6}, {4, 5}, {4, 6}}));
    // no bounds checks
    EXPECT_EQ(BaseBubblesMode::GetCloseBubblesIndices(0, 0, 1),
              (Cells{{0, -1}, {0, 1}, {-1, -1}, {-1, 0}, {1, -1}, {1, 0}}));
    EXPECT_TRUE(BaseBubblesMode::GetCloseBubblesIndices(2, 2, 0).empty());

    const Cells two = BaseBubblesMode::GetCloseBubblesIndices(4, 5, 2);
    // Six cells in the first ring and twelve in the second. The nearer ring comes first, no cell
    // is repeated and the centre is left out, so a caller can take them as they come.
    EXPECT_EQ(two.size(), 18u);
    EXPECT_EQ(Cells(two.begin(), two.begin() + 6), BaseBubblesMode::GetCloseBubblesIndices(4, 5, 1));
    EXPECT_EQ(std::set<BaseBubblesMode::Cell>(two.begin(), two.end()).size(), 18u);
    EXPECT_EQ(std::count(two.begin(), two.end(), BaseBubblesMode::Cell(4, 5)), 0);
}

TEST_F(BallTest, DollKeysAreScaledOnTheBubbleAndClearedWithTheirRecords) {
    addSpriteFrame("key.png", 50, 50);
    TestBoard board;
    Ball* first = board.GetBubbleAtIndex(0, 0, true);
    Ball* second = board.GetBubbleAtIndex(0, 1, true);
    puzzle::DollsBubbleManager* dolls = board.GetDollsBubbleManager();
    dolls->addDollbuble(first, 1);
    dolls->addDollbuble(second, 2);
    dolls->addDollbuble(second, 3);  // again: still one key
    EXPECT_EQ(dolls->GetDollsCount(), 2u);
    engine::Sprite* key = dolls->GetKeySprite(first);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->getParent(), first->GetSprite());
    // The key takes 0.8 of the bubble's 76 whatever the size of its image: 60.8 / 50 = 1.216.
    EXPECT_FLOAT_EQ(key->getScale(), 0.8f * 76 / 50);
    // Taken before clear(), so a drop by exactly one shows that the second bubble carried one key
    // despite being added twice.
    const std::size_t children = second->GetSprite()->getChildrenCount();
    dolls->clear();
    EXPECT_EQ(dolls->GetDollsCount(), 0u);
    EXPECT_FALSE(dolls->IsDoll(first));
    EXPECT_EQ(first->GetSprite()->getChildrenCount(), 0u);
    EXPECT_EQ(second->GetSprite()->getChildrenCount(), children - 1);
}

TEST_F(BallTest, ArmourReadsZeroOutsideItsLevels) {
    addSpriteFrame("shield.png", 100, 100);
    TestBoard board;
    puzzle::ArmorBubbleManager* armor = board.GetArmorBubbleManager();
    Ball* ball = board.GetBubbleAtIndex(0, 0, true);
    EXPECT_EQ(armor->GetArmor(ball), 0);
    armor->addArmorBubble(ball, 2);
    EXPECT_EQ(armor->GetArmor(ball), 2);
    ASSERT_NE(armor->GetShieldSprite(ball), nullptr);
    // The shield is slightly larger than the bubble: 1.005 * 76 / 100 = 0.7638.
    EXPECT_FLOAT_EQ(armor->GetShieldSprite(ball)->getScale(), 1.005f * 76 / 100);
    EXPECT_TRUE(armor->GetShieldSprite(ball)->isVisible());
    EXPECT_FALSE(armor->GetBrokenShieldSprite(ball)->isVisible());
    armor->SetArmor(ball, 1);
    // Level 2 shows the whole shield and level 1 the broken one, so the two sprites have to follow
    // the level.
    EXPECT_TRUE(armor->GetBrokenShieldSprite(ball)->isVisible());
    // Levels above 2 or below 0 read as no armour.
    for (int level : {3, -1, 7}) {
        armor->addArmorBubble(ball, level);
        EXPECT_EQ(armor->GetArmor(ball), 0) << level;
    }
    EXPECT_EQ(armor->GetArmor(nullptr), 0);
    // The bubble was added four times and still has one record, although its armour now reads 0.
    EXPECT_EQ(armor->GetArmorBubblesCount(), 1u);
}

TEST_F(BallTest, CountdownLabelsFollowTheBubbleAndShowTheCount) {
    TestBoard board;
    puzzle::TurnBubbleManager* turns = board.GetTurnBubbleManager();
    Ball* ball = board.GetBubbleAtIndex(1, 1, true);
    turns->addTurnBubble(ball, 5);
    engine::Node* label = turns->GetLabel(ball);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), ball->GetSprite());
    // The label carries the number it shows as its node name, which lets the text be checked
    // without reading pixels.
    EXPECT_EQ(label->getName(), "5");
    EXPECT_FLOAT_EQ(label->getBoundingBox().size.height, 0.8f * 76);
    turns->SetCount(ball, 4);
    EXPECT_EQ(turns->GetCount(ball), 4);
    // The same label is updated in place, so the pointer fetched before SetCount() still shows the
    // current number.
    EXPECT_EQ(label->getName(), "4");
    // Takes the label off the sprite along with the record; the label pointer is not used after
    // this.
    turns->removeTurnBubble(ball);
    EXPECT_FALSE(turns->IsTurnBubble(ball));
    EXPECT_EQ(turns->GetCount(ball), 0);
    EXPECT_EQ(ball->GetSprite()->getChildrenCount(), 0u);
}
