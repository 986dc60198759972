#pragma once

#include <atomic>
#include <mutex>
#include <ostream>
#include <string>

#include "engine/base/Log.h"

namespace host {

// The run told as a story on one stream (standard output): a line per scene
// change, per picture written and per game event (the engine log's info lines
// under the tag "event"), each with the simulated time, then the end line.
// The other log lines go to a second stream (standard error) from the
// minimum level up. Quiet keeps only the end line and errors.
//
// While it exists it takes the engine log's lines; its destructor gives them
// back to standard error.
class StoryLog {
public:
    static constexpr const char* kEventTag = "event";

    StoryLog(std::ostream& story, std::ostream& errors, engine::LogLevel minimum, bool quiet);
    ~StoryLog();
    StoryLog(const StoryLog&) = delete;
    StoryLog& operator=(const StoryLog&) = delete;

    // the simulated time of the lines that follow
    void setTime(double seconds) { seconds_.store(seconds); }
    void sceneChanged(const std::string& name);
    void pictureWritten(const std::string& fileName);
    // another line of the story ("app: to the background")
    void note(const char* kind, const std::string& text);
    void end(const std::string& text);
    // a line of the end summary (after the end line), quiet or not
    void summary(const char* kind, const std::string& text);
    // "host: <text>" on the error stream, quiet or not
    void error(const std::string& text);
    // "host: <text>" on the error stream unless quiet
    void warning(const std::string& text);

private:
    void storyLine(const char* kind, const std::string& text);
    void logLine(engine::LogLevel level, const std::string& tag, const std::string& text);

    std::ostream& story_;
    std::ostream& errors_;
    engine::LogLevel minimum_;
    bool quiet_;
    std::atomic<double> seconds_{0.0};
    std::mutex mutex_;  // log lines may come from other threads
};

}  // namespace host
