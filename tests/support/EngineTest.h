#pragma once

#include <gtest/gtest.h>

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
    // a temporary folder of this test, removed at the end
    const std::string& tempDir();

private:
    std::string tempDir_;
};

}  // namespace testing_support
