/*
 * Tests the wallet on its own, without a server: prices, names, the saved balance, purchases,
 * credits and the listeners. A balance change is written to the store and announced to the
 * listeners, while purchases and credits announce once more on top of that. Credits also send
 * analytics events and ask the audio engine for a sound. The tests rely on the balance starting at
 * 30 when nothing is stored.
 */
#include <climits>
#include <string>
#include <vector>

#include "EconomyTest.h"
#include "engine/audio/AudioEngine.h"

using engine::AudioEngine;

namespace {

class WalletTest : public EconomyTest {};

// Reads the play requests the audio engine has recorded; the list grows during a test, so later
// checks count from its start.
std::vector<AudioEngine::Request> effects() {
    return AudioEngine::getInstance()->requestsOf(AudioEngine::Kind::PlayEffect);
}

}  // namespace

TEST_F(WalletTest, PricesAreBaseTimesFactorTruncated) {
    struct Case {
        int product;
        double factor;
        int price;
    };
    // The fraction is dropped and not rounded: 13 x 1.5 = 19.5 gives 19. Numbers without a product
    // cost 0 whatever the factor, and a product too large for an int stops at INT_MAX.
    for (const Case& c : {Case{14, 1.0, 15}, Case{1, 1.5, 19}, Case{7, 0.5, 4}, Case{8, 1.0, 20}, Case{21, 1.0, 14},
                          Case{0, 1.0, 8}, Case{2, 3.0, 0}, Case{9, 1.0, 0}, Case{22, 1.0, 0}, Case{-1, 2.0, 0},
                          Case{INT_MIN, 1.0, 0}, Case{19, 1e12, INT_MAX}}) {
        setPriceFactor(c.factor);
        EXPECT_EQ(wallet()->GetProductPrice(c.product), c.price) << c.product << " x " << c.factor;
    }
    engine::PlatformBridge::getInstance()->unregisterAll();
    // With no answer from the platform the base price holds, as if the factor were 1.
    EXPECT_EQ(wallet()->GetProductPrice(1), 13);  // no factor from the platform half
}

TEST_F(WalletTest, NamesAndPacks) {
    struct Case {
        int product;
        const char* name;
    };
    // Having a price and having a name are separate: product 8 costs 20 but its name is empty.
    // Numbers outside the table give an empty name as well.
    for (const Case& c : {Case{0, "EXTRA_TIME"}, Case{7, "FULL_LIVE"}, Case{8, ""}, Case{14, "OUT_OF"},
                          Case{15, "COTTON"}, Case{16, ""}, Case{18, "PRODUCT_SUPER_AIM"},
                          Case{21, "PRODUCT_SUPER_SWAP_MAP"}, Case{22, ""}, Case{-1, ""}}) {
        EXPECT_EQ(wallet()->GetProductName(c.product), c.name) << c.product;
    }
    EXPECT_EQ(wallet()->GetPacksQuantity(), (std::vector<int>{15, 45, 160, 350, 750, 1850}));
}

TEST_F(WalletTest, BalanceDefaultsTo30AndEqualWritesAreSkipped) {
    CoinsRecorder listener;
    listen(&listener);
    EXPECT_EQ(wallet()->GetCoinsCount(), 30);
    wallet()->SetCoinsCount(30);
    // Writing the value already in force stores nothing and tells nobody, so the key stays missing
    // although the balance reads 30.
    EXPECT_FALSE(store()->hasKey("coins"));
    EXPECT_TRUE(listener.counts.empty());
    // A negative balance is stored as it is and not raised to 0.
    wallet()->SetCoinsCount(-4);
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), -4);
    EXPECT_EQ(listener.counts, std::vector<int>{-4});
}

TEST_F(WalletTest, BalanceChangesAreFlushed) {
    // The store gets a real file here, so that the value can be read back by a new instance after
    // the old one is destroyed.
    engine::UserDefault::setStorePath(tempDir() + "/store.sqlite");
    wallet()->SetCoinsCount(77);
    engine::UserDefault::destroyInstance();  // drops anything unflushed
    EXPECT_EQ(wallet()->GetCoinsCount(), 77);
}

