/*
 * Exercises the calls that go through PlatformBridge to platform methods, both with nothing
 * registered and with test answers registered under a class path, name and signature. Getters are
 * checked for their results, including the neutral ones given for missing or unusable answers,
 * while analytics calls are checked by the arguments the bridge received. Named events also depend
 * on the fixed clock and the shared level record, and their JSON parameter text is compared
 * directly or parsed back.
 */
#include <limits>
#include <string>
#include <vector>

#include "FreshStateTest.h"
#include "app/state/JsonConverter.h"
#include "app/state/JsonNumber.h"
#include "engine/base/Clock.h"
#include "engine/base/Containers.h"
#include "services/Analytics.h"
#include "services/FireBase.h"
#include "services/platform/GameCenter.h"

using engine::BridgeValue;
using puzzle::GameCenter;

namespace {

class BridgesTest : public FreshStateTest {
protected:
    using Calls = std::vector<std::vector<BridgeValue>>;

    // registers a method that records its arguments and answers `answer`
    void answer(const char* classPath, const char* name, const char* signature, BridgeValue value,
                Calls* calls = nullptr) {
        // The answer is captured by value, but calls is a plain pointer, so the vector must
        // outlive every call made while the method is registered.
        engine::PlatformBridge::getInstance()->registerMethod(classPath, name, signature,
                                                              [value, calls](const std::vector<BridgeValue>& args) {
                                                                  if (calls != nullptr) calls->push_back(args);
                                                                  return value;
                                                              });
    }
};

TEST_F(BridgesTest, MissingPlatformMethodsGiveNeutralValues) {
    EXPECT_DOUBLE_EQ(GameCenter::getPriceMultiplier(), 1.0);
    EXPECT_EQ(GameCenter::getCurrentAppVersionCode(), 0);
    EXPECT_FALSE(GameCenter::getIfFromNotificationOnce());
    EXPECT_EQ(GameCenter::getDeviceId(), "default");
    // These calls return nothing to compare; the test only needs them to finish without a
    // registered method.
    GameCenter::setMobileAdsMute(true);
    Analytics::getInstance()->setUser("123");
    Analytics::getInstance()->trackEvent("a", "b", "c", 1);
}

TEST_F(BridgesTest, PlatformValuesAreReturned) {
    answer("fizzwick/GameCenter", "getPriceMultiplier", "()D", BridgeValue::real(1.5));
    answer("fizzwick/GameCenter", "getCurrentAppVersionCode", "()I", BridgeValue::integer(57));
    answer("fizzwick/GameCenter", "getIfFromNotificationOnce", "()Z", BridgeValue::boolean(true));
    answer("fizzwick/Zephyrine", "getDeviceId", "()Ljava/lang/String;", BridgeValue::string("abc-1"));
    EXPECT_DOUBLE_EQ(GameCenter::getPriceMultiplier(), 1.5);
    EXPECT_EQ(GameCenter::getCurrentAppVersionCode(), 57);
    EXPECT_TRUE(GameCenter::getIfFromNotificationOnce());
    EXPECT_EQ(GameCenter::getDeviceId(), "abc-1");
}

TEST_F(BridgesTest, UnusableAnswersFallBackToNeutralValues) {
    // None of these is a positive finite number, so the multiplier has to stay at 1.0.
    for (BridgeValue bad : {BridgeValue::real(0.0), BridgeValue::real(-2.0), BridgeValue::null(),
                            BridgeValue::real(std::numeric_limits<double>::infinity()),
                            BridgeValue::real(std::numeric_limits<double>::quiet_NaN())}) {
        // Clears the previous pass's answer, so each pass has just the one under test.
        engine::PlatformBridge::getInstance()->unregisterAll();
        answer("fizzwick/GameCenter", "getPriceMultiplier", "()D", bad);
        EXPECT_DOUBLE_EQ(GameCenter::getPriceMultiplier(), 1.0);
    }
    // 1 << 40 is 1099511627776, far beyond a 32-bit int; the expected result is the same 0 as for
    // a missing method.
    answer("fizzwick/GameCenter", "getCurrentAppVersionCode", "()I", BridgeValue::integer(1LL << 40));
    EXPECT_EQ(GameCenter::getCurrentAppVersionCode(), 0);
    answer("fizzwick/Zephyrine", "getDeviceId", "()Ljava/lang/String;", BridgeValue::null());
    EXPECT_EQ(GameCenter::getDeviceId(), "default");
}

TEST_F(BridgesTest, AnalyticsPassesItsArguments) {
    Calls users, events;
    answer("fizzwick/Analytics", "setUser", "(Ljava/lang/String;)V", BridgeValue::null(), &users);
    answer("fizzwick/Analytics", "trackEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
           BridgeValue::null(), &events);
    Analytics::getInstance()->setUser("10203");
    Analytics::getInstance()->trackEvent("Rate Us In Menu", "clicked_welcome", "level_4", 1);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0][0].asString(), "10203");
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].size(), 4u);
    EXPECT_EQ(events[0][0].asString(), "Rate Us In Menu");
    EXPECT_EQ(events[0][1].asString(), "clicked_welcome");
    EXPECT_EQ(events[0][2].asString(), "level_4");
    EXPECT_EQ(events[0][3].asInt(), 1);
}

TEST_F(BridgesTest, NamedEventWithoutPlatformMethodDoesNothingAtAll) {
    FireBase::getInstance()->send_empty_event("First_Open");
    // Without the platform method the event must leave the played time alone, so neither key
    // appears in the store.
    EXPECT_FALSE(store()->hasKey("current_session_timestamp"));
    EXPECT_FALSE(store()->hasKey("total_played_time"));
}

TEST_F(BridgesTest, NamedEventCarriesPlayedTimeAndMaxLevel) {
    Calls sent;
    answer("fizzwick/FireBaseAnalytics", "firebaseEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
           BridgeValue::null(), &sent);
    engine::Clock::setFixed(1700000000);
    shared()->SaveCurrentTimestamp();
    // Level 11 is sent as 12, one more than the recorded value, and the 40 seconds since the saved
    // timestamp become total_time.
    shared()->SetUserGreatestLevel(11);
    engine::Clock::advance(40);

    FireBase::getInstance()->send_empty_event("First_Open");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), "First_Open");
    EXPECT_EQ(sent[0][1].asString(), "{\n\t\"total_time\":\t40,\n\t\"i_max_level\":\t12\n}");
    // Sending also moved the stored session timestamp forward to the clock's present value,
    // 1700000000 + 40.
    EXPECT_EQ(store()->getIntegerForKey("current_session_timestamp"), 1700000040);

    // the parameters of a named event come first; the level as the level record caps it
    shared()->SetUserGreatestLevel(700);
    engine::Dictionary* params = engine::Dictionary::create();
    params->setObject(engine::String::create("shop"), "source");
    FireBase::getInstance()->FirebaseEvent("coins", params);
    ASSERT_EQ(sent.size(), 2u);
    // Parsing keeps the member order, so allKeys can show that source precedes the two added
    // members.
    engine::Dictionary* parsed = JsonConverter::sharedConverter()->dictionaryFrom(sent[1][1].asString().c_str());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->allKeys(), (std::vector<std::string>{"source", "total_time", "i_max_level"}));
    // An uncapped 700 would come out as 701 by the same step that turned 11 into 12.
    EXPECT_EQ(dynamic_cast<JsonNumber*>(parsed->objectForKey("i_max_level"))->getIntValue(), 601);
}

}  // namespace
