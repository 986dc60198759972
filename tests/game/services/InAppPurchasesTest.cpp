#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ServicesFixture.h"
#include "app/Wallet.h"
#include "app/state/Boost.h"
#include "services/InAppPurchases.h"

using namespace services_test;

namespace {

struct Recorder : ITransactionObserver {
    std::vector<std::pair<int, ETransactionStatus>> seen;
    std::function<void()> onCall;
    // The entry is stored before onCall runs, so an observer that removes itself in the callback
    // has still noted the call.
    void TransactionStatusChanged(const int& product, const ETransactionStatus& status) override {
        seen.emplace_back(product, status);
        // Most recorders set no callback, and calling an empty std::function throws.
        if (onCall) onCall();
    }
};

struct CountListener : ICountChanged {
    std::vector<int> counts;
    void OnCountChanged(Boost*, int count) override { counts.push_back(count); }
};

// Loads into a new Boost, so the count returned is what was written to the store and not a value
// some other object holds in memory.
int storedBoost(BoostTypes type) {
    Boost boost(type, nullptr, Boost::KeyFor(type));
    boost.Load();
    return boost.GetCount();
}

void setStoredBoost(BoostTypes type, int count) {
    Boost boost(type, nullptr, Boost::KeyFor(type));
    boost.SetCount(count);
    // Without Save the count would be lost with this local object, and storedBoost would not see
    // it.
    boost.Save();
}

class InAppPurchasesTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        recordEvents();
    }
    void TearDown() override {
        // Walks over a copy, because RemoveObserver changes the list while the loop runs. The
        // recorders are locals of the test bodies, so their addresses must not stay behind for the
        // next test.
        for (ITransactionObserver* observer : std::vector<ITransactionObserver*>(iap()->GetObservers())) {
            iap()->RemoveObserver(observer);
        }
        ServicesTest::TearDown();
    }
    static InAppPurchases* iap() { return InAppPurchases::getInstance(); }
};

TEST_F(InAppPurchasesTest, BoostLifeAndSuperProductsStoreWhatTheyGrant) {
    // a boost row has no key; the others are stored ints; a count at the top
    // of the int range stays there
    struct Case {
        int product;
        BoostTypes type;
        const char* key;
        int before;
        int stored;
    };
    const Case cases[] = {{3, BoostTypes::MagicBall, nullptr, 2, 3},
                          {4, BoostTypes::Sniper, nullptr, 2, 5},
                          {5, BoostTypes::FireBall, nullptr, 2, 3},
                          {6, BoostTypes::MultiColor, nullptr, 2, 3},
                          {8, BoostTypes::DeathRow, nullptr, 2, 3},
                          {15, BoostTypes::Bomb, nullptr, 2, 3},
                          {7, BoostTypes::None, "life_level", 2, 100},
                          {18, BoostTypes::None, "super_aim_amount", 2, 3},
                          {19, BoostTypes::None, "super_swap_amount", 2, 3},
                          {15, BoostTypes::Bomb, nullptr, INT_MAX, INT_MAX},
                          {4, BoostTypes::Sniper, nullptr, INT_MAX - 1, INT_MAX},
                          {18, BoostTypes::None, "super_aim_amount", INT_MAX, INT_MAX},
                          {19, BoostTypes::None, "super_swap_amount", INT_MAX, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.product << " from " << c.before);
        if (c.key == nullptr) {
            setStoredBoost(c.type, c.before);
        } else {
            store()->setIntegerForKey(c.key, c.before);
        }
        CountListener listener;
        iap()->ProvideContent(c.product, true, &listener);
        if (c.key != nullptr) {
            EXPECT_EQ(store()->getIntegerForKey(c.key), c.stored);
            continue;
        }
        EXPECT_EQ(storedBoost(c.type), c.stored);
        ASSERT_FALSE(listener.counts.empty());
        EXPECT_EQ(listener.counts.back(), c.stored);
    }
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 30);
    EXPECT_TRUE(events_.empty());
}

TEST_F(InAppPurchasesTest, CoinAndStarterPacksCreditCoinsAndArmEasing) {
    struct Case {
        int product;
        const char* source;
        int amount;
    };
    const Case cases[] = {{9, "StoreItem1", 15},   {10, "StoreItem2", 45},  {11, "StoreItem3", 160},
                          {12, "StoreItem4", 350}, {13, "StoreItem5", 750}, {16, "StoreItem6", 1850},
                          {17, "StarterPack", 100}};
    // Coins add up over the rows, since the wallet is not reset: 30 + 15 = 45, then 45 + 45 = 90,
    // and so on up to 3300 after the starter pack.
    int balance = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        events_.clear();
        // Both values go back to 0 before each row, so the 5 and the 2 checked below must have
        // been written by this very purchase.
        store()->setIntegerForKey("lost_levels_count", 0);
        store()->setIntegerForKey("curr_ease_level", 0);
        iap()->ProvideContent(c.product, true, nullptr);
        balance += c.amount;
        EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), balance);
        ASSERT_FALSE(events_.empty());
        // Only the first event is compared, so others may follow it.
        EXPECT_EQ(events_[0], (Event{"Economy", "Source", c.source, c.amount}));
        EXPECT_EQ(store()->getIntegerForKey("lost_levels_count"), 5);
        EXPECT_EQ(store()->getIntegerForKey("curr_ease_level"), 2);
    }
}

