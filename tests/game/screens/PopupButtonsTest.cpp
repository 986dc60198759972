/*
 * Checks that a popup's button acts once, however often it is tapped while the popup closes. A
 * table gives for each button a function that opens its popup, one that sums up the effects as
 * text, and the text a single press must leave. One loop opens the popup, taps, taps twice more
 * during the exit, lets pending work finish and compares. The cases share one map, one store and
 * one loopback server, so each sets or measures its own starting point, and their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreenTest.h"
#include "app/Wallet.h"
#include "app/state/Boost.h"
#include "app/state/ProgressStore.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformSettings.h"
#include "game/services/ServicesFixture.h"
#include "ui/PurchaseBoostPopup.h"

using puzzle::ArcadeLevelLayer;
using puzzle::LevelsMapLayer;

namespace {

class PopupButtonsTest : public ScreenTest {};

// A player taps a popup's button again and again while the popup plays its
// exit: the press acts once.
TEST_F(PopupButtonsTest, ButtonsOfAClosingPopupDoNothing) {
    services_test::RawHttpServer server([](const services_test::RawRequest&) {
        return services_test::RawReply{200, "{}"};
    });
    engine::PlatformSettings::getInstance()->set("game_server_url", server.baseUrl());
    countCalls(platform_methods::kHasInternetConnection, engine::BridgeValue::boolean(true));
    countCalls(platform_methods::kFacebookGetAccessToken, engine::BridgeValue::string("token"));
    ProgressStore::getInstance()->userId = "1234";
    std::vector<std::string>& events = recordEvents();
    // Both references point into the fixture's members. A std::map never moves its elements, so
    // ratePages stays valid when further methods are counted.
    int& ratePages = countCalls(platform_methods::kRateUs);
    auto updates = [&server] {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path.find("updateUser") != std::string::npos;
        return count;
    };
    int updatesBefore = 0;  // before the reset
    auto rating = [&events, &ratePages] {
        int count = 0;
        // rfind from position 0 can match only at the start, so this is a prefix test.
        for (const std::string& event : events) count += event.rfind("Rate Us After Level|", 0) == 0;
        return std::to_string(count) + " events, " + std::to_string(ratePages) + " store pages";
    };
    LevelsMapLayer* map = showMap();
    auto endOfLevel5 = [&] {
        store()->setBoolForKey("rated", false);
        ArcadeLevelLayer* level = enterLevel(5);
        level->openGameEndPopup(true);  // the rating prompt over the result
        runFrames(30);
        // What was sent on the way to the prompt is dropped, so the counts hold only what the
        // presses cause.
        events.clear();
        ratePages = 0;
        return level->GetRatePopup();
    };

    struct Case {
        const char* button;
        std::function<BasePopUp*()> open;      // the popup, in place
        std::function<std::string()> effects;  // what the presses did
        std::string once;                      // what one press does
    };
    const Case cases[] = {
        {"purchase_btn",
         [&] {
             // One purchase takes 12 of the 50 coins and leaves 38; a second one would show as
             // fewer coins or another fireball.
             Wallet::getInstance()->SetCoinsCount(50);
             PurchaseBoostPopup* shop = PurchaseBoostPopup::Create(map, 5, nullptr, true);
             if (shop != nullptr) shop->Open();
             runFrames(30);
             return shop;
         },
         [] {
             // A new object loads the count, so the text does not rely on what the popup holds.
             Boost fireball(BoostTypes::FireBall, nullptr, Boost::KeyFor(BoostTypes::FireBall));
             fireball.Load();
             return std::to_string(Wallet::getInstance()->GetCoinsCount()) + " coins, " +
                    std::to_string(fireball.GetCount()) + " fireball";
         },
         "38 coins, 1 fireball"},
        {"collect_btn",
         [&] {
             Wallet::getInstance()->SetCoinsCount(30);
             store()->setIntegerForKey(LevelsMapLayer::kDailyDayKey, 0);
             run(map->MoveIntoNewScene());  // the map again, with the bonus due
             runFrames(30);
             return map->GetDailyPopup();
         },
         [] { return std::to_string(Wallet::getInstance()->GetCoinsCount()) + " coins"; }, "40 coins"},
        {"yes_btn",
         [&] {
             // Requests of earlier cases must be through first, or they could be counted as this
             // case's updateUser.
             runFramesUntilAnswered();
             updatesBefore = updates();
             map->OpenSettingsPopup();
             runFrames(30);
             tapWidget(map->GetSettingsPopup(), "reset_btn");
             runFrames(30);
             return map->GetResetPopup();
         },
         [&] {
             return "resetData " + std::to_string(store()->getIntegerForKey("resetData", 0)) + ", " +
                    std::to_string(updates() - updatesBefore) + " updateUser";
         },
         "resetData 1, 1 updateUser"},
        {"rate_btn", endOfLevel5, rating, "2 events, 1 store pages"},
        {"no_thanks_btn", endOfLevel5, rating, "2 events, 0 store pages"},
    };
    // The level cases come last: enterLevel replaces the scene the map runs in, and the first
    // three cases work on that map.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        BasePopUp* popup = c.open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsOpen());
        tapWidget(popup, c.button);
        EXPECT_FALSE(popup->IsOpen()) << "the press closes the popup";
        for (int again = 0; again < 2; ++again) {
            runFrames(4);  // within the exit (0.25 s)
            tapWidget(popup, c.button);
        }
        runFrames(30);
        // The reset's updateUser travels over HTTP, so a repeated one must get time to reach the
        // server before the count is taken.
        runFramesUntilAnswered();
        EXPECT_EQ(c.effects(), c.once);
    }
}

}  // namespace
