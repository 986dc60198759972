/*
 * Drives a StoryLog through its own calls and the engine's log macros, then compares what reached
 * two string streams: the story stream with its timed lines and the error stream. In both tests
 * the log lives in an inner block that ends before the streams are read.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/base/Log.h"
#include "host/StoryLog.h"

namespace {

TEST(StoryLog, GameEventsAndSceneChangesAreStoryLinesWithTheSimulatedTime) {
    std::ostringstream story;
    std::ostringstream errors;
    {
        host::StoryLog log(story, errors, engine::LogLevel::Info, false);
        log.setTime(1.5);
        log.sceneChanged("WelcomeScreen");
        log.setTime(12.25);
        ENGINE_LOGI("event", "popup opened: %s", "exit_game");
        ENGINE_LOGI("store", "flushed");
        // Below the Info level given to the log, so it reaches neither stream.
        ENGINE_LOGD("store", "details");
        ENGINE_LOGW("event", "a warning under the tag stays a log line");
        log.end("time is up");
    }
    EXPECT_EQ(story.str(),
              "     1.50 s  scene: WelcomeScreen\n"
              "    12.25 s  event: popup opened: exit_game\n"
              "    12.25 s  end: time is up\n");
    EXPECT_EQ(errors.str(),
              "I/store: flushed\n"
              "W/event: a warning under the tag stays a log line\n");
}

TEST(StoryLog, QuietKeepsOnlyErrorsAndTheEndLine) {
    std::ostringstream story;
    std::ostringstream errors;
    {
        // Quiet outranks the Debug level: the store and host warnings are dropped as well. setTime
        // is not called, so the end line shows 0.00.
        host::StoryLog log(story, errors, engine::LogLevel::Debug, true);
        log.sceneChanged("WelcomeScreen");
        log.pictureWritten("0001-Scene.png");
        ENGINE_LOGI("event", "popup opened: %s", "exit_game");
        ENGINE_LOGW("store", "slow");
        ENGINE_LOGE("store", "broken");
        log.warning("no picture at 40.00 s");
        log.error("tap failed");
        log.end("time is up");
    }
    EXPECT_EQ(story.str(), "     0.00 s  end: time is up\n");
    EXPECT_EQ(errors.str(), "E/store: broken\nhost: tap failed\n");
}

}  // namespace