TEST_F(InAppPurchasesTest, OtherProductsGrantNothing) {
    // These are numbers that the two grant tables do not list, with -1 as a negative case and 24,
    // the number that restore answers carry.
    for (int product : {0, 1, 2, 14, 20, 21, 22, -1, 24}) {
        SCOPED_TRACE(product);
        iap()->ProvideContent(product, true, nullptr);
    }
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 30);
    EXPECT_TRUE(events_.empty());
    // Asking for the key is stricter than reading a value, as it also catches a write that stores
    // a default. The 30 coins are reported without a stored entry.
    EXPECT_FALSE(store()->hasKey("coins"));
    EXPECT_FALSE(store()->hasKey("lost_levels_count"));
    for (BoostTypes type : {BoostTypes::MagicBall, BoostTypes::Sniper, BoostTypes::FireBall, BoostTypes::MultiColor,
                            BoostTypes::DeathRow, BoostTypes::Bomb}) {
        EXPECT_FALSE(store()->hasKey(Boost::KeyFor(type)));
    }
    for (const char* key : {"life_level", "super_aim_amount", "super_swap_amount"}) EXPECT_FALSE(store()->hasKey(key));
}

TEST_F(InAppPurchasesTest, ObserversAreListedOnceAndRemovedByFirstOccurrence) {
    Recorder a;
    Recorder b;
    iap()->AddObserver(&a);
    iap()->AddObserver(&b);
    iap()->AddObserver(&a);
    EXPECT_EQ(iap()->GetObservers(), (std::vector<ITransactionObserver*>{&a, &b}));
    iap()->RemoveObserver(&a);
    // Removing an observer that is no longer listed changes nothing.
    iap()->RemoveObserver(&a);
    EXPECT_EQ(iap()->GetObservers(), (std::vector<ITransactionObserver*>{&b}));
}

TEST_F(InAppPurchasesTest, RestoreOfflineTellsEveryObserverAtOnce) {
    Recorder a;
    Recorder b;
    // an observer that leaves while it is told does not stop the others
    a.onCall = [&] { iap()->RemoveObserver(&a); };
    // a is listed first, so it drops out of the list before b has had its turn.
    iap()->AddObserver(&a);
    iap()->AddObserver(&b);
    record(platform_methods::kRestorePurchases);
    // In the pass for -1 the connection method stays unregistered, in the pass for 0 it answers
    // false. Both count as offline.
    for (int online : {-1, 0}) {
        engine::PlatformBridge::getInstance()->unregisterMethod(platform_methods::kHasInternetConnection.classPath,
                                                                platform_methods::kHasInternetConnection.name,
                                                                platform_methods::kHasInternetConnection.signature);
        if (online == 0) setOnline(false);
        iap()->RestorePurchases();
    }
    // a left during the first pass and has one entry, while b was told in both. No frame is run,
    // so the offline answer comes from inside RestorePurchases.
    const std::vector<std::pair<int, ETransactionStatus>> once{{24, ETransactionStatus::NoConnection}};
    EXPECT_EQ(a.seen, once);
    EXPECT_EQ(b.seen, (std::vector<std::pair<int, ETransactionStatus>>(2, once[0])));
    EXPECT_TRUE(calls_["restorePurchases"].empty());
}

TEST_F(InAppPurchasesTest, RestoreAnswersFromThePlatformThreadArriveOnTheOneSecondRhythm) {
    Recorder observer;
    iap()->AddObserver(&observer);
    setOnline(true);
    record(platform_methods::kRestorePurchases);
    iap()->RestorePurchases();
    ASSERT_EQ(calls_["restorePurchases"].size(), 1u);
    EXPECT_TRUE(observer.seen.empty());

    std::thread platform([] {
        InAppPurchases_nativeRestoreAnswer(3);
        InAppPurchases_nativeRestoreAnswer(1);
        InAppPurchases_nativeRestoreAnswer(99);  // not a status: a failure
    });
    // Joining first ensures that all three answers are waiting before the first frame runs.
    platform.join();
    runFrames(3, 0.25f);
    EXPECT_TRUE(observer.seen.empty()) << "answers wait for the 1.0 s selector";
    // Three frames made 0.75 s; these two bring it to 1.25 s, past one beat, and all three answers
    // arrive on it in the order given.
    runFrames(2, 0.25f);
    using Seen = std::vector<std::pair<int, ETransactionStatus>>;
    EXPECT_EQ(
        observer.seen,
        (Seen{{24, ETransactionStatus::Complete}, {24, ETransactionStatus::Failed}, {24, ETransactionStatus::Failed}}));

    observer.seen.clear();
    std::thread later([] { InAppPurchases_nativeRestoreAnswer(4); });
    later.join();
    // The frame beyond the first beat counts too: eight frames of 0.25 s make 2.0 s, so three are
    // enough for the second beat.
    runFrames(3, 0.25f);
    EXPECT_EQ(observer.seen, (Seen{{24, ETransactionStatus::CompleteAlt}}));
}

TEST_F(InAppPurchasesTest, PurchaseAnswersReachTheObserversInOrderOnTheGameThread) {
    Recorder observer;
    iap()->AddObserver(&observer);
    // Unlike a restore answer, a purchase answer names its product first and its status second.
    std::thread platform([] {
        InAppPurchases_nativePurchaseAnswer(10, 3);
        InAppPurchases_nativePurchaseAnswer(5, 2);
        InAppPurchases_nativePurchaseAnswer(5, 1);
    });
    platform.join();
    runFrames(5, 0.25f);
    using Seen = std::vector<std::pair<int, ETransactionStatus>>;
    // Status 3 maps to Complete, 2 to Cancelled and 1 to Failed. The two answers for product 5 are
    // both delivered, not merged into the later one.
    EXPECT_EQ(observer.seen, (Seen{{10, ETransactionStatus::Complete},
                                   {5, ETransactionStatus::Cancelled},
                                   {5, ETransactionStatus::Failed}}));
}

}  // namespace
