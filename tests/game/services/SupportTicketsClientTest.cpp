/*
 * Checks the support ticket client against a local HTTP server: which id it sends, which tickets
 * it hands to the game, and which it reports back as served. Each test sets an answer with
 * reply(), runs fetch() to drive the client through its requests, then compares the server's log,
 * the handler's calls and the stored customer id. The server answers on other threads, so its
 * answer and its log share one mutex.
 */
#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ServicesFixture.h"
#include "services/BubblesClient.h"

using namespace services_test;

namespace {

struct Received {
    std::string path;
    std::string contentType;
    std::string body;
};

// The customer-service server on 127.0.0.1 and an ephemeral port; "tickets"
// answers what the test sets, "served" answers 200.
class SupportServer {
public:
    SupportServer() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            // One lock covers both logging the request and reading the answer, so a reply() from
            // the test cannot change the status and body halfway.
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back({request.path, request.get_header_value("Content-Type"), request.body});
            if (request.path == "/b1.0/tickets") {
                response.status = status_;
                response.set_content(answer_, "application/json");
            } else {
                response.set_content("{}", "application/json");
            }
        };
        server_.Post("/b1.0/tickets", handler);
        server_.Post("/b1.0/served", handler);
        // Binding happens before the thread starts, so the port is known when baseUrl() is first
        // used.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits until the server accepts requests, but gives up after 5 s so that a failed start
        // cannot hang the test here.
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // stop() makes the listening call return; without it the join would wait forever.
    ~SupportServer() {
        server_.stop();
        thread_.join();
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Stays in force for every later tickets request until it is set again.
    void reply(int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = status;
        answer_ = body;
    }
    std::vector<Received> received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    int status_ = 200;
    std::string answer_ = "{}";
    std::vector<Received> received_;
};

class SupportTicketsClientTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Must come after the base SetUp, which clears the settings and would wipe the address.
        engine::PlatformSettings::getInstance()->set("support_server_url", server_.baseUrl());
    }

    // fetches the tickets and waits for every request that follows
    void fetch(const BubblesClient::TicketHandler& handler) {
        // The handler's result decides the report: true puts the ticket's id into the "served"
        // request, false leaves it out.
        BubblesClient::getInstance()->csGetTickets(handler);
        runFramesUntilAnswered();
        runFramesUntilAnswered();  // a "served" report is sent from the first answer
    }

    // As a member it is listening before SetUp runs, and each test starts with an empty log.
    SupportServer server_;
};

TEST_F(SupportTicketsClientTest, SendsTheStoredCustomerIdAndKeepsTheOneTheServerAssigns) {
    engine::UserDefault::setStorePath(tempDir() + "/store.sqlite");
    // A quote and a backslash in the id show that the client escapes it when it builds the JSON.
    const std::string stored = "c\"1\\";
    store()->setStringForKey("customer_id", stored);
    // The answer carries both an id and a usable ticket, to show that the id is stored and the
    // ticket is passed over.
    server_.reply(200, R"({"id":"cust-9","tickets":[{"_id":"a","key":"add_coins","value":"5"}]})");
    int handled = 0;
    fetch([&](const csTicket&) { return ++handled > 0; });

    const std::vector<Received> received = server_.received();
    // A single request also proves that no "served" report followed.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/b1.0/tickets");
    EXPECT_EQ(received[0].contentType, "application/json");
    cJSON* body = cJSON_Parse(received[0].body.c_str());
    ASSERT_NE(body, nullptr) << received[0].body;
    EXPECT_EQ(cJSON_GetArraySize(body), 1);
    const cJSON* id = cJSON_GetObjectItem(body, "id");
    ASSERT_TRUE(cJSON_IsString(id));
    EXPECT_EQ(std::string(id->valuestring), stored);
    cJSON_Delete(body);

    engine::UserDefault::destroyInstance();  // the assigned id survives a restart
    EXPECT_EQ(store()->getStringForKey("customer_id"), "cust-9");
    EXPECT_EQ(handled, 0) << "an answer with an id carries no tickets that time";

    // a fresh installation sends an empty id
    store()->deleteValueForKey("customer_id");
    // Without an id in the answer the stored value stays absent, and the empty ticket list causes
    // no report, so the last logged request is the tickets one.
    server_.reply(200, R"({"tickets":[]})");
    fetch(nullptr);
    EXPECT_EQ(server_.received().back().body, R"({"id":""})");
}

