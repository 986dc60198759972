/*
 * Splits the run's output over two streams: story lines with the simulated time on one, log lines
 * and host errors on the other. The engine's log is routed here through a sink, where info lines
 * under the event tag become story lines and the rest pass the level filter.
 */
#include "host/StoryLog.h"

#include <cstdio>

namespace host {

StoryLog::StoryLog(std::ostream& story, std::ostream& errors, engine::LogLevel minimum, bool quiet)
    : story_(story), errors_(errors), minimum_(quiet ? engine::LogLevel::Error : minimum), quiet_(quiet) {
    // every line comes here; the levels are sorted out below
    engine::setMinimumLogLevel(engine::LogLevel::Debug);
    engine::setLogSink(
        [this](engine::LogLevel level, const std::string& tag, const std::string& line) { logLine(level, tag, line); });
}

StoryLog::~StoryLog() {
    // The sink holds a pointer to this object, so it is removed before the members go.
    engine::setLogSink(nullptr);
    engine::setMinimumLogLevel(minimum_);
}

void StoryLog::logLine(engine::LogLevel level, const std::string& tag, const std::string& text) {
    // Tested before the level filter, so events reach the story even when the minimum is above
    // Info.
    if (level == engine::LogLevel::Info && tag == kEventTag) {
        if (!quiet_) storyLine("event", text);
        return;
    }
    if (level < minimum_) return;
    // Taken only here, since storyLine locks the same mutex and it is not recursive.
    std::lock_guard<std::mutex> lock(mutex_);
    errors_ << engine::logLevelName(level) << '/' << tag << ": " << text << std::endl;
}

void StoryLog::storyLine(const char* kind, const std::string& text) {
    char time[32];
    // Right-aligned in nine places: 12.5 gives "    12.50 s".
    std::snprintf(time, sizeof time, "%9.2f s", seconds_.load());
    std::lock_guard<std::mutex> lock(mutex_);
    story_ << time << "  " << kind << ": " << text << std::endl;
}

void StoryLog::sceneChanged(const std::string& name) {
    if (!quiet_) storyLine("scene", name);
}

void StoryLog::note(const char* kind, const std::string& text) {
    if (!quiet_) storyLine(kind, text);
}

void StoryLog::pictureWritten(const std::string& fileName) {
    if (!quiet_) storyLine("picture", fileName);
}

void StoryLog::end(const std::string& text) { storyLine("end", text); }

void StoryLog::summary(const char* kind, const std::string& text) { storyLine(kind, text); }

void StoryLog::error(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    errors_ << "host: " << text << std::endl;
}

void StoryLog::warning(const std::string& text) {
    if (!quiet_) error(text);
}

}  // namespace host
