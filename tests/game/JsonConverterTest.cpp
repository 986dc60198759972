/*
 * Checks the conversion between engine containers and JSON text in both directions, plus the calls
 * that fill a given container from a cJSON tree. Printing goes through a helper that turns the
 * converter's allocated text into a string, so the exact layout can be compared. Parsing is
 * checked by the types, values and key order of the resulting objects. Numbers pass through
 * JsonNumber in both directions, not through the engine's own number classes.
 */
#include <cjson/cJSON.h>

#include <cstdlib>
#include <string>

#include "app/state/JsonConverter.h"
#include "app/state/JsonNull.h"
#include "app/state/JsonNumber.h"
#include "support/EngineTest.h"

namespace {

class JsonConverterTest : public testing_support::EngineTest {
protected:
    JsonConverter* converter() { return JsonConverter::sharedConverter(); }

    // The caller owns the buffer from strFrom, so it is copied and then released with free; a null
    // result becomes a marker text that can be compared like any other.
    std::string print(engine::Dictionary* dictionary) {
        char* text = converter()->strFrom(dictionary);
        if (text == nullptr) return "<null>";
        std::string result(text);
        std::free(text);
        return result;
    }
};

TEST_F(JsonConverterTest, PrintsTheIndentedLayout) {
    engine::Dictionary* count = engine::Dictionary::create();
    count->setObject(JsonNumber::create(3), "count");
    const std::string text = print(count);
    EXPECT_EQ(text, "{\n\t\"count\":\t3\n}");
    // One byte each for the two braces, two newlines, two tabs, colon and digit, plus seven for
    // the quoted key: 8 + 7 = 15.
    EXPECT_EQ(text.size(), 15u);

    EXPECT_EQ(print(engine::Dictionary::create()), "{\n}");
    EXPECT_EQ(print(nullptr), "<null>");
}

TEST_F(JsonConverterTest, PrintsEverySupportedValueAndLeavesOutTheRest) {
    engine::Dictionary* d = engine::Dictionary::create();
    d->setObject(engine::String::create("hi"), "s");
    // This entry and platform_float below have no printed form and are left out without failing
    // the whole dictionary.
    d->setObject(engine::Integer::create(5), "platform_int");
    d->setObject(JsonNumber::create(7), "n");
    d->setObject(engine::Float::create(1.5f), "platform_float");
    d->setObject(engine::Bool::create(true), "b");
    d->setObject(JsonNull::create(), "z");
    EXPECT_EQ(print(d), "{\n\t\"s\":\t\"hi\",\n\t\"n\":\t7,\n\t\"b\":\ttrue,\n\t\"z\":\tnull\n}");
}

TEST_F(JsonConverterTest, NestedValuesKeepTheirOrderBothWays) {
    engine::Dictionary* inner = engine::Dictionary::create();
    inner->setObject(JsonNumber::create(2), "b");
    inner->setObject(JsonNumber::create(1), "a");
    engine::Array* list = engine::Array::create();
    list->addObject(engine::String::create("x"));
    list->addObject(JsonNumber::create(-4));
    list->addObject(inner);
    engine::Dictionary* outer = engine::Dictionary::create();
    outer->setObject(list, "list");
    outer->setObject(engine::Bool::create(false), "flag");

    const std::string text = print(outer);
    // The array stays on one line, but both it and the inner object add a level, so inner members
    // are indented by three tabs.
    EXPECT_EQ(text, "{\n\t\"list\":\t[\"x\", -4, {\n\t\t\t\"b\":\t2,\n\t\t\t\"a\":\t1\n\t\t}],\n\t\"flag\":\tfalse\n}");

    engine::Dictionary* back = converter()->dictionaryFrom(text.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->allKeys(), (std::vector<std::string>{"list", "flag"}));
    auto* parsedList = dynamic_cast<engine::Array*>(back->objectForKey("list"));
    ASSERT_NE(parsedList, nullptr);
    ASSERT_EQ(parsedList->count(), 3u);
    EXPECT_EQ(dynamic_cast<engine::String*>(parsedList->objectAtIndex(0))->getString(), "x");
    EXPECT_EQ(dynamic_cast<JsonNumber*>(parsedList->objectAtIndex(1))->getIntValue(), -4);
    auto* parsedInner = dynamic_cast<engine::Dictionary*>(parsedList->objectAtIndex(2));
    ASSERT_NE(parsedInner, nullptr);
    EXPECT_EQ(parsedInner->allKeys(), (std::vector<std::string>{"b", "a"}));
    auto* flag = dynamic_cast<engine::Bool*>(back->objectForKey("flag"));
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->getValue());
    EXPECT_EQ(print(back), text);
}

