#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace testing_support {

// Fresh platform state for each test: a 720x1280 view, an empty director,
// empty caches, a fixed clock, an empty in-memory key-value store, no audio
// or browser requests; the HTTP client is shut down after each test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // runs n frames of dt seconds each
    void runFrames(int n, float dt = 1.0f / 60.0f);
    // Runs frames until done() holds; false once a minute of real time has
    // passed (a bound that a loaded machine never reaches: the HTTP client's
    // own timeouts end every request well before).
    bool runFramesUntil(const std::function<bool()>& done);
    // runs frames until every request sent so far has been answered and its
    // callback has run; false as runFramesUntil
    bool runFramesUntilAnswered();
    // a temporary folder of this test, removed at the end
    const std::string& tempDir();

private:
    std::string tempDir_;
};

}  // namespace testing_support
