#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/UserDefault.h"
#include "host/HostRunner.h"
#include "support/EngineTest.h"

namespace {

class HostDataFolderTest : public testing_support::EngineTest {};

// A second host on a data folder that another process uses refuses to start.
TEST_F(HostDataFolderTest, AFolderInUseByAnotherProcessIsRefused) {
    const std::string folder = tempDir() + "/data";
    engine::UserDefault::destroyInstance();  // no open store across fork
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(done[1]);
        engine::UserDefault::setStorePath(folder + "/store.sqlite");
        const char byte = engine::UserDefault::getInstance()->isInMemory() ? 'n' : 'y';
        (void)!::write(ready[1], &byte, 1);
        char end = 0;
        (void)!::read(done[0], &end, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');

    host::HostOptions options;
    options.dataDir = folder;
    options.durationSeconds = 1;
    testing::internal::CaptureStderr();
    const int status = host::runHost(options);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(message.find("host: the data folder " + folder + " is in use by another process"), std::string::npos)
        << message;

    (void)!::write(done[1], "x", 1);
    ::close(done[1]);
    ::close(ready[0]);
    int childStatus = 0;
    ASSERT_EQ(::waitpid(child, &childStatus, 0), child);
    // once the folder is free the host runs
    options.durationSeconds = 0.5;
    EXPECT_EQ(host::runHost(options), 0);
}

}  // namespace
