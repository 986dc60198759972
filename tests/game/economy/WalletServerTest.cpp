/*
 * Checks what the wallet tells the game server about credits and purchases, and what it does with
 * the answers. A loopback server on its own thread returns a reply the test can change and keeps
 * the requests, whose bodies are decoded before they are compared. Coins and callbacks are settled
 * locally and at once, while the "Paid" event depends on the server's answer and needs frames to
 * run before it can arrive. Platform answers decide whether a player counts as online and signed
 * in.
 */
#include <mutex>
#include <string>
#include <vector>

#include "EconomyTest.h"
#include "app/state/Boost.h"
#include "app/state/ProgressStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformSettings.h"
#include "game/services/ServicesFixture.h"

using services_test::answer;

namespace {

// A loopback game server that answers every request with the status and
// text set, and keeps the decoded bodies.
class GameServer {
public:
    struct Received {
        std::string path;
        std::string encoding;
        std::string json;
    };

    GameServer()
        : server_([this](const services_test::RawRequest&) {
              // Runs on the server's thread while the test may be changing the reply, so the reply
              // is copied out under the lock.
              std::lock_guard<std::mutex> lock(mutex_);
              return reply_;
          }) {}

    std::string url() const { return server_.baseUrl(); }
    void answer(int status, std::string text) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Applies to requests answered from now on, so a test sets it before the purchase it is
        // meant for.
        reply_.status = status;
        reply_.body = std::move(text);
    }
    std::vector<Received> received() const {
        std::vector<Received> out;
        for (const auto& request : server_.requests()) {
            Received r{request.path, "", ""};
            auto encoding = request.headers.find("content-encoding");
            if (encoding != request.headers.end()) r.encoding = encoding->second;
            // A body that cannot be decoded becomes a marker text, so the comparison in the test
            // shows what went wrong and not just an empty string.
            if (!services_test::decodeGameBody(request.body, r.json)) r.json = "<not a game-server body>";
            out.push_back(r);
        }
        return out;
    }

private:
    std::mutex mutex_;
    services_test::RawReply reply_{200, "{}", 0, false};
    services_test::RawHttpServer server_;  // last: its thread reads the reply
};

class WalletServerTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // the access token's key file goes there
        engine::FileUtils::getInstance()->setWritablePath(tempDir());
        // Comes after the base SetUp and before the first wallet call, so that reports go to the
        // loopback address.
        engine::PlatformSettings::getInstance()->set("game_server_url", server.url());
        // answers are delivered from the frame loop of a running scene
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
    }
    void TearDown() override {
        // The settings are a singleton; left in place, the address of this test's server would
        // outlast the server.
        engine::PlatformSettings::getInstance()->clear();
        EconomyTest::TearDown();
    }

    // online, signed in to the social network with an access token
    static void signedIn() {
        answer(platform_methods::kHasInternetConnection, engine::BridgeValue::boolean(true));
        // The quote in the token checks that it is escaped in the JSON body.
        answer(platform_methods::kFacebookGetAccessToken, engine::BridgeValue::string("tok\"1"));
        ProgressStore::getInstance()->userId = "42";
    }

    GameServer server;
};

const char* const kLegalAnswer = R"({"fbid":"42","coins":999,"is_new":false,"legal":true})";

}  // namespace

TEST_F(WalletServerTest, CreditsAreReportedAsACoinChange) {
    // A token is enough for this report: neither a connection nor a user id is set up here, both
    // of which a purchase needs. Even a credit of 0 is sent, with the difference "0".
    answer(platform_methods::kFacebookGetAccessToken, engine::BridgeValue::string("tok\"1"));
    wallet()->FoundCoins(0, "Daily");
    ASSERT_TRUE(runFramesUntil([this] { return server.received().size() == 1; }));
    const auto sent = server.received();
    EXPECT_EQ(sent[0].path, "/1.1/604918273650281/updateUser");
    EXPECT_EQ(sent[0].encoding, "deflate");
    EXPECT_EQ(sent[0].json, R"({"token":"tok\"1","scores":[],"r":"0","c_diff":"0"})");
    EXPECT_FALSE(store()->getBoolForKey("updateCoins", true));
}

