/*
 * Drives the game server client against loopback servers and faked platform methods. An update
 * takes its token from the platform, or else from the vault, sends a compressed JSON body and
 * reports through a callback in a later frame; without a token it fails at once. A good answer
 * stores the user and the token and may set the coin balance, while a failed one leaves all three
 * alone. The tests share the store, the settings and the platform bridge, so cases in a loop reset
 * what they depend on.
 */
#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "app/Wallet.h"
#include "engine/base/Log.h"
#include "services/BubblesClient.h"
#include "services/TokenVault.h"

using engine::BridgeValue;
using namespace services_test;

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
// Holds null when the text is not JSON, so callers assert the result before using it; the tree is
// freed with the pointer.
Json parseJson(const std::string& text) { return Json(cJSON_Parse(text.c_str()), &cJSON_Delete); }

// Names in document order, so comparing the list checks the order and the absence of extra members
// too. It takes only a non-null object: array items carry no name to copy.
std::vector<std::string> memberNames(const cJSON* object) {
    std::vector<std::string> names;
    for (const cJSON* item = object->child; item != nullptr; item = item->next) names.push_back(item->string);
    return names;
}

// The fbid is put in without escaping, so it must not contain quotes or backslashes.
std::string updateAnswer(const std::string& fbid, int coins, bool isNew, bool legal) {
    return "{\"fbid\":\"" + fbid + "\",\"coins\":" + std::to_string(coins) +
           ",\"is_new\":" + (isNew ? "true" : "false") + ",\"legal\":" + (legal ? "true" : "false") + "}";
}

// one answer of updateUser as the callback saw it
struct Outcome {
    // Counted rather than flagged, so a callback that runs twice is noticed. The code starts as
    // Success, which makes a reported Failed visible but means that a success check also needs
    // calls above 0.
    int calls = 0;
    buUpdateData data;
    fbEErrorCode code = fbEErrorCode::Success;
};

class BubblesClientTest : public ServicesTest {
protected:
    BubblesClient* client() { return BubblesClient::getInstance(); }
    void setGameServer(const std::string& url) { engine::PlatformSettings::getInstance()->set("game_server_url", url); }
    void setPlatformToken(const std::string& token) {
        answer(platform_methods::kFacebookGetAccessToken, BridgeValue::string(token));
    }
    // The callback keeps a reference to outcome, so the caller's object must live until the answer
    // has come; tests that send a request wait for it first.
    void update(Outcome& outcome, bool updateCoins, const std::vector<buSLevelData>& levels = {}, int r = 0,
                int cDiff = 0) {
        client()->buUpdateServerData(
            levels, r, cDiff,
            [&outcome](const buUpdateData& data, fbEErrorCode code) {
                ++outcome.calls;
                outcome.data = data;
                outcome.code = code;
            },
            updateCoins);
    }
    // waits until the client has answered every request sent; then whether
    // the callback has run
    bool answered(const Outcome& outcome) {
        runFramesUntilAnswered();
        return outcome.calls > 0;
    }
};

