/*
 * Checks a JSON parser that hands out cJSON nodes but accepts less than cJSON does. A successful
 * parse makes the tree available through root(), and lineOf() tells on which line of the text a
 * node began. A failed parse returns false, leaves root() null and describes the fault, with its
 * place, in the error string. The tests work through tables of accepted and refused texts, then
 * check line numbers and what happens when a document is used again.
 */
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <string>
#include <vector>

#include "engine/json/JsonDocument.h"

namespace {

using engine::JsonDocument;

TEST(JsonDocumentTest, AcceptsOneDocumentWithWhiteSpaceAround) {
    // Includes a byte order mark, a bare number as the whole document, and nesting of exactly
    // kMaxDepth; the table of refusals has the same nesting one level deeper, so the two pin the
    // limit from both sides.
    const std::vector<std::string> texts = {
        "{}",
        " \t\r\n[1, -0, 0.5, -2.5e-3, 1E+2, true, false, null] \n",
        "\xEF\xBB\xBF{\"bom\": 1}",
        R"({"a": {"b": [{}, []]}, "s": "\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00"})",
        "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
        "12",
        std::string(JsonDocument::kMaxDepth, '[') + std::string(JsonDocument::kMaxDepth, ']'),
    };
    for (const std::string& text : texts) {
        JsonDocument document;
        std::string error;
        EXPECT_TRUE(document.parse(text, &error)) << text.substr(0, 60) << ": " << error;
        EXPECT_NE(document.root(), nullptr);
    }
    JsonDocument escaped;
    ASSERT_TRUE(escaped.parse(R"(["\u00e9\ud83d\ude00"])"));
    EXPECT_STREQ(cJSON_GetArrayItem(escaped.root(), 0)->valuestring, "\xC3\xA9\xF0\x9F\x98\x80");
}

// What cJSON alone would take, or cut short, and where the fault is reported.
TEST(JsonDocumentTest, RefusesAnythingButExactlyOneDocument) {
    struct Case {
        const char* name;
        std::string text;
        // Matched as a part of the message, so a row may give the full position or only the
        // wording.
        const char* where;
    };
    // Lines and columns count from 1. A truncated text is reported one past its end: 11 characters
    // give column 12. Texts holding a NUL are built with an explicit length, since a plain literal
    // would be cut at that byte. The UTF-8 rows hold a lead byte without its continuation, a slash
    // stretched to two bytes, and the surrogate U+D800 written as three bytes.
    const std::vector<Case> cases = {
        {"trailing bytes", "{\"a\":1}}}garbage", "line 1, column 8: text after the value"},
        {"a second document", "{\"a\":1}\n{\"a\":2}", "line 2, column 1: text after the value"},
        {"a NUL between tokens", std::string("{\"a\":\0 1}", 9), "line 1, column 6: a NUL byte"},
        {"a NUL after the value", std::string("{}\0", 3), "line 1, column 3: a NUL byte after the value"},
        {"truncated", "{\"a\": [1, 2", "line 1, column 12: expected ',' or ']'"},
        {"empty", "", "line 1, column 1: a value is missing"},
        {"only white space", " \n ", "line 2, column 2: a value is missing"},
        {"a leading zero", "[01]", "line 1, column 3: a number with a leading zero"},
        {"a plus sign", "[+1]", "not a JSON value"},
        {"no integer part", "[.5]", "not a JSON value"},
        {"no fraction digits", "[1.]", "a digit is missing"},
        {"no exponent digits", "[1e]", "a digit is missing"},
        {"out of range", "{\"n\": 1e999}", "line 1, column 7: a number out of range"},
        {"too many digits", "[" + std::string(70, '1') + "]", "a number with too many digits"},
        {"a raw control character", "[\"a\x01\"]", "a control character in a string"},
        {"a raw line break", "[\"a\nb\"]", "a control character in a string"},
        {"a NUL in a string", std::string("[\"a\0\"]", 6), "a NUL byte in a string"},
        {"an escaped NUL", R"(["a\u0000b"])", "\\u0000 in a string"},
        {"a short \\u escape", R"(["\u12"])", "four hex digits"},
        {"a lone low surrogate", R"(["\udc00"])", "an unpaired surrogate escape"},
        {"a lone high surrogate", R"(["\ud800x"])", "an unpaired surrogate escape"},
        {"an unknown escape", R"(["\q"])", "an invalid escape"},
        {"invalid UTF-8", "[\"\xC3\x28\"]", "invalid UTF-8"},
        {"an overlong encoding", "[\"\xC0\xAF\"]", "invalid UTF-8"},
        {"an encoded surrogate", "[\"\xED\xA0\x80\"]", "invalid UTF-8"},
        {"a bad literal", "[tru]", "invalid literal"},
        {"a trailing comma", "[1,]", "not a JSON value"},
        {"a single quote", "{'a': 1}", "expected a member name"},
        {"too deep", std::string(JsonDocument::kMaxDepth + 1, '[') + std::string(JsonDocument::kMaxDepth + 1, ']'),
         "nested too deep"},
    };
    for (const Case& c : cases) {
        JsonDocument document;
        std::string error;
        EXPECT_FALSE(document.parse(c.text, &error)) << c.name;
        EXPECT_EQ(document.root(), nullptr) << c.name;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.name << ": " << error;
    }
}

TEST(JsonDocumentTest, ReportsTheLineOfEveryValue) {
    const std::string text =
        "{\n"
        "  \"a\": 1,\n"
        "  \"list\": [\n"
        "    true,\n"
        "    {\"deep\": \"x\"}\n"
        "  ],\n"
        "  \"a\": null\n"
        "}\n";
    JsonDocument document;
    ASSERT_TRUE(document.parse(text));
    const cJSON* root = document.root();
    EXPECT_EQ(document.lineOf(root), 1);
    // Walks the child and next links because the name "a" occurs twice; a lookup by name would
    // find only the first, while the tree keeps both.
    const cJSON* first = root->child;
    const cJSON* list = first->next;
    const cJSON* repeated = list->next;
    EXPECT_EQ(document.lineOf(first), 2);
    EXPECT_EQ(document.lineOf(list), 3);
    EXPECT_EQ(document.lineOf(cJSON_GetArrayItem(list, 0)), 4);
    EXPECT_EQ(document.lineOf(cJSON_GetObjectItem(cJSON_GetArrayItem(list, 1), "deep")), 5);
    EXPECT_EQ(document.lineOf(repeated), 7);

    JsonDocument other;
    ASSERT_TRUE(other.parse("[1]"));
    // A node of another document gives 0, which cannot be mistaken for a real line because those
    // start at 1.
    EXPECT_EQ(document.lineOf(other.root()), 0);
    // a document parsed again forgets the old tree
    ASSERT_FALSE(document.parse("{"));
    // The failed parse also discards the earlier tree, so the node pointers taken above must not
    // be read from here on.
    EXPECT_EQ(document.root(), nullptr);
}

}  // namespace