TEST_F(WalletServerTest, AnOnlinePurchaseIsReportedAndCountsAsPaidWhenLegal) {
    signedIn();
    server.answer(200, kLegalAnswer);
    wallet()->SetCoinsCount(40);
    // Starts at -1 so that a callback that never ran is not taken for the success value 0. The
    // callback runs inside BuyProduct, before the server has answered.
    int status = -1;
    wallet()->BuyProduct(
        14, [&status](ECoinsPurchaseStatus s) { status = static_cast<int>(s); }, "shop");
    EXPECT_EQ(status, 0);
    // Product 14 costs 15, so 40 becomes 25. The server is told the signed difference "-15", while
    // the event carries the positive price.
    EXPECT_EQ(wallet()->GetCoinsCount(), 25);
    const TrackedEvent paid{"Economy", "Paid", "OUT_OF", 15};
    ASSERT_TRUE(runFramesUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<TrackedEvent>{paid});
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].json, R"({"token":"tok\"1","scores":[],"r":"0","c_diff":"-15"})");
    EXPECT_EQ(wallet()->GetCoinsCount(), 25);  // the purchase does not take the server's balance
}

TEST_F(WalletServerTest, NoPaidEventWithoutALegalSuccess) {
    signedIn();
    wallet()->SetCoinsCount(100);
    // The three rows fail in different places: a refusal in a good answer, a good body under an
    // error status, and a body that is no JSON. The 100 coins pay for all three purchases at 13
    // each.
    for (auto answer : {std::pair<int, std::string>{200, R"({"fbid":"42","coins":9,"is_new":false,"legal":false})"},
                        {500, kLegalAnswer},
                        {200, "not json"}}) {
        server.answer(answer.first, answer.second);
        const std::size_t before = server.received().size();
        wallet()->BuyProduct(1, nullptr, "shop");
        ASSERT_TRUE(runFramesUntilAnswered());
        // The purchase was reported each time, so it is the answer that holds the event back.
        EXPECT_EQ(server.received().size(), before + 1);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(WalletServerTest, OfflineOrSignedOutPurchasesStayLocal) {
    // Each purchase lacks exactly one condition: the first has a user but no connection, the
    // second a connection but no user. Both still cost 13 coins, 30 - 26 = 4.
    answer(platform_methods::kFacebookGetAccessToken, engine::BridgeValue::string("tok"));
    ProgressStore::getInstance()->userId = "42";
    wallet()->BuyProduct(1, nullptr, "shop");  // no connection
    answer(platform_methods::kHasInternetConnection, engine::BridgeValue::boolean(true));
    ProgressStore::getInstance()->userId.clear();
    wallet()->BuyProduct(1, nullptr, "shop");  // nobody signed in
    ASSERT_TRUE(runFramesUntilAnswered());
    EXPECT_TRUE(server.received().empty());
    EXPECT_EQ(wallet()->GetCoinsCount(), 4);
}

TEST_F(WalletServerTest, BoughtBoostsAreGranted) {
    wallet()->SetCoinsCount(100);
    wallet()->BuyProduct(3, nullptr, "BoostShop");  // one magic ball
    wallet()->BuyProduct(4, nullptr, "BoostShop");  // three sniper aims
    // Separate Boost objects are created after the purchases and loaded, so the counts have to
    // come from saved state. The two products cost 30 coins together.
    Boost magic(BoostTypes::MagicBall, nullptr, Boost::KeyFor(BoostTypes::MagicBall));
    Boost sniper(BoostTypes::Sniper, nullptr, Boost::KeyFor(BoostTypes::Sniper));
    magic.Load();
    sniper.Load();
    EXPECT_EQ(magic.GetCount(), 1);
    EXPECT_EQ(sniper.GetCount(), 3);
    EXPECT_EQ(wallet()->GetCoinsCount(), 70);
}