TEST_F(BubblesClientTest, ConnectionRatingAndLoginStateComeFromThePlatformHalf) {
    EXPECT_FALSE(client()->buHasInternetConnection());  // method missing
    setOnline(true);
    EXPECT_TRUE(client()->buHasInternetConnection());
    setOnline(false);
    EXPECT_FALSE(client()->buHasInternetConnection());

    client()->rateUsClicked();  // missing: nothing happens
    record(platform_methods::kRateUs);
    client()->rateUsClicked();
    // The first click came before the method was recorded, so only the second one counts.
    EXPECT_EQ(calls_["rateUs"].size(), 1u);

    struct Case {
        const char* name;
        int online;    // -1: method missing
        int loggedIn;  // -1: method missing
        int expected;  // -1: no callback
    };
    // Without a connection the platform's login state does not matter: a signed-in player is still
    // reported as not logged in. If the connection is there but the state is unknown, the callback
    // does not run at all.
    const Case cases[] = {
        {"connection unknown", -1, 1, static_cast<int>(fbELoginStatus::NotLoggedIn)},
        {"offline", 0, 1, static_cast<int>(fbELoginStatus::NotLoggedIn)},
        {"online, state unknown", 1, -1, -1},
        {"online, signed in", 1, 1, static_cast<int>(fbELoginStatus::LoggedIn)},
        {"online, signed out", 1, 0, static_cast<int>(fbELoginStatus::NotLoggedIn)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Methods of the previous case would otherwise stay registered and a -1 would not mean
        // missing.
        engine::PlatformBridge::getInstance()->unregisterAll();
        if (c.online >= 0) setOnline(c.online == 1);
        if (c.loggedIn >= 0) answer(platform_methods::kFacebookIsLoggedIn, BridgeValue::boolean(c.loggedIn == 1));
        int seen = -1;
        int calls = 0;
        client()->fbIsLoggedIn([&](fbELoginStatus status) {
            seen = static_cast<int>(status);
            ++calls;
        });
        EXPECT_EQ(calls, c.expected < 0 ? 0 : 1);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(BubblesClientTest, WithoutATokenFailsAtOnceAndSendsNothing) {
    // Would give a good answer to any request, so the failure below can only come from the client
    // itself.
    RawHttpServer server([](const RawRequest&) { return RawReply{200, updateAnswer("u1", 5, false, true)}; });
    setGameServer(server.baseUrl());
    Outcome outcome;
    update(outcome, true, {{1, 3, 100}}, 0, 10);
    // No frame has run yet, so the failure is delivered inside the call.
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.code, fbEErrorCode::Failed);
    EXPECT_TRUE(outcome.data.fbid.empty());
    // The coin flag is stored only when a request really goes out.
    EXPECT_FALSE(store()->hasKey("updateCoins"));
    // Gives a request sent by mistake time to reach the server before the list is checked.
    runFramesUntilAnswered();
    EXPECT_TRUE(server.requests().empty());

    // a damaged kept token is no token either
    store()->setStringForKey(TokenVault::kStoreKey, "not*base64");
    update(outcome, false);
    EXPECT_EQ(outcome.calls, 2);
    EXPECT_EQ(outcome.code, fbEErrorCode::Failed);
}

TEST_F(BubblesClientTest, PostsTheTokenScoresAndChangesAsACompressedJsonBody) {
    // Puts the store in a file, so that the test can drop the instance later and read the values
    // back.
    engine::UserDefault::setStorePath(tempDir() + "/store.sqlite");
    RawHttpServer server([](const RawRequest&) { return RawReply{200, updateAnswer("u1", 55, false, true)}; });
    // The extra slash must not double the one in front of the path, which is compared below.
    setGameServer(server.baseUrl() + "/");
    // quotes and backslashes must not change the body's structure
    const std::string token = "ab\"c\\d\",\"r\":\"9";
    setPlatformToken(token);

    Outcome outcome;
    update(outcome, true, {{3, 2, 1500}, {0, 1, 10}}, 7, -5);
    EXPECT_EQ(outcome.calls, 0) << "the answer comes in a later frame";
    EXPECT_TRUE(store()->getBoolForKey("updateCoins"));
    ASSERT_TRUE(answered(outcome));

    const std::vector<RawRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RawRequest& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/1.1/604918273650281/updateUser");
    EXPECT_EQ(request.headers.at("content-encoding"), "deflate");

    std::string text;
    std::string packed;
    ASSERT_TRUE(decodeGameBody(request.body, text, &packed)) << request.body;
    // Guards the two index reads that follow.
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78u);
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x9Cu) << "one zlib stream at the default level";

    Json body = parseJson(text);
    ASSERT_TRUE(body) << text;
    EXPECT_EQ(memberNames(body.get()), (std::vector<std::string>{"token", "scores", "r", "c_diff"}));
    EXPECT_STREQ(cJSON_GetObjectItem(body.get(), "token")->valuestring, token.c_str());
    const cJSON* r = cJSON_GetObjectItem(body.get(), "r");
    const cJSON* cDiff = cJSON_GetObjectItem(body.get(), "c_diff");
    ASSERT_TRUE(cJSON_IsString(r) && cJSON_IsString(cDiff));
    EXPECT_STREQ(r->valuestring, "7");
    EXPECT_STREQ(cDiff->valuestring, "-5");
    const cJSON* scores = cJSON_GetObjectItem(body.get(), "scores");
    ASSERT_EQ(cJSON_GetArraySize(scores), 2);
    // Each row is in the order of the body, score, stars, level, the reverse of the struct passed
    // in: {3, 2, 1500} becomes {1500, 2, 3}.
    const int expected[2][3] = {{1500, 2, 3}, {10, 1, 0}};
    for (int i = 0; i < 2; ++i) {
        const cJSON* score = cJSON_GetArrayItem(scores, i);
        EXPECT_EQ(memberNames(score), (std::vector<std::string>{"c", "t", "l"}));
        for (int k = 0; k < 3; ++k) {
            // Access by position is enough, since the names and their order were just checked.
            const cJSON* value = cJSON_GetArrayItem(score, k);
            ASSERT_TRUE(cJSON_IsNumber(value));
            EXPECT_EQ(value->valueint, expected[i][k]);
        }
    }

    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.code, fbEErrorCode::Success);
    EXPECT_EQ(outcome.data.fbid, "u1");
    EXPECT_EQ(outcome.data.coins, 55);
    EXPECT_FALSE(outcome.data.is_new);
    EXPECT_TRUE(outcome.data.legal);
    engine::UserDefault::destroyInstance();  // the user and the token survive a restart
    EXPECT_EQ(store()->getStringForKey("last_logged_user"), "u1");
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 30) << "no earlier user: the balance stays";

    // the token is kept, but never in the clear (the kept text is random
    // Base64, so it is searched for the whole token, not for a few letters)
    const std::string kept = store()->getStringForKey(TokenVault::kStoreKey);
    // An empty text would pass the searches below without proving anything.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.find(token), std::string::npos);
    EXPECT_NE(kept, engine::crypto::base64Encode(token));
    std::string cipher;
    ASSERT_TRUE(engine::crypto::base64Decode(kept, cipher));
    EXPECT_EQ(cipher.find(token), std::string::npos);
    EXPECT_EQ(TokenVault::Load(), token);
    struct stat info {};
    ASSERT_EQ(::stat(TokenVault::KeyFilePath().c_str(), &info), 0);
    // The mask drops the file type bits; what remains must let only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 16);
}

