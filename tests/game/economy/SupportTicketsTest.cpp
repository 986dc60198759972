/*
 * Calls the ticket handler directly, without a server, and checks what each ticket key does to the
 * wallet and to the level progress. Coin tickets are followed through the wallet's balance and
 * analytics events, level tickets through the raw star and score keys in the store. A test builder
 * replaces the real level definitions, so scores can be predicted and the levels built are
 * recorded.
 */
#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "EconomyTest.h"
#include "app/SupportTickets.h"
#include "engine/audio/AudioEngine.h"
#include "levelmodel/LevelCase.h"
#include "levelmodel/LevelInitializer.h"
#include "services/BubblesClient.h"

namespace {

class SupportTicketsTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // level n's two-star threshold is 1000 x n
        LevelCase::getInstance()->SetBuilderForTests([this](int n) {
            // The recorded numbers show which levels were needed at all and in what order.
            built.push_back(n);
            auto* level = new LevelInitializer();
            level->star2Score = 1000 * n;
            return level;
        });
    }
    void TearDown() override {
        // The builder captures this fixture, so it has to be gone from the singleton before the
        // fixture is.
        LevelCase::getInstance()->SetBuilderForTests(nullptr);
        EconomyTest::TearDown();
    }

    static bool handle(const char* key, const char* value) {
        return classic::TicketsHandler()(csTicket{"t1", key, value});
    }
    // The index is zero-based: level 1 is stored under stars_level_0. The default -99 stays apart
    // from -1, which is a value these tests store.
    static int stars(int index) { return store()->getIntegerForKey("stars_level_" + std::to_string(index), -99); }
    static int score(int index) { return store()->getIntegerForKey("score_level_" + std::to_string(index), -99); }

    std::vector<int> built;
};

}  // namespace

TEST_F(SupportTicketsTest, SetCoinsTopsUpToTheTarget) {
    struct Case {
        int balance;
        const char* target;
        int after;
        int credited;  // -1: no credit
    };
    // A credit happens just when the target is above the balance. "abc" reads as 0, so -20 needs
    // 20 coins. In the last case the target is cut to INT_MAX, the difference INT_MAX + 5 is cut
    // to INT_MAX as well, and -5 + INT_MAX ends at INT_MAX - 5.
    for (const Case& c : {Case{200, "500", 500, 300}, Case{800, "500", 800, -1}, Case{500, "500", 500, -1},
                          Case{-20, "abc", 0, 20}, Case{-5, "99999999999", INT_MAX - 5, INT_MAX}}) {
        events.clear();
        wallet()->SetCoinsCount(c.balance);
        EXPECT_TRUE(handle("set_coins", c.target));
        EXPECT_EQ(wallet()->GetCoinsCount(), c.after) << c.balance << " to " << c.target;
        if (c.credited < 0) {
            EXPECT_TRUE(events.empty());
        } else {
            EXPECT_EQ(events, (std::vector<TrackedEvent>{{"Economy", "Source", "TicketsUpdate", c.credited}}));
        }
    }
}

TEST_F(SupportTicketsTest, AddCoinsPassesTheLeadingNumberOn) {
    struct Case {
        const char* value;
        int credited;
    };
    // base 10 always: a leading zero is no octal mark, "0x" no hexadecimal one
    const Case cases[] = {{"25", 25},  {"12abc", 12}, {"abc", 0},
                          {"", 0},     {"-7", -7},    {"+3", 3},
                          {"010", 10}, {"0x10", 0},   {"-99999999999", INT_MIN}};
    for (const Case& c : cases) {
        events.clear();
        // The balance is set back each time, so the INT_MIN credit lands on 100 and the sum stays
        // in range.
        wallet()->SetCoinsCount(100);
        EXPECT_TRUE(handle("add_coins", c.value));
        EXPECT_EQ(events, (std::vector<TrackedEvent>{{"Economy", "Source", "TicketsUpdate", c.credited}})) << c.value;
    }
    // a credit of 0 still plays the sound
    const auto played = engine::AudioEngine::getInstance()->requestsOf(engine::AudioEngine::Kind::PlayEffect);
    EXPECT_EQ(played.size(), std::size(cases));
}

TEST_F(SupportTicketsTest, OtherKeysAreNotServed) {
    // Keys must match exactly, including case and the plural, and the empty key is refused too.
    for (const char* key : {"", "add_coin", "ADD_COINS", "set_level", "unlock_all"}) {
        EXPECT_FALSE(handle(key, "5")) << key;
    }
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(store()->hasKey("coins"));
    EXPECT_FALSE(store()->hasKey("stars_level_0"));
}

TEST_F(SupportTicketsTest, SetLevelPuzzleWinsLevelsWithoutStars) {
    // Value 4 covers the indices 0 to 3. A missing star count is treated like the stored 0 and the
    // level is won, while 3 and -1 are both left as they are.
    store()->setIntegerForKey("stars_level_1", 3);
    store()->setIntegerForKey("score_level_1", 77);
    store()->setIntegerForKey("stars_level_2", -1);
    store()->setIntegerForKey("stars_level_3", 0);
    EXPECT_TRUE(handle("set_level_puzzle", "4"));
    EXPECT_EQ(stars(0), 2);
    // The score given is the level's two-star threshold, which fits the two stars: 1000 x 1 here
    // and 1000 x 4 for index 3.
    EXPECT_EQ(score(0), 1000);
    EXPECT_EQ(stars(1), 3);
    EXPECT_EQ(score(1), 77);
    EXPECT_EQ(stars(2), -1);
    EXPECT_EQ(score(2), -99);
    EXPECT_EQ(stars(3), 2);
    EXPECT_EQ(score(3), 4000);
    EXPECT_EQ(stars(4), -99);
    // Levels 2 and 3 are skipped before their definition is built.
    EXPECT_EQ(built, (std::vector<int>{1, 4}));
    EXPECT_EQ(levels()->GetCurrentLevel(), 4);  // the last level changed
    // the shared cache is not touched
    EXPECT_EQ(shared()->GetLevelsStars(0), -1);
}

TEST_F(SupportTicketsTest, SetLevelPuzzleWithNothingToDo) {
    levels()->SetCurrentLevel(9);
    // "x" reads as 0. A value below 1 changes no level, but the ticket still counts as served.
    for (const char* value : {"0", "-3", "x"}) EXPECT_TRUE(handle("set_level_puzzle", value));
    EXPECT_FALSE(store()->hasKey("stars_level_0"));
    EXPECT_EQ(levels()->GetCurrentLevel(), 9);
}

TEST_F(SupportTicketsTest, SetLevelPuzzlePastTheLastPlayableLevel) {
    EXPECT_TRUE(handle("set_level_puzzle", "99999999999"));  // stops at the catalogue's end
    EXPECT_EQ(stars(599), 2);
    // Index 650 is level 651, whose score is 1000 x 600 because the definition used is that of
    // level 600.
    EXPECT_EQ(score(650), 600000);  // every level from 600 on gets level 600's threshold
    EXPECT_EQ(stars(999), 2);
    EXPECT_EQ(stars(1000), -99);
    EXPECT_EQ(built.back(), 600);
    // One build for each of the 1000 levels won: the later ones ask for level 600 again and again.
    EXPECT_EQ(built.size(), 1000u);
}
