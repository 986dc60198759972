/*
 * Checks how a Boost handle keeps its count in memory, reports it to a listener, and moves it to
 * and from the store as a small JSON text under its key. The loading tests first write through
 * another handle or put text straight into the store, then load under the same key. The fixture
 * starts with an empty store, so a key exists only after a test has saved it.
 */
#include <string>
#include <vector>

#include "FreshStateTest.h"
#include "app/state/Boost.h"

namespace {

// Keeps the reported counts in order and the handle that sent the last one, so a test can tell
// both how often it was called and by whom.
struct RecordingListener : ICountChanged {
    std::vector<int> counts;
    Boost* last = nullptr;
    void OnCountChanged(Boost* boost, int count) override {
        last = boost;
        counts.push_back(count);
    }
};

class BoostTest : public FreshStateTest {
protected:
    const std::string key = Boost::KeyFor(BoostTypes::FireBall);
    RecordingListener listener;
};

TEST_F(BoostTest, KeysCarryTheKindNumber) {
    EXPECT_EQ(Boost::KeyFor(BoostTypes::FireBall), "2_boost");
    EXPECT_EQ(Boost::KeyFor(BoostTypes::DeathRow), "13_boost");
    EXPECT_EQ(Boost::KeyFor(BoostTypes::MagicBall), "7_boost");
}

TEST_F(BoostTest, NeverSavedKindLoadsNothing) {
    Boost boost(BoostTypes::FireBall, &listener, key);
    EXPECT_FALSE(boost.Load());
    EXPECT_EQ(boost.GetCount(), 0);
    EXPECT_TRUE(listener.counts.empty());
}

TEST_F(BoostTest, SavedCountIsSeenByTheNextHandle) {
    // A file store is needed here because the singleton is destroyed below, and a :memory:
    // database would lose its contents with it.
    engine::UserDefault::setStorePath(tempDir() + "/store.sqlite");
    {
        Boost first(BoostTypes::FireBall, nullptr, key);
        first.SetCount(5);
        first.Save();
    }
    engine::UserDefault::destroyInstance();  // whatever was not flushed is lost
    EXPECT_EQ(store()->getStringForKey(key), "{\n\t\"count\":\t5\n}");
    Boost second(BoostTypes::FireBall, &listener, key);
    EXPECT_TRUE(second.Load());
    EXPECT_EQ(second.GetCount(), 5);
    EXPECT_EQ(listener.counts, std::vector<int>{5});
    EXPECT_EQ(listener.last, &second);
    EXPECT_EQ(second.GetType(), BoostTypes::FireBall);
}

TEST_F(BoostTest, ZeroAndNegativeCountsAreStoredAsNumbers) {
    for (int count : {0, -3}) {
        Boost boost(BoostTypes::Bomb, nullptr, "1_boost");
        boost.SetCount(count);
        boost.Save();
        Boost reloaded(BoostTypes::Bomb, nullptr, "1_boost");
        // 99 differs from both saved counts, so a Load that left the count alone would show up
        // even for 0, the count of a new handle.
        reloaded.SetCount(99);
        EXPECT_TRUE(reloaded.Load());
        EXPECT_EQ(reloaded.GetCount(), count);
    }
    EXPECT_EQ(store()->getStringForKey("1_boost"), "{\n\t\"count\":\t-3\n}");
}

TEST_F(BoostTest, UnreadableTextStillCountsAsALoad) {
    // The explicit lengths keep the NUL bytes inside the last two strings; without them the final
    // one would end after a valid object holding 9.
    const std::vector<std::string> texts = {
        "not json",
        "[1, 2]",
        "{\"other\": 1}",
        "{\"count\": \"7\"}",
        "{\"count\": null}",
        "{\"count\": 9}}}",
        "{\"count\": 9} {\"count\": 9}",
        "{\"count\": 9",
        "{\"count\": 09}",
        std::string("{\"count\":\0 9}", 13),
        std::string("{\"count\": 9}\0x", 15),
    };
    for (const std::string& text : texts) {
        store()->setStringForKey(key, text);
        RecordingListener told;
        Boost watched(BoostTypes::FireBall, &told, key);
        watched.SetCount(4);
        // SetCount has just reported 4 itself; clearing leaves only the report made by Load.
        told.counts.clear();
        EXPECT_TRUE(watched.Load()) << text;
        EXPECT_EQ(watched.GetCount(), 4) << text;
        EXPECT_EQ(told.counts, std::vector<int>{4}) << text;
    }
}

TEST_F(BoostTest, FractionalCountTruncates) {
    store()->setStringForKey(key, "{\"count\": 2.9}");
    Boost boost(BoostTypes::FireBall, nullptr, key);
    EXPECT_TRUE(boost.Load());
    EXPECT_EQ(boost.GetCount(), 2);
}

TEST_F(BoostTest, SetCountTellsTheListenerButStoresNothing) {
    Boost boost(BoostTypes::FireBall, &listener, key);
    boost.SetCount(3);
    boost.SetCount(2);
    EXPECT_EQ(listener.counts, (std::vector<int>{3, 2}));
    EXPECT_FALSE(store()->hasKey(key));

    Boost silent(BoostTypes::FireBall, nullptr, key);
    silent.SetCount(8);
    EXPECT_EQ(silent.GetCount(), 8);
}

TEST_F(BoostTest, DeletesThroughTheBase) {
    Boost* boost = new Boost(BoostTypes::Sniper, &listener, "3_boost");
    boost->SetCount(3);
    boost->Save();
    delete boost;
    Boost reloaded(BoostTypes::Sniper, nullptr, "3_boost");
    EXPECT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetCount(), 3);
}

}  // namespace
