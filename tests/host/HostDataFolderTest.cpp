#include <gtest/gtest.h>

#include "engine/storage/UserDefault.h"
#include "host/HostRunner.h"
#include "support/EngineTest.h"
#include "support/ForkedChild.h"

namespace {

class HostDataFolderTest : public testing_support::EngineTest {};

// A second host on a data folder that another process uses refuses to start.
TEST_F(HostDataFolderTest, AFolderInUseByAnotherProcessIsRefused) {
    const std::string folder = tempDir() + "/data";
    engine::UserDefault::destroyInstance();  // no open store across fork
    {
        testing_support::ForkedChild other(
            [&] {
                engine::UserDefault::setStorePath(folder + "/store.sqlite");
                return !engine::UserDefault::getInstance()->isInMemory();
            },
            [] { return true; });
        ASSERT_TRUE(other.firstDone());

        host::HostOptions options;
        options.dataDir = folder;
        options.durationSeconds = 1;
        testing::internal::CaptureStderr();
        const int status = host::runHost(options);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(status, 0);
        EXPECT_NE(message.find("host: the data folder " + folder + " is in use by another process"), std::string::npos)
            << message;
        EXPECT_TRUE(other.finish());
    }
    // once the folder is free the host runs
    host::HostOptions options;
    options.dataDir = folder;
    options.durationSeconds = 0.5;
    EXPECT_EQ(host::runHost(options), 0);
}

}  // namespace
