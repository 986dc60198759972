/*
 * Feeds short scripts to host::parseInputScript and checks the three things it hands back: the
 * bool result, the event list and the error text. Good scripts must give events ordered by time,
 * each with the line it came from. Bad ones must fail with the number of the offending line and
 * leave the caller's list as it was. Each test starts with its own list and error string, so the
 * tests can run in any order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "host/InputScript.h"

namespace {

using host::ScriptEvent;

TEST(InputScript, ParsesEveryCommandAndSortsByTime) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(
        host::parseInputScript("# comment\n"
                               "2.5 up 1 10 20\n"
                               "0.5 down 1 10 20   # finger\n"
                               "\n"
                               "1 move 1 11 21\n"
                               "3 back\n"
                               "3 key 4\n"
                               "4 background\n"
                               "5 foreground\n"
                               "6 cancel 2 0 0\n"
                               "6.5   tap  play button  # the name runs to the comment\n"
                               "6.7 picture exit-popup_1\n"
                               "6.8 tap-if-shown collect_btn\n"
                               "7 quit\r\n",
                               events, error))
        << error;
    // Fourteen lines less one comment and one blank leave 12 events. The assert stops the test
    // here, since the indexing below would otherwise read past the end.
    ASSERT_EQ(events.size(), 12u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::TouchDown);
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[1].kind, ScriptEvent::Kind::TouchMove);
    EXPECT_FLOAT_EQ(events[1].location.y, 21);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::TouchUp);
    EXPECT_EQ(events[3].kind, ScriptEvent::Kind::Key);
    // Back and key 4 share time 3, so these two checks also pin that events with equal times keep
    // their script order.
    EXPECT_EQ(events[3].id, engine::KeyCode::Back);
    EXPECT_EQ(events[4].id, 4);
    EXPECT_EQ(events[8].kind, ScriptEvent::Kind::Tap);
    EXPECT_EQ(events[8].name, "play button");
    EXPECT_EQ(events[8].line, 11);
    EXPECT_EQ(events[9].kind, ScriptEvent::Kind::Picture);
    EXPECT_EQ(events[9].name, "exit-popup_1");
    EXPECT_FALSE(events[8].optional);
    EXPECT_EQ(events[10].kind, ScriptEvent::Kind::Tap);
    EXPECT_TRUE(events[10].optional);
    EXPECT_EQ(events[10].name, "collect_btn");
    EXPECT_EQ(events[11].kind, ScriptEvent::Kind::Quit);
}

TEST(InputScript, RejectsBadLinesWithTheirNumberAndKeepsNothing) {
    const std::string bad[] = {
        "x down 1 2 3",
        "1 jump",
        "1 tap-if-shown",
        "1 down 1 2",
        "1 back now",
        "-1 quit",
        "1",
        "1 tap",
        "1 key",
        // numbers out of range
        "nan quit",
        "inf quit",
        "1e400 quit",
        "-0.5 tap play",
        "1 down -1 0 0",
        "1 down 100 0 0",
        "1 down 99999999999 0 0",
        "1 down 1.5 0 0",
        "1 move 1 nan 0",
        "1 up 1 0 inf",
        "1 up 1 0 1e39",
        "1 cancel 1 0x10 0",
        "1 key -1",
        "1 key 1024",
        "1 key 4.0",
        // picture names make file names
        "1 picture",
        "1 picture a b",
        "1 picture ../map",
        "1 picture " + std::string(65, 'x'),
        // a byte-order mark anywhere but at the start of the file
        "\xEF\xBB\xBF"
        "1 quit",
    };
    for (const std::string& line : bad) {
        // The list starts with one placeholder event. The good first line, "0 quit", must not be
        // added or replace the list, so a size still at 1 shows that a failed parse leaves no
        // partial result.
        std::vector<ScriptEvent> events(1);
        std::string error;
        EXPECT_FALSE(host::parseInputScript("0 quit\n" + line, events, error)) << line;
        // rfind with position 0 can only match at the start, so this is a prefix test; the rest of
        // the message is free to change.
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << line << " -> " << error;
        EXPECT_EQ(events.size(), 1u) << line;
    }
}

// as some editors write a UTF-8 file
TEST(InputScript, SkipsAByteOrderMarkAtTheStart) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(
        host::parseInputScript("\xEF\xBB\xBF"
                               "1.6 quit\n",
                               events, error))
        << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_DOUBLE_EQ(events[0].time, 1.6);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Quit);
}

// The accepted side of the limits: touch ids 0 and 99 pass where -1 and 100 are rejected above,
// and key 1023 passes where 1024 fails. Coordinates may be negative or in exponent form, and a
// time may carry a plus sign.
TEST(InputScript, AcceptsTheEdgesOfTheRanges) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(
        host::parseInputScript("0 down 0 -5.5 1e6\n"
                               "+1.25 up 99 0 0\n"
                               "2 key 1023\n",
                               events, error))
        << error;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FLOAT_EQ(events[0].location.x, -5.5f);
    EXPECT_DOUBLE_EQ(events[1].time, 1.25);
    EXPECT_EQ(events[1].id, host::kMaxScriptTouchId);
    EXPECT_EQ(events[2].id, host::kMaxScriptKeyCode);
}

}  // namespace
