#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "host/HostRunner.h"
#include "host/InputScript.h"
#include "support/EngineTest.h"

namespace {

using host::ScriptEvent;

TEST(InputScript, ParsesEveryCommandAndSortsByTime) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("# comment\n"
                                       "2.5 up 1 10 20\n"
                                       "0.5 down 1 10 20   # finger\n"
                                       "\n"
                                       "1 move 1 11 21\n"
                                       "3 back\n"
                                       "3 key 4\n"
                                       "4 background\n"
                                       "5 foreground\n"
                                       "6 cancel 2 0 0\n"
                                       "7 quit\n",
                                       events, error))
        << error;
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::TouchDown);
    EXPECT_EQ(events[1].kind, ScriptEvent::Kind::TouchMove);
    EXPECT_FLOAT_EQ(events[1].location.y, 21);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::TouchUp);
    EXPECT_EQ(events[3].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(events[3].id, engine::KeyCode::Back);
    EXPECT_EQ(events[4].id, 4);
    EXPECT_EQ(events[8].kind, ScriptEvent::Kind::Quit);
}

TEST(InputScript, RejectsBadLinesWithTheirNumber) {
    const char* bad[] = {"x down 1 2 3", "1 jump", "1 down 1 2", "1 back now", "-1 quit", "1"};
    for (const char* line : bad) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(host::parseInputScript(std::string("0 quit\n") + line, events, error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

class HostRunnerTest : public testing_support::EngineTest {};

TEST_F(HostRunnerTest, QuitInTheScriptEndsTheRunEarly) {
    const std::string script = tempDir() + "/script.txt";
    std::ofstream(script) << "0.5 quit\n";
    host::HostOptions options;
    options.scriptFile = script;
    options.dataDir = tempDir();
    options.durationSeconds = 100;
    EXPECT_EQ(host::runHost(options), 0);
}

TEST_F(HostRunnerTest, MissingOrInvalidScriptIsAUsageError) {
    host::HostOptions options;
    options.scriptFile = tempDir() + "/none.txt";
    EXPECT_EQ(host::runHost(options), 2);
    std::ofstream(tempDir() + "/bad.txt") << "1 fly\n";
    options.scriptFile = tempDir() + "/bad.txt";
    EXPECT_EQ(host::runHost(options), 2);
}

}  // namespace
