/*
 * Wins a level on a real play screen and examines the updateUser request that this sends to a
 * loopback server. Sign-in, connection, user and reset counter are set first, then the level is
 * won with a chosen score. The request body is unpacked and parsed, and its members are compared
 * with the level index, stars, score and counter.
 */
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "app/state/ProgressStore.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformSettings.h"
#include "game/services/ServicesFixture.h"
#include "levelmodel/LevelInitializer.h"

using engine::BridgeValue;
using puzzle::ArcadeLevelLayer;
using services_test::answer;

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// A play screen against the loopback game server.
class WinReportTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::PlatformSettings::getInstance()->set("game_server_url", server_.baseUrl());
        store()->setBoolForKey("rated", true);
    }
    void TearDown() override {
        // Takes an outstanding answer before the base class clears the settings and drops the map.
        runFramesUntilAnswered();
        ScreenTest::TearDown();
    }

    // A member, so it is running before SetUp asks for its address and still there while TearDown
    // waits for answers.
    services_test::RawHttpServer server_{[](const services_test::RawRequest&) {
        return services_test::RawReply{200, "{\"fbid\":\"1234\",\"coins\":0,\"is_new\":false,\"legal\":true}"};
    }};
};

TEST_F(WinReportTest, AWonLevelReportsItsIndexStarsScoreAndResetCounterWhenSignedInAndOnline) {
    answer(platform_methods::kHasInternetConnection, BridgeValue::boolean(true));
    answer(platform_methods::kFacebookGetAccessToken, BridgeValue::string("token"));
    ProgressStore::getInstance()->userId = "1234";
    store()->setIntegerForKey("resetData", 2);

    const int number = 3;
    ArcadeLevelLayer* screen = enterLevel(number);
    // Exactly the two-star threshold, so the report must say 2 stars; the limit itself counts as
    // reached.
    const int score = screen->GetLevel()->GetStar2Score();
    screen->AddScore(score);
    screen->openGameEndPopup(true);
    ASSERT_TRUE(runFramesUntil([this] { return !server_.requests().empty(); })) << "no report sent";
    // Two more frames give a second report the chance to show up before the count is checked.
    runFrames(2);

    const std::vector<services_test::RawRequest> requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/1.1/604918273650281/updateUser");
    std::string text;
    ASSERT_TRUE(services_test::decodeGameBody(requests[0].body, text)) << requests[0].body;
    // Owns the whole tree; r, scores and level below point into it and must not be freed on their
    // own.
    const Json body(cJSON_Parse(text.c_str()), &cJSON_Delete);
    ASSERT_TRUE(body) << text;
    const cJSON* r = cJSON_GetObjectItem(body.get(), "r");
    ASSERT_TRUE(cJSON_IsString(r)) << text;
    // The counter goes out as a JSON string, unlike the members of a score, which are numbers.
    EXPECT_STREQ(r->valuestring, "2") << text;
    const cJSON* scores = cJSON_GetObjectItem(body.get(), "scores");
    ASSERT_EQ(cJSON_GetArraySize(scores), 1) << text;
    const cJSON* level = cJSON_GetArrayItem(scores, 0);
    const struct {
        const char* name;
        // Level 3 is reported as index 2.
        int value;
    } members[] = {{"l", number - 1}, {"t", 2}, {"c", score}};
    for (const auto& member : members) {
        const cJSON* item = cJSON_GetObjectItem(level, member.name);
        ASSERT_TRUE(cJSON_IsNumber(item)) << member.name << " in " << text;
        EXPECT_EQ(item->valueint, member.value) << member.name << " in " << text;
    }
}

}  // namespace
