/*
 * Checks how labels measure their text, with bitmap fonts whose glyph metrics come from a small
 * .fnt text and with TrueType fonts whose size is only estimated. The fixture writes the font into
 * the test's temporary directory, and a label or BMFont::load reads it from that path. Further
 * tests feed damaged fonts and expect a null result, one error line per bad number, and an already
 * filled font left unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ImageFixtures.h"
#include "engine/base/Log.h"
#include "engine/labels/BMFont.h"
#include "engine/labels/Label.h"
#include "support/EngineTest.h"
#include "support/ErrorLog.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;

namespace {

// A: advance 11, width 10. B: advance 10 but drawn from 1 to 13. Kerning A,B -2.
const char* kFont =
    "info face=\"Rounded Bold\" size=20 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\r\n"
    "page id=0 file=\"my font.png\"\n"
    "chars count=4\n"
    "char id=65   x=0  y=0  width=10 height=14 xoffset=0 yoffset=2 xadvance=11 page=0 chnl=15\n"
    "char id=66   x=10 y=0  width=12 height=14 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=32   x=0  y=0  width=0  height=0  xoffset=0 yoffset=0 xadvance=5  page=0 chnl=15\n"
    "char id=233  x=30 y=0  width=8  height=16 xoffset=0 yoffset=0 xadvance=9  page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

class LabelTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // Empties the font cache before the base class tears down, so that no font loaded from
        // this test's files is carried over into the next test.
        engine::BMFont::purgeCache();
        EngineTest::TearDown();
    }
    // Writes the file anew on each call and returns its path. The text mixes a CRLF line with LF
    // lines and has blanks inside quoted values, so loading it also tests those.
    std::string font() { return fixtures::writeFile(tempDir() + "/fonts/title.fnt", kFont); }
};

TEST_F(LabelTest, BMFontSizeFollowsGlyphMetrics) {
    struct Case {
        const char* text;
        Size size;
    };
    // Widths add up advances and kerning, but the last glyph counts to its drawn edge if that lies
    // further: B starts at 1 and is 12 wide, so it reaches 13 instead of 10. In "BA" the A ends at
    // 10, inside its advance of 11, giving 10 + 11 = 21. A trailing line break opens another line,
    // hence 3 * 20 = 60, while an empty text has no height at all.
    const std::vector<Case> cases = {
        {"A", {11, 20}},
        {"AA", {22, 20}},
        {"AB", {11 - 2 + 13, 20}},  // kerning, then the last glyph reaches past its advance
        {"BA", {21, 20}},
        {"A A", {27, 20}},
        {"AxA", {22, 20}},       // no glyph for x: skipped
        {"A\nAAA\n", {33, 60}},  // widest line, three lines
        {"\xC3\xA9", {9, 20}},   // UTF-8 code point 233
        {"", {0, 0}},
    };
    const std::string fnt = font();
    for (const Case& c : cases) {
        Label* label = Label::createWithBMFont(fnt, c.text);
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
    }
}

TEST_F(LabelTest, SetStringResizesAndAlignmentAndColourAreKept) {
    Label* label = Label::createWithBMFont(font(), "A", TextHAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), Label::Type::BMFONT);
    EXPECT_EQ(label->getTextAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(label->getLineHeight(), 20.0f);
    label->setString("AAAA");
    EXPECT_EQ(label->getString(), "AAAA");
    // Four advances of 11 on one line of 20.
    EXPECT_EQ(label->getContentSize(), Size(44, 20));
    label->setAlignment(TextHAlignment::RIGHT);
    EXPECT_EQ(label->getTextAlignment(), TextHAlignment::RIGHT);
    label->setColor({10, 20, 30});
    EXPECT_EQ(label->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    const engine::BMFont* parsed = engine::BMFont::load(font());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->getPages().at(0), "my font.png");
    // Counts the space as well, although it has an advance and no picture.
    EXPECT_EQ(parsed->glyphCount(), 4u);
}

TEST_F(LabelTest, MissingOrUnreadableFontGivesNull) {
    EXPECT_EQ(Label::createWithBMFont(tempDir() + "/none.fnt", "A"), nullptr);
    const std::vector<std::string> bad = {
        "", "this is not a font\n",
        "info face=x\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n",  // no common line
        "common lineHeight=20 base=16\n",                                 // no glyph
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        // Gives each bad text its own path, so no result can come from a file loaded earlier.
        const std::string path = fixtures::writeFile(tempDir() + "/bad" + std::to_string(i) + ".fnt", bad[i]);
        EXPECT_EQ(Label::createWithBMFont(path, "A"), nullptr) << i;
    }
    // a label keeps its font when asked to switch to a bad one
    Label* label = Label::createWithBMFont(font(), "AA");
    ASSERT_NE(label, nullptr);
    // The failed switch reports false and the label still measures with its old font: two advances
    // of 11.
    EXPECT_FALSE(label->setBMFontFilePath(tempDir() + "/none.fnt"));
    EXPECT_EQ(label->getContentSize(), Size(22, 20));
}

// Damaged or hostile numbers: an error naming the file and the line, and no
// font at all (a parse into a font already filled leaves it as it was).
TEST_F(LabelTest, FontNumbersOutOfRangeAreErrorsWithTheirLine) {
    const std::string head = "common lineHeight=20 base=16\npage id=0 file=\"a.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=10 height=14 xoffset=0 yoffset=2 xadvance=11 page=0\n";
    struct Case {
        std::string text;
        const char* what;
    };
    // The values fail in different ways: 1e999 overflows a double, while 1e39 and 9e40 fit a
    // double but not a float. The id 4294967361 is 2^32 + 65 and would turn into the letter A if
    // cut to 32 bits. An empty value and nan are refused as well.
    const std::vector<Case> cases = {
        {head + glyph + "page id=1e999 file=\"b.png\"\n", "line 4: page: id=1e999"},
        {head + "char id=66 x=0 y=0 width=1 height=1 page=1e999\n", "line 3: char: page=1e999"},
        {head + glyph + "kerning first=-65 second=66 amount=-2\n", "line 4: kerning: first=-65"},
        {head + glyph + "kerning first=65 second=66 amount=9e40\n", "line 4: kerning: amount=9e40"},
        {head + "char id=4294967361 x=0 y=0 width=1 height=1\n", "line 3: char: id=4294967361"},
        {head + "char id=66 x=-1 y=0 width=1 height=1\n", "line 3: char: x=-1"},
        {head + "char id=66 x=0 y=0 width=1 height=1 xadvance=nan\n", "line 3: char: xadvance=nan"},
        {head + "char id=66 x=0 y=0 width=1 height=1 xoffset=\n", "line 3: char: xoffset="},
        {"common lineHeight=1e39 base=16\n" + glyph, "line 1: common: lineHeight=1e39"},
        {"common lineHeight=0 base=16\n" + glyph, "lineHeight must be above 0"},
    };
    testing_support::ErrorLog log;
    std::vector<std::string>& errors = log.lines;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = fixtures::writeFile(tempDir() + "/range" + std::to_string(i) + ".fnt", cases[i].text);
        // Starts each round with an empty list, so that exactly one error can be demanded from
        // this load; the direct parse further down may log too.
        errors.clear();
        EXPECT_EQ(engine::BMFont::load(path), nullptr) << cases[i].what;
        // Stops the test here unless there is one line, since the checks below index the first.
        ASSERT_EQ(errors.size(), 1u) << cases[i].what;
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(cases[i].what), std::string::npos) << errors[0];

        // Fills a font with good data first, then parses the bad text into it: the 4 glyphs and
        // the line height of 20 must survive, so a failure may not leave a half-updated font.
        engine::BMFont parsed;
        ASSERT_TRUE(parsed.parse(kFont));
        EXPECT_FALSE(parsed.parse(cases[i].text));
        EXPECT_EQ(parsed.glyphCount(), 4u);
        EXPECT_EQ(parsed.getLineHeight(), 20.0f);
    }

    // the glyph for missing characters (id -1) is no error and no glyph
    engine::BMFont withMissing;
    // The negative id is accepted here, while -65 in a kerning line above is an error. Only the
    // glyph for 65 is counted.
    ASSERT_TRUE(withMissing.parse(head + glyph + "char id=-1 x=0 y=0 width=1 height=1\n"));
    EXPECT_EQ(withMissing.glyphCount(), 1u);
}

// The estimate is 0.6 of the font size per character and 1.2 per line, so "abcd" at size 20 is
// about 48 by 24.
TEST_F(LabelTest, TrueTypeSizeIsApproximatedFromFontSize) {
    // the font file is not read
    Label* label = Label::createWithTTF("abcd", "fonts/Missing.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), Label::Type::TTF);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 4 * 20 * 0.6f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 20 * 1.2f);
    // Counts code points, not bytes: the accented letter takes two bytes but adds one character,
    // giving 5 * 12 = 60.
    label->setString("ab\nh\xC3\xA9llo");  // widest line has 5 characters
    EXPECT_FLOAT_EQ(label->getContentSize().width, 5 * 20 * 0.6f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * 20 * 1.2f);
    // A width above 0 replaces the estimate, while height 0 leaves it to the text: two lines of
    // 24.
    label->setDimensions(300, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 300);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * 20 * 1.2f);
}

}  // namespace