TEST_F(BubblesClientTest, TheKeptTokenServesWhenThePlatformHasNone) {
    RawHttpServer server([](const RawRequest&) { return RawReply{200, updateAnswer("u1", 1, false, true)}; });
    setGameServer(server.baseUrl());
    ASSERT_TRUE(TokenVault::Store("kept-token"));
    struct Case {
        const char* name;
        int platform;  // -1 missing, 0 empty, 1 a token of its own
        const char* expected;
    };
    // The platform token must come last: its good answer replaces the kept token that the first
    // two cases expect.
    const Case cases[] = {
        {"method missing", -1, "kept-token"}, {"empty answer", 0, "kept-token"}, {"platform token", 1, "fresh-token"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlatformBridge::getInstance()->unregisterAll();
        if (c.platform >= 0) setPlatformToken(c.platform == 1 ? "fresh-token" : "");
        // The server keeps the requests of all cases, so each case checks that exactly one was
        // added.
        const std::size_t before = server.requests().size();
        Outcome outcome;
        update(outcome, false);
        ASSERT_TRUE(answered(outcome));
        ASSERT_EQ(server.requests().size(), before + 1);
        std::string text;
        ASSERT_TRUE(decodeGameBody(server.requests().back().body, text));
        Json body = parseJson(text);
        ASSERT_TRUE(body);
        EXPECT_STREQ(cJSON_GetObjectItem(body.get(), "token")->valuestring, c.expected);
        EXPECT_EQ(outcome.code, fbEErrorCode::Success);
    }
    EXPECT_EQ(TokenVault::Load(), "fresh-token") << "the token of the last good answer is kept";

    // a new key file makes the kept token unreadable
    std::ofstream(TokenVault::KeyFilePath(), std::ios::binary | std::ios::trunc) << std::string(16, 'k');
    EXPECT_EQ(TokenVault::Load(), "");
}

TEST_F(BubblesClientTest, TheBalanceFollowsTheServerOnlyForTheSameKnownUserWhenAsked) {
    // The test uses the reset counter as a switch: a request with "r" set to 1 is answered as a
    // new player, one with 0 as a known player.
    RawHttpServer server([](const RawRequest& request) {
        std::string text;
        decodeGameBody(request.body, text);
        const bool isNew = text.find("\"r\":\"1\"") != std::string::npos;
        return RawReply{200, updateAnswer("u1", 777, isNew, true)};
    });
    setGameServer(server.baseUrl());
    setPlatformToken("tok");
    struct Case {
        const char* name;
        bool updateCoins;
        bool isNew;
        const char* lastUser;
        int expected;
    };
    // Only the first case meets all the conditions and takes the server's 777. Each other case
    // breaks one of them and keeps the starting balance of 30.
    const Case cases[] = {
        {"same user, asked", true, false, "u1", 777}, {"not asked", false, false, "u1", 30},
        {"new player", true, true, "u1", 30},         {"another user", true, false, "u2", 30},
        {"no user yet", true, false, "", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the starting balance; otherwise the 777 of the first case would stay for the
        // later ones.
        store()->deleteValueForKey("coins");
        store()->setStringForKey("last_logged_user", c.lastUser);
        Outcome outcome;
        update(outcome, c.updateCoins, {}, c.isNew ? 1 : 0);
        ASSERT_TRUE(answered(outcome));
        EXPECT_EQ(outcome.code, fbEErrorCode::Success);
        EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), c.expected);
        // The answering user is remembered in each case, even where the balance is left alone.
        EXPECT_EQ(store()->getStringForKey("last_logged_user"), "u1");
    }
}

