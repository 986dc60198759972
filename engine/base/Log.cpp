/*
 * Formats a message into a stack buffer and hands it to the installed sink, or to stderr when
 * there is none. One mutex guards both the sink and the minimum level. They live in function-local
 * statics, so they exist even when another file's static initialiser logs.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& sinkSlot() {
    static LogSink sink;
    return sink;
}
LogLevel& minimumLevel() {
    static LogLevel level = LogLevel::Debug;
    return level;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warn: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

void logWrite(LogLevel level, const char* tag, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Cuts the text to 2047 characters and a terminating null.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    std::lock_guard<std::mutex> lock(logMutex());
    if (level < minimumLevel()) return;
    const char* safeTag = tag != nullptr ? tag : "";
    if (sinkSlot()) {
        // Runs with the mutex held, so messages reach the sink one at a time. The sink must not
        // log or call the setters below, as std::mutex is not recursive.
        sinkSlot()(level, safeTag, buffer);
        return;
    }
    std::fprintf(stderr, "%s/%s: %s\n", logLevelName(level), safeTag, buffer);
}

// An empty sink brings back the output to stderr.
void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    sinkSlot() = std::move(sink);
}

void setMinimumLogLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(logMutex());
    minimumLevel() = level;
}

}  // namespace engine
