/*
 * Checks the registry that finds a C++ callable by class name, method name and JNI-style
 * signature, and the BridgeValue type that carries arguments and results through it. The tests
 * register lambdas on the shared instance and reach them with callStatic, whose empty result means
 * that no method matched. The fixture empties the registry after each test.
 */
#include <gtest/gtest.h>

#include "engine/bridge/PlatformBridge.h"

namespace {

using engine::BridgeValue;
using engine::PlatformBridge;

class PlatformBridgeTest : public ::testing::Test {
protected:
    // The instance outlives a test, so leftover methods would still be found by the next one,
    // among them a lambda that holds a reference to a finished test's local.
    void TearDown() override { PlatformBridge::getInstance()->unregisterAll(); }
};

TEST_F(PlatformBridgeTest, AMethodIsFoundOnlyByItsClassNameAndSignature) {
    PlatformBridge* bridge = PlatformBridge::getInstance();
    bridge->registerMethod("app/Main", "getCode", "()I",
                           [](const std::vector<BridgeValue>&) { return BridgeValue::integer(7); });
    ASSERT_TRUE(bridge->callStatic("app/Main", "getCode", "()I").has_value());
    EXPECT_EQ(bridge->callStatic("app/Main", "getCode", "()I")->asInt(), 7);
    EXPECT_FALSE(bridge->callStatic("app/Main", "getCode", "()J").has_value());
    EXPECT_FALSE(bridge->callStatic("app/Other", "getCode", "()I").has_value());
    EXPECT_FALSE(bridge->callStatic("app/Main", "getName", "()I").has_value());
    bridge->unregisterMethod("app/Main", "getCode", "()I");
    EXPECT_FALSE(bridge->hasMethod("app/Main", "getCode", "()I"));
}

TEST_F(PlatformBridgeTest, ArgumentsReachTheMethodAndObjectsCarryFields) {
    std::vector<BridgeValue> seen;
    PlatformBridge::getInstance()->registerMethod(
        "app/Ads", "ad", "(Z)Ljava/lang/Object;", [&](const std::vector<BridgeValue>& args) {
            seen = args;
            // The explicit length 2 matters: built from the literal alone, the string would stop
            // at the leading zero byte and be empty.
            return BridgeValue::object(
                {{"link", BridgeValue::string("x://y")}, {"bytes", BridgeValue::bytes(std::string("\0\1", 2))}});
        });
    auto answer = PlatformBridge::getInstance()->callStatic("app/Ads", "ad", "(Z)Ljava/lang/Object;",
                                                            {BridgeValue::boolean(true)});
    ASSERT_TRUE(answer.has_value());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].asBool());
    EXPECT_EQ(answer->field("link").asString(), "x://y");
    EXPECT_EQ(answer->field("bytes").asString().size(), 2u);
    EXPECT_TRUE(answer->field("missing").isNull());
    EXPECT_EQ(answer->field("missing").asString("none"), "none");
}

TEST_F(PlatformBridgeTest, ValuesOfAnotherKindGiveTheFallback) {
    // Text is not parsed, so "12" gives the fallback -1, while an integer does widen to a double.
    EXPECT_EQ(BridgeValue::string("12").asInt(-1), -1);
    EXPECT_EQ(BridgeValue::null().asDouble(1.5), 1.5);
    EXPECT_EQ(BridgeValue::integer(3).asDouble(), 3.0);
    EXPECT_FALSE(BridgeValue::real(1.0).hasField("x"));
}

}  // namespace
