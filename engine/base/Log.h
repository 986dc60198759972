#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

// Formatted log with levels and tags. Lines go to standard error by default;
// a sink can take them instead (tests capture lines with it).
void logWrite(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& line)>;
void setLogSink(LogSink sink);  // an empty sink restores standard error
void setMinimumLogLevel(LogLevel level);
// the level's letter in log lines: "D", "I", "W" or "E"
const char* logLevelName(LogLevel level);

}  // namespace engine

#define ENGINE_LOGD(tag, ...) ::engine::logWrite(::engine::LogLevel::Debug, tag, __VA_ARGS__)
#define ENGINE_LOGI(tag, ...) ::engine::logWrite(::engine::LogLevel::Info, tag, __VA_ARGS__)
#define ENGINE_LOGW(tag, ...) ::engine::logWrite(::engine::LogLevel::Warn, tag, __VA_ARGS__)
#define ENGINE_LOGE(tag, ...) ::engine::logWrite(::engine::LogLevel::Error, tag, __VA_ARGS__)
