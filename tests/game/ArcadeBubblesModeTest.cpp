/*
 * Checks how arming a boost and cancelling it move the boost's unit count. The mode is given a map
 * from boost kind to counter; SetCommon() arms a kind, its second argument telling a free arming
 * from a paid one, and cancelActiveBoost() undoes it. CountLog records the notifications, so the
 * tests see both the final count and each step on the way.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "BoardFixture.h"
#include "app/state/Boost.h"
#include "app/state/ICountChanged.h"
#include "board/ArcadeBubblesMode.h"

using puzzle::ArcadeBubblesMode;

namespace {

class CountLog : public ICountChanged {
public:
    void OnCountChanged(Boost* boost, int count) override { changes.emplace_back(boost->GetType(), count); }
    std::vector<std::pair<BoostTypes, int>> changes;
};

}  // namespace

class ArcadeBubblesModeTest : public BoardFixture {
protected:
    // Declared before the boosts, which keep its address, so it is built first and destroyed last.
    CountLog log;
    Boost fireball{BoostTypes::FireBall, &log, "2_boost"};
    Boost bomb{BoostTypes::Bomb, &log, "1_boost"};
    RandomLevelInitializer level;
};

TEST_F(ArcadeBubblesModeTest, PaidArmingTakesAUnitAndCancellingGivesItBack) {
    fireball.SetCount(2);
    // Drops the entries from setting up the counts; what follows comes from the mode.
    log.changes.clear();
    ArcadeBubblesMode mode(&level, {{BoostTypes::FireBall, &fireball}, {BoostTypes::Bomb, &bomb}});
    ASSERT_TRUE(mode.SetCommon(BoostTypes::FireBall, false));
    EXPECT_EQ(mode.GetActiveBoost(), BoostTypes::FireBall);
    EXPECT_EQ(fireball.GetCount(), 1);
    mode.cancelActiveBoost();
    EXPECT_FALSE(mode.IsBoostActive());
    EXPECT_EQ(fireball.GetCount(), 2);
    // One notification per change, with the new count: 2 to 1 on arming, 1 to 2 on cancelling.
    EXPECT_EQ(log.changes,
              (std::vector<std::pair<BoostTypes, int>>{{BoostTypes::FireBall, 1}, {BoostTypes::FireBall, 2}}));
    // nothing armed: cancelling changes nothing
    mode.cancelActiveBoost();
    EXPECT_EQ(fireball.GetCount(), 2);
    EXPECT_EQ(log.changes.size(), 2u);
}

TEST_F(ArcadeBubblesModeTest, RefusesPaidArmingWithoutUnitsAndAnyArmingWhileArmed) {
    bomb.SetCount(0);
    fireball.SetCount(1);
    log.changes.clear();
    ArcadeBubblesMode mode(&level, {{BoostTypes::FireBall, &fireball}, {BoostTypes::Bomb, &bomb}});
    EXPECT_FALSE(mode.SetCommon(BoostTypes::Bomb, false));
    // A negative count is refused like zero.
    bomb.SetCount(-3);
    EXPECT_FALSE(mode.SetCommon(BoostTypes::Bomb, false));
    EXPECT_FALSE(mode.SetCommon(BoostTypes::Sniper, false));  // no counter for it
    EXPECT_FALSE(mode.IsBoostActive());

    ASSERT_TRUE(mode.SetCommon(BoostTypes::FireBall, false));
    EXPECT_FALSE(mode.SetCommon(BoostTypes::Bomb, true));
    // Refused even for the same kind and for free; the single unit was taken once, so the count
    // ends at 0.
    EXPECT_FALSE(mode.SetCommon(BoostTypes::FireBall, true));
    EXPECT_EQ(mode.GetActiveBoost(), BoostTypes::FireBall);
    EXPECT_EQ(fireball.GetCount(), 0);
}

TEST_F(ArcadeBubblesModeTest, FreeArmingNeitherTakesNorGivesBackAUnit) {
    bomb.SetCount(0);
    log.changes.clear();
    ArcadeBubblesMode mode(&level, {{BoostTypes::Bomb, &bomb}});
    ASSERT_TRUE(mode.SetCommon(BoostTypes::Bomb, true));
    EXPECT_TRUE(mode.IsActiveBoostFree());
    EXPECT_EQ(bomb.GetCount(), 0);
    // Giving back a unit here would let a player gain boosts by arming for free and cancelling.
    mode.cancelActiveBoost();
    EXPECT_EQ(bomb.GetCount(), 0);
    EXPECT_TRUE(log.changes.empty());
    // a free arming works for a kind without counter too
    EXPECT_TRUE(mode.SetCommon(BoostTypes::MagicBall, true));
    EXPECT_EQ(mode.GetLevel(), &level);
}