// Two requests overlap and the second overwrites the stored flag. If the client read that flag
// when the first answer came, it would see false and leave the balance at 30, so 777 shows that
// each request carries its own.
TEST_F(BubblesClientTest, EachAnswerUsesTheCoinFlagOfItsOwnRequest) {
    RawHttpServer server([](const RawRequest&) { return RawReply{200, updateAnswer("u1", 777, false, true)}; });
    setGameServer(server.baseUrl());
    setPlatformToken("tok");
    store()->setStringForKey("last_logged_user", "u1");
    Outcome sync;
    Outcome report;
    update(sync, true);
    update(report, false);  // stores "updateCoins" = false before the first answer
    runFramesUntilAnswered();
    ASSERT_TRUE(sync.calls > 0 && report.calls > 0);
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 777);
}

TEST_F(BubblesClientTest, EveryFailedOrInvalidAnswerTakesTheFailurePath) {
    // Names the stored user, so accepting it would move the balance from 30 to 777.
    const std::string valid = updateAnswer("u1", 777, false, true);
    // answers for another user that must not be taken
    const std::string other = updateAnswer("u2", 777, false, true);
    struct Case {
        const char* name;
        RawReply reply;
    };
    // The first two bodies are valid and must be refused for their status alone. Several others
    // would pass a lenient parser: cJSON_Parse by default ignores what follows the first document
    // and stops at a NUL. The huge body is valid JSON followed by 2 MiB of spaces, so only its
    // size speaks against it. The NULs are added as separate characters because a C string literal
    // would end at them.
    const std::vector<Case> cases = {
        {"server error", {500, valid}},
        {"not found", {404, valid}},
        {"not JSON", {200, "<html>oops</html>"}},
        {"empty body", {200, ""}},
        {"an array", {200, "[1,2]"}},
        {"coins as text", {200, R"({"fbid":"u1","coins":"777","is_new":false,"legal":true})"}},
        {"fractional coins", {200, R"({"fbid":"u1","coins":7.5,"is_new":false,"legal":true})"}},
        {"coins out of range", {200, R"({"fbid":"u1","coins":1e12,"is_new":false,"legal":true})"}},
        {"flag as number", {200, R"({"fbid":"u1","coins":7,"is_new":0,"legal":true})"}},
        {"legal missing", {200, R"({"fbid":"u1","coins":7,"is_new":false})"}},
        {"fbid missing", {200, R"({"coins":7,"is_new":false,"legal":true})"}},
        {"empty fbid", {200, R"({"fbid":"","coins":7,"is_new":false,"legal":true})"}},
        {"truncated", {200, valid.substr(0, valid.size() / 2)}},
        {"trailing bytes", {200, other + "}}garbage"}},
        {"a second document", {200, other + other}},
        {"a NUL between tokens",
         {200, std::string(R"({"fbid":"u2",)") + '\0' + R"("coins":7,"is_new":false,"legal":true})"}},
        {"a NUL after the document", {200, other + std::string(1, '\0')}},
        {"a leading zero", {200, R"({"fbid":"u2","coins":0777,"is_new":false,"legal":true})"}},
        {"a raw control character", {200, "{\"fbid\":\"u\x01\",\"coins\":7,\"is_new\":false,\"legal\":true}"}},
        {"an escaped NUL", {200, R"({"fbid":"u2\u0000x","coins":7,"is_new":false,"legal":true})"}},
        {"a lone surrogate", {200, R"({"fbid":"u\udc00","coins":7,"is_new":false,"legal":true})"}},
        {"huge body", {200, valid + std::string(2 * 1024 * 1024, ' ')}},
        {"connection closed", {200, valid, 0, true}},
        {"too slow", {200, valid, 2000, false}},
    };
    // The request carries its case index in "r", and the handler returns the reply at that index.
    // It refers to cases, which is declared first and so outlives the server.
    RawHttpServer server([&cases](const RawRequest& request) {
        std::string text;
        decodeGameBody(request.body, text);
        Json body = parseJson(text);
        const int index = std::stoi(cJSON_GetObjectItem(body.get(), "r")->valuestring);
        return cases[static_cast<std::size_t>(index)].reply;
    });
    setPlatformToken("tok");
    // Must stay shorter than the delay of the "too slow" reply, or that case would succeed.
    RequestWrapper::SetTimeoutSeconds(0.5);

    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort());
    std::vector<std::pair<std::string, std::string>> targets;  // name, server address
    for (const Case& c : cases) targets.emplace_back(c.name, server.baseUrl());
    // These two have no reply in the table; their indexes lie past its end, but their requests
    // never reach the server.
    targets.emplace_back("no server address", "");
    targets.emplace_back("connection refused", refused);

    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(targets[i].first);
        // Also removes the server address of the previous case, so an empty target really means
        // that none is set.
        engine::PlatformSettings::getInstance()->clear();
        if (!targets[i].second.empty()) setGameServer(targets[i].second);
        // Start from the one state in which an accepted answer would show: a known user, the
        // starting balance and no kept token.
        store()->deleteValueForKey("coins");
        store()->deleteValueForKey(TokenVault::kStoreKey);
        store()->setStringForKey("last_logged_user", "u1");
        Outcome outcome;
        update(outcome, true, {}, static_cast<int>(i));
        // Unlike a missing token, these failures are not reported inside the call, not even when
        // there is no address to send to.
        EXPECT_EQ(outcome.calls, 0) << "failures come in a later frame too";
        ASSERT_TRUE(answered(outcome));
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.code, fbEErrorCode::Failed);
        EXPECT_TRUE(outcome.data.fbid.empty());
        EXPECT_EQ(outcome.data.coins, 0);
        EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 30);
        EXPECT_FALSE(store()->hasKey(TokenVault::kStoreKey));
        EXPECT_EQ(store()->getStringForKey("last_logged_user"), "u1");
    }
}

