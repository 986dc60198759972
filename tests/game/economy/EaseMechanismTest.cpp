/*
 * Checks how repeated losses on the frontier level make it easier. The loss count, an easing step
 * and a timestamp are kept in the key-value store, and a level set-up turns them into an amount
 * handed to the level before the board is filled. The tests write that state, drive the
 * EaseMechanism singleton and then read back the store, the analytics events and the spy level's
 * call log. A set-up can raise the step before it works out the amount, so the two have to be read
 * together.
 */
#include <string>
#include <vector>

#include "EconomyTest.h"
#include "app/EaseMechanism.h"
#include "engine/base/Clock.h"
#include "levelmodel/LevelInitializer.h"
#include "support/TestBoard.h"

using puzzle::EaseMechanism;

namespace {

// The time the tests expect from a clock that has not been advanced, in seconds.
const double kNow = 1700000000.0;

// Logs what the easing asks of the level definition, in order.
class SpyLevel : public LevelInitializer {
public:
    void SetEditForEase(int amount) override { calls.push_back("ease " + std::to_string(amount)); }
    void SetLevel(puzzle::BoardProtocol*) override { calls.push_back("fill"); }
    std::vector<std::string> calls;
};

class EaseMechanismTest : public EconomyTest {
protected:
    // the frontier is index 4, level 5
    void SetUp() override {
        EconomyTest::SetUp();
        shared()->SetUserGreatestLevel(4);
        levels()->SetCurrentLevel(5);
    }

    void stored(int lost, int step, double lastUpdate) {
        store()->setIntegerForKey("lost_levels_count", lost);
        store()->setIntegerForKey("curr_ease_level", step);
        store()->setDoubleForKey("last_ease_update_time", lastUpdate);
    }
    // The default -99 marks a missing key, so a value that was never written cannot pass for a
    // stored 0.
    static int lost() { return store()->getIntegerForKey("lost_levels_count", -99); }
    static int step() { return store()->getIntegerForKey("curr_ease_level", -99); }
    static double lastUpdate() { return store()->getDoubleForKey("last_ease_update_time", -99.0); }

    std::vector<std::string> setUpLevel() {
        // A new spy for each set-up keeps the calls of an earlier one out of the returned list.
        SpyLevel level;
        EaseMechanism::getInstance()->SetLevel(&level, &board);
        return level.calls;
    }