TEST_F(SupportTicketsClientTest, HandsWellFormedTicketsInOrderAndReportsTheServedOnesOnce) {
    // Besides three good tickets the list has one without an id, one with a numeric value, one
    // with a numeric id and a bare string. These four must be skipped without stopping the ones
    // after them.
    server_.reply(200, R"({"tickets":[
        {"_id":"a","key":"add_coins","value":"5"},
        {"_id":"b","key":"unknown","value":"1"},
        {"key":"add_coins","value":"1"},
        {"_id":"c","key":"set_coins","value":7},
        {"_id":5,"key":"set_coins","value":"7"},
        "not a ticket",
        {"_id":"d\"q","key":"set_coins","value":"9"}]})");
    std::vector<std::string> seen;
    fetch([&](const csTicket& ticket) {
        seen.push_back(ticket.id + "|" + ticket.key + "|" + ticket.value);
        // Ticket b is handed over but refused, so it must be missing from the report below.
        return ticket.key != "unknown";
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a|add_coins|5", "b|unknown|1", "d\"q|set_coins|9"}));

    const std::vector<Received> received = server_.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].path, "/b1.0/served");
    // Both served ids travel in one request, with the quote in the second one escaped.
    EXPECT_EQ(received[1].body, R"({"tickets":["a","d\"q"]})");
}

TEST_F(SupportTicketsClientTest, NothingServedMeansNoReport) {
    server_.reply(200, R"({"tickets":[{"_id":"a","key":"x","value":"1"},{"_id":"b","key":"y","value":"2"}]})");
    int handled = 0;
    fetch([&](const csTicket&) {
        ++handled;
        return false;
    });
    // Refusing the first ticket does not keep the second from being offered.
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(server_.received().size(), 1u);
}

TEST_F(SupportTicketsClientTest, AFailedOrUnusableAnswerChangesNothing) {
    const std::string tickets = R"({"tickets":[{"_id":"a","key":"add_coins","value":"5"}]})";
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    // Several bodies begin with a complete document that names "other"; a parser that stops at the
    // end of the first value would store it. The truncated case drops the final two characters,
    // the closing bracket and brace.
    const Case cases[] = {
        {"server error", 500, tickets},
        {"not JSON", 200, "tickets: a"},
        {"tickets not an array", 200, R"({"tickets":{"_id":"a"}})"},
        {"id not a string", 200, R"({"id":12})"},
        {"empty id", 200, R"({"id":""})"},
        {"empty body", 200, ""},
        {"trailing bytes", 200, R"({"id":"other"}}}garbage)"},
        {"a second document", 200, R"({"id":"other"} {"id":"other"})"},
        {"a NUL between tokens", 200, std::string(R"({"id":)") + '\0' + R"("other"})"},
        {"truncated tickets", 200, tickets.substr(0, tickets.size() - 2)},
        {"tickets and trailing bytes", 200, tickets + "x"},
    };
    // A known id makes any wrongly accepted one visible, including an empty one.
    store()->setStringForKey("customer_id", "known");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.reply(c.status, c.body);
        // All cases share one server and its log, so each is measured by the growth from here.
        const std::size_t before = server_.received().size();
        int handled = 0;
        // The handler would accept any ticket, so one handed over by mistake would also show up as
        // an extra report.
        fetch([&](const csTicket&) { return ++handled > 0; });
        EXPECT_EQ(handled, 0);
        EXPECT_EQ(server_.received().size(), before + 1) << "no served report";
        EXPECT_EQ(store()->getStringForKey("customer_id"), "known");
    }

    // no server address: the request fails like an unreachable server
    engine::PlatformSettings::getInstance()->clear();
    // The server holds a good answer, so the absence of tickets can only come from the missing
    // address.
    server_.reply(200, tickets);
    int handled = 0;
    fetch([&](const csTicket&) { return ++handled > 0; });
    EXPECT_EQ(handled, 0);
}

}  // namespace
