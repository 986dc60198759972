#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

// Collects the error lines logged while it lives, instead of standard error.
class ErrorLog {
public:
    ErrorLog() {
        engine::setLogSink([this](engine::LogLevel level, const std::string&, const std::string& line) {
            if (level == engine::LogLevel::Error) lines.push_back(line);
        });
    }
    ~ErrorLog() { engine::setLogSink({}); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;
};

}  // namespace testing_support