TEST_F(JsonConverterTest, ParsesOnlyOneWholeObject) {
    // Each text is not an object, is incomplete or malformed, or has something other than white
    // space after the object; 01 is not a valid JSON number.
    for (const char* text : {"[1, 2]", "42", "", "  ", "{\"a\":", "nonsense", "\"text\"", "null",
                             "  {\"a\": null} trailing {junk", "{\"a\":1}}}", "{} {}", "{\"a\":01}"}) {
        EXPECT_EQ(converter()->dictionaryFrom(text), nullptr) << text;
    }
    EXPECT_EQ(converter()->dictionaryFrom(nullptr), nullptr);
    // over a given length, a NUL is not white space, nor the end
    for (const std::string& text : {std::string("{\"a\":\0 1}", 9), std::string("{\"a\":1}\0{", 10)}) {
        // The length passed covers the NUL bytes; a plain C string would end at the first one, and
        // the second text would then be a valid object.
        EXPECT_EQ(converter()->dictionaryFrom(text.data(), text.size()), nullptr);
    }

    // White space on both sides is accepted, and a null member is stored as a JsonNull object, so
    // the key is not lost.
    engine::Dictionary* d = converter()->dictionaryFrom(" \r\n\t{\"a\": null} \n");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(dynamic_cast<JsonNull*>(d->objectForKey("a")), nullptr);
}

TEST_F(JsonConverterTest, ParsedNumbersTruncateTowardZeroAndClamp) {
    struct Case {
        const char* text;
        int intValue;
        double doubleValue;
    };
    // The int value is cut toward zero and held within the 32-bit range, while the double keeps
    // the parsed number: 1e12 gives 2147483647 and 1e12.
    for (const Case& c :
         {Case{"2.9", 2, 2.9}, Case{"-2.9", -2, -2.9}, Case{"1e12", 2147483647, 1e12},
          Case{"-1e12", -2147483647 - 1, -1e12}, Case{"2147483647", 2147483647, 2147483647.0}, Case{"0.5", 0, 0.5}}) {
        const std::string json = std::string("{\"v\":") + c.text + "}";
        engine::Dictionary* d = converter()->dictionaryFrom(json.c_str());
        ASSERT_NE(d, nullptr) << c.text;
        auto* n = dynamic_cast<JsonNumber*>(d->objectForKey("v"));
        ASSERT_NE(n, nullptr) << c.text;
        EXPECT_EQ(n->getIntValue(), c.intValue) << c.text;
        EXPECT_DOUBLE_EQ(n->getDoubleValue(), c.doubleValue) << c.text;
    }
    JsonNumber* made = JsonNumber::create(-12);
    EXPECT_EQ(made->getIntValue(), -12);
    EXPECT_DOUBLE_EQ(made->getDoubleValue(), -12.0);
}

TEST_F(JsonConverterTest, RepeatedMemberKeepsTheLaterValue) {
    engine::Dictionary* d = converter()->dictionaryFrom("{\"count\": 1, \"other\": 0, \"count\": 5}");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->count(), 2u);
    EXPECT_EQ(dynamic_cast<JsonNumber*>(d->objectForKey("count"))->getIntValue(), 5);
}

TEST_F(JsonConverterTest, ConvertingIntoATargetReplacesItsContent) {
    cJSON* json = cJSON_Parse("{\"k\": [true]}");
    ASSERT_NE(json, nullptr);
    engine::Dictionary* target = engine::Dictionary::create();
    target->setObject(engine::String::create("old"), "old");
    converter()->convertJsonToDictionary(json, target);
    EXPECT_EQ(target->allKeys(), std::vector<std::string>{"k"});

    engine::Array* array = engine::Array::create();
    array->addObject(engine::String::create("old"));
    // The item is a part of json, not a copy, so json must not be deleted until this call is done.
    converter()->convertJsonToArray(cJSON_GetObjectItem(json, "k"), array);
    ASSERT_EQ(array->count(), 1u);
    EXPECT_NE(dynamic_cast<engine::Bool*>(array->objectAtIndex(0)), nullptr);
    cJSON_Delete(json);

    EXPECT_EQ(converter()->getObjJson(engine::Integer::create(1)), nullptr);
}

TEST_F(JsonConverterTest, AContainerThatHoldsItselfDoesNotRecurseForever) {
    engine::Dictionary* d = engine::Dictionary::create();
    d->setObject(JsonNumber::create(1), "n");
    d->setObject(d, "self");
    const std::string text = print(d);
    // A result of 0 from rfind with position 0 means the text has this prefix. Only the start is
    // compared, as the rest depends on where the converter stops descending.
    EXPECT_EQ(text.rfind("{\n\t\"n\":\t1,", 0), 0u);
    d->removeObjectForKey("self");  // break the cycle
}

}  // namespace