TEST_F(WalletTest, BuyingWithTheExactPriceTellsListenersTwiceBeforeTheCallback) {
    std::vector<std::string> log;
    CoinsRecorder first(&log);
    CoinsRecorder second;
    listen(&first);
    listen(&second);
    wallet()->SetCoinsCount(15);
    // Setting the balance to 15 has told both listeners already; clearing leaves just what the
    // purchase does.
    log.clear();
    first.counts.clear();
    second.counts.clear();

    wallet()->BuyProduct(
        14,
        [&log](ECoinsPurchaseStatus status) { log.push_back("status " + std::to_string(static_cast<int>(status))); },
        "LevelLayerGetMoreShots");

    // 15 - 15 = 0 is a valid result. The first call comes with the balance write, the second from
    // the purchase itself, and the callback runs after both.
    EXPECT_EQ(log, (std::vector<std::string>{"told 0", "told 0", "status 0"}));
    EXPECT_EQ(second.counts, (std::vector<int>{0, 0}));
    EXPECT_EQ(wallet()->GetCoinsCount(), 0);
    EXPECT_TRUE(events.empty());  // offline: no "Paid" event
}

TEST_F(WalletTest, TooFewCoinsOnlyAnswersTheCallback) {
    // One coin short of the price of 15. Writing the key directly avoids a listener call that
    // would blur the check.
    store()->setIntegerForKey("coins", 14);
    CoinsRecorder listener;
    listen(&listener);
    std::vector<ECoinsPurchaseStatus> answers;
    wallet()->BuyProduct(
        14, [&answers](ECoinsPurchaseStatus s) { answers.push_back(s); }, "shop");
    EXPECT_EQ(answers, std::vector<ECoinsPurchaseStatus>{ECoinsPurchaseStatus::NotEnoughCoins});
    EXPECT_EQ(wallet()->GetCoinsCount(), 14);
    EXPECT_TRUE(listener.counts.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(WalletTest, AFreeProductStillTellsListenersOnce) {
    CoinsRecorder listener;
    listen(&listener);
    int answered = -1;
    wallet()->BuyProduct(
        2, [&answered](ECoinsPurchaseStatus s) { answered = static_cast<int>(s); }, nullptr);
    EXPECT_EQ(answered, 0);
    // The balance does not change at price 0, so the announcement of the write is missing and the
    // purchase's own one remains. The null source name is accepted.
    EXPECT_EQ(listener.counts, std::vector<int>{30});
    EXPECT_FALSE(store()->hasKey("coins"));
    wallet()->BuyProduct(1, nullptr, nullptr);  // an empty callback is allowed
    EXPECT_EQ(wallet()->GetCoinsCount(), 17);
}

TEST_F(WalletTest, FoundCoinsReportsTheSourceAndPlaysTheCoinSound) {
    CoinsRecorder listener;
    listen(&listener);
    wallet()->FoundCoins(5, "Map");
    EXPECT_EQ(events, (std::vector<TrackedEvent>{{"Economy", "Source", "Map", 5}}));
    EXPECT_EQ(wallet()->GetCoinsCount(), 35);
    // One call for the balance write and one for the credit, both with the new balance 35.
    EXPECT_EQ(listener.counts, (std::vector<int>{35, 35}));
    const auto played = effects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "sounds_ogg/recive_coins.ogg");
    EXPECT_FALSE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(played[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(played[0].gain, 1.0f);

    shared()->SetIfSound(false);
    wallet()->FoundCoins(1, "Daily");
    // Still the one request from before: with the sound switched off the credit asks for none.
    EXPECT_EQ(effects().size(), 1u);
}

TEST_F(WalletTest, PackPurchasesAlsoReportDemandOnTheCurrentLevel) {
    levels()->SetCurrentLevel(7);
    // The source name is a temporary string that ends with this statement, so the pointer is good
    // for the duration of the call only.
    wallet()->FoundCoins(45, ("StoreItem" + std::to_string(2)).c_str());
    wallet()->FoundCoins(100, "StarterPack");
    // Sources named like a store item or the starter pack bring a second event after the first,
    // labelled with the current level. Other sources, such as "Map", send the first one alone.
    EXPECT_EQ(events, (std::vector<TrackedEvent>{{"Economy", "Source", "StoreItem2", 45},
                                                 {"Demand", "Package bought", "on_level_7", 45},
                                                 {"Economy", "Source", "StarterPack", 100},
                                                 {"Demand", "Package bought", "on_level_7", 100}}));
    EXPECT_EQ(wallet()->GetCoinsCount(), 175);
}

TEST_F(WalletTest, ZeroNegativeAndHugeCredits) {
    CoinsRecorder listener;
    listen(&listener);
    wallet()->FoundCoins(0, "TicketsUpdate");
    EXPECT_FALSE(store()->hasKey("coins"));
    EXPECT_EQ(listener.counts, std::vector<int>{30});
    EXPECT_EQ(events, (std::vector<TrackedEvent>{{"Economy", "Source", "TicketsUpdate", 0}}));

    // 30 - 50 = -20: a credit can take coins away and push the balance below 0.
    wallet()->FoundCoins(-50, "TicketsUpdate");
    EXPECT_EQ(wallet()->GetCoinsCount(), -20);

    wallet()->SetCoinsCount(INT_MAX - 1);
    wallet()->FoundCoins(10, nullptr);  // saturates instead of wrapping around
    EXPECT_EQ(wallet()->GetCoinsCount(), INT_MAX);
    // The lower end is held in the same way: INT_MIN + 1 - 10 stops at INT_MIN.
    wallet()->SetCoinsCount(INT_MIN + 1);
    wallet()->FoundCoins(-10, "x");
    EXPECT_EQ(wallet()->GetCoinsCount(), INT_MIN);
}

TEST_F(WalletTest, DelegatesAreKeptOnceInOrder) {
    std::vector<std::string> log;
    struct Named : ICoinsCountChanged {
        Named(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
        void OnCoinsCountChanged(Wallet*, int const&) override { log->push_back(name); }
        std::string name;
        std::vector<std::string>* log;
    };
    Named a("a", &log), b("b", &log), c("c", &log), stranger("x", &log);
    listen(&a);
    listen(&b);
    listen(&c);
    // Registering a second time neither adds another call nor moves the listener back: the log
    // shows "a" once and first.
    listen(&a);
    // The result tells whether the listener was registered, so a stranger and a second removal
    // both give false.
    EXPECT_FALSE(wallet()->RemoveDelegate(&stranger));
    EXPECT_TRUE(wallet()->RemoveDelegate(&b));
    EXPECT_FALSE(wallet()->RemoveDelegate(&b));
    wallet()->SetCoinsCount(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(WalletTest, AListenerMayRemoveListenersWhileBeingTold) {
    std::vector<std::string> log;
    CoinsRecorder later(&log);
    struct Remover : ICoinsCountChanged {
        void OnCoinsCountChanged(Wallet* w, int const&) override {
            // The wallet's list changes here while the wallet is going through it. The removed
            // later listener must be skipped in the same round, and the second balance change
            // finds nobody left.
            w->RemoveDelegate(this);
            w->RemoveDelegate(victim);
            ++calls;
        }
        ICoinsCountChanged* victim = nullptr;
        int calls = 0;
    } remover;
    remover.victim = &later;
    listen(&remover);
    listen(&later);
    wallet()->SetCoinsCount(3);
    wallet()->SetCoinsCount(4);
    EXPECT_EQ(remover.calls, 1);
    EXPECT_TRUE(log.empty());  // removed before its turn: never told
}
