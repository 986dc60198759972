/*
 * Runs the support ticket fetch over real HTTP against a loopback server, from the download
 * through the game's handler to the report of what was served. The server answers on its own
 * thread, so the ticket text is shared under a mutex. Results are read from the wallet and from
 * the requests the server has kept.
 */
#include <mutex>
#include <string>
#include <vector>

#include "app/SupportTickets.h"
#include "app/Wallet.h"
#include "game/services/ServicesFixture.h"
#include "services/BubblesClient.h"

namespace {

// The start-up ticket fetch with the game's ticket handler against a loopback
// customer-service server.
class SupportTicketsServerTest : public services_test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::PlatformSettings::getInstance()->set("support_server_url", server.baseUrl());
    }

    void fetch(const std::string& tickets) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ticketsAnswer = tickets;
        }
        BubblesClient::getInstance()->csGetTickets(classic::TicketsHandler());
        runFramesUntilAnswered();
        runFramesUntilAnswered();  // the served report follows the first answer
    }
    std::vector<services_test::RawRequest> requestsTo(const std::string& path) const {
        std::vector<services_test::RawRequest> out;
        for (const auto& request : server.requests()) {
            // Keeps the order of the server's own list, so a test can count the requests for one
            // path and read their bodies by position.
            if (request.path == path) out.push_back(request);
        }
        return out;
    }

    std::mutex mutex;
    std::string ticketsAnswer;
    // Declared after the mutex and the text its handler uses: members are destroyed in reverse
    // order, so both outlive the server.
    services_test::RawHttpServer server{[this](const services_test::RawRequest& request) {
        std::lock_guard<std::mutex> lock(mutex);
        return services_test::RawReply{200, request.path == "/b1.0/tickets" ? ticketsAnswer : "{}", 0, false};
    }};
};

}  // namespace

TEST_F(SupportTicketsServerTest, ServedTicketsAreReportedTogetherInOrder) {
    Wallet::getInstance()->SetCoinsCount(200);
    // Tickets are applied in order: 200 + 10 = 210, then set_coins tops that up to 500. The gift
    // ticket in between is not served and its id stays out of the single report. The quote in the
    // first id has to survive both parsing and writing.
    fetch(R"({"tickets":[{"_id":"a\"1","key":"add_coins","value":"10"},)"
          R"({"_id":"b","key":"gift","value":"1"},)"
          R"({"_id":"c","key":"set_coins","value":"500"}]})");
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 500);
    const auto served = requestsTo("/b1.0/served");
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served[0].body, R"({"tickets":["a\"1","c"]})");
}

TEST_F(SupportTicketsServerTest, NothingServedSendsNoReport) {
    fetch(R"({"tickets":[{"_id":"a","key":"gift","value":"10"},{"_id":"b","key":"coins","value":"5"}]})");
    // The fetch did take place, so the missing report is not due to a missing request. The balance
    // is still the default 30.
    EXPECT_EQ(requestsTo("/b1.0/tickets").size(), 1u);
    EXPECT_TRUE(requestsTo("/b1.0/served").empty());
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 30);
}