TEST_F(BubblesClientTest, TheTokenNeverReachesTheLog) {
    std::vector<std::string> lines;
    // Lowers the limit to Debug, so that detailed messages are searched too.
    engine::setMinimumLogLevel(engine::LogLevel::Debug);
    engine::setLogSink([&lines](engine::LogLevel, const std::string& tag, const std::string& line) {
        lines.push_back(tag + ": " + line);
    });
    const std::string token = "SECRET-token-4711";
    std::atomic<int> served{0};
    // good and failed answers alternate
    RawHttpServer server([&served](const RawRequest&) {
        // Requests 0 and 2 get a good answer, 1 and 3 get a 500, so both paths have the chance to
        // log the token.
        return served++ % 2 == 0 ? RawReply{200, updateAnswer("u1", 3, false, true)} : RawReply{500, "no"};
    });
    setGameServer(server.baseUrl());
    setPlatformToken(token);
    std::vector<fbEErrorCode> codes;
    for (int i = 0; i < 4; ++i) {
        Outcome outcome;
        update(outcome, true, {{i, 1, 2}});
        ASSERT_TRUE(answered(outcome));
        codes.push_back(outcome.code);
    }
    EXPECT_EQ(codes, (std::vector<fbEErrorCode>{fbEErrorCode::Success, fbEErrorCode::Failed, fbEErrorCode::Success,
                                                fbEErrorCode::Failed}));
    // The sink refers to the local list, so it is removed before the list goes away, and the log
    // level is put back to Info.
    engine::setLogSink(nullptr);
    engine::setMinimumLogLevel(engine::LogLevel::Info);
    // Searches for the first part only, so a token that was cut short in a message is found as
    // well.
    for (const std::string& line : lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST(RequestWrapperTest, AddressesJoinBaseAndPath) {
    struct Case {
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"http://h:1", "http://h:1/1.1/604918273650281/updateUser"},
        {"http://h:1/", "http://h:1/1.1/604918273650281/updateUser"},
        {"http://h:1/api//", "http://h:1/api/1.1/604918273650281/updateUser"},
        {"", ""},
        {"/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RequestWrapper::UrlFor(c.base, RequestWrapper::kGameServerPath, "updateUser"), c.expected) << c.base;
    }
}

}  // namespace