    testing_support::TestBoard board;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(EaseMechanismTest, TheFifthLossArmsARaiseTenHoursLater) {
    // The wait of 36000 seconds is met exactly, which is enough. The step goes from 0 to 1 first,
    // and the amount then comes from the new step: 10 x 1 - 5 = 5.
    stored(5, 0, kNow - 36000);
    EXPECT_EQ(setUpLevel(), (Calls{"ease 5", "fill"}));
    EXPECT_EQ(step(), 1);
    EXPECT_DOUBLE_EQ(lastUpdate(), kNow);
    // The label carries the zero-based index 4, not the level number 5.
    EXPECT_EQ(events, (std::vector<TrackedEvent>{{"EaseLevel", "EasyLevelApplied", "Level_4", 1}}));

    // the next set-up right away hands the same step again without a raise
    EXPECT_EQ(setUpLevel(), (Calls{"ease 5", "fill"}));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(EaseMechanismTest, AmountsByStepAndLossCount) {
    struct Case {
        int lost;
        int step;
        double lastUpdate;
        Calls calls;
        int stepAfter;
    };
    // Above four losses the expected amounts are 10 x step for an even loss count and 5 less for
    // an odd one: step 1 gives 10 at six losses and 5 at seven. In the last case the wait is over,
    // so step 6 becomes 7 before the amount 70 is worked out.
    for (const Case& c : {Case{5, 0, kNow - 35999, {"fill"}, 0},  // one second short: -5 is not handed on
                          Case{6, 1, kNow, {"ease 10", "fill"}, 1}, Case{7, 1, kNow, {"ease 5", "fill"}, 1},
                          Case{4, 3, kNow - 90000, {"fill"}, 3},             // at most four losses: nothing
                          Case{9, 2, kNow + 50000, {"ease 15", "fill"}, 2},  // clock set back: no raise
                          Case{8, 6, kNow - 36000, {"ease 70", "fill"}, 7}}) {
        stored(c.lost, c.step, c.lastUpdate);
        EXPECT_EQ(setUpLevel(), c.calls) << c.lost << " losses, step " << c.step;
        EXPECT_EQ(step(), c.stepAfter);
    }
}

TEST_F(EaseMechanismTest, AMissingTimestampNeverCountsAsOld) {
    store()->setIntegerForKey("lost_levels_count", 5);
    EXPECT_EQ(setUpLevel(), Calls{"fill"});
    EXPECT_FALSE(store()->hasKey("curr_ease_level"));
    EXPECT_FALSE(store()->hasKey("last_ease_update_time"));
    EXPECT_TRUE(events.empty());
}

TEST_F(EaseMechanismTest, OtherLevelsAreFilledWithoutEasing) {
    stored(9, 2, kNow - 90000);
    levels()->SetCurrentLevel(3);
    EXPECT_EQ(setUpLevel(), Calls{"fill"});
    // Index 2 is level 3, behind the frontier at index 4, so neither report may touch the saved
    // state.
    EaseMechanism::getInstance()->ReportLose(2);
    EaseMechanism::getInstance()->ReportWin(2);
    EXPECT_EQ(lost(), 9);
    EXPECT_EQ(step(), 2);
    EXPECT_DOUBLE_EQ(lastUpdate(), kNow - 90000);
    EXPECT_TRUE(events.empty());
}

TEST_F(EaseMechanismTest, WithoutABoardNothingIsFilled) {
    stored(6, 1, kNow);
    SpyLevel level;
    EaseMechanism::getInstance()->SetLevel(&level, nullptr);
    // Without a level there is nothing to log, so the single entry comes from the call before,
    // which eases even though it has no board to fill.
    EaseMechanism::getInstance()->SetLevel(nullptr, &board);
    EXPECT_EQ(level.calls, Calls{"ease 10"});
}

TEST_F(EaseMechanismTest, LossesCountUpAndTheFifthStampsTheTime) {
    EaseMechanism* ease = EaseMechanism::getInstance();
    store()->setIntegerForKey("lost_levels_count", 4);
    ease->ReportLose(4);
    EXPECT_EQ(lost(), 5);
    // Going from 4 to 5 writes no time. The report that finds 5 stored does, and the one after it
    // leaves the stamp alone, so further losses do not push the wait back.
    EXPECT_FALSE(store()->hasKey("last_ease_update_time"));

    engine::Clock::advance(100);
    ease->ReportLose(4);
    EXPECT_EQ(lost(), 6);
    EXPECT_DOUBLE_EQ(lastUpdate(), kNow + 100);

    engine::Clock::advance(100);
    ease->ReportLose(4);
    EXPECT_EQ(lost(), 7);
    EXPECT_DOUBLE_EQ(lastUpdate(), kNow + 100);
}

TEST_F(EaseMechanismTest, AWinOnTheFrontierResetsEverything) {
    stored(8, 3, kNow - 90000);
    EaseMechanism::getInstance()->ReportWin(4);
    EXPECT_EQ(lost(), 0);
    EXPECT_EQ(step(), 0);
    EXPECT_DOUBLE_EQ(lastUpdate(), kNow);
}

TEST_F(EaseMechanismTest, ForcedEasingRaisesAtTheNextSetUp) {
    struct Case {
        int storedStep;
        int forced;
        int kept;
        const char* handed;
    };
    for (const Case& c : {Case{4, 2, 4, "ease 45"}, Case{0, 2, 2, "ease 25"}, Case{2, 2, 2, "ease 25"}}) {
        // Forcing keeps the higher of the stored and the forced step, sets the losses to 5 and
        // dates the stamp back by the full wait. The next set-up therefore raises once more:
        // stored 4, forced 2 keeps 4, becomes 5 and hands on 10 x 5 - 5 = 45.
        stored(1, c.storedStep, kNow);
        EaseMechanism::getInstance()->ForceEaseCurrentLevel(c.forced);
        EXPECT_EQ(step(), c.kept);
        EXPECT_EQ(lost(), 5);
        EXPECT_DOUBLE_EQ(lastUpdate(), kNow - 36000);
        EXPECT_EQ(setUpLevel(), (Calls{c.handed, "fill"})) << "from step " << c.storedStep;
        EXPECT_EQ(step(), c.kept + 1);
    }
}
