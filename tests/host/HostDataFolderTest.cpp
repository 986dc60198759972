#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Clock.h"
#include "engine/storage/UserDefault.h"
#include "host/HostRunner.h"
#include "support/EngineTest.h"
#include "support/ForkedChild.h"

namespace {

class HostDataFolderTest : public testing_support::EngineTest {
protected:
    // a run to the map that collects the day's bonus, telling the story
    host::HostOptions toTheMap() {
        host::HostOptions options;
        options.dataDir = tempDir() + "/data";
        options.resourceDir = BUBBLE_PLACEHOLDER_DIR;
        options.scriptFile = tempDir() + "/script.txt";
        std::ofstream(options.scriptFile) << "3.60 tap play_button\n4.60 tap collect_btn\n5.00 quit\n";
        options.durationSeconds = 10;
        options.quiet = true;
        return options;
    }
    int run(const host::HostOptions& options, std::string& story, std::string& errors) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = host::runHost(options);
        story = testing::internal::GetCapturedStdout();
        errors = testing::internal::GetCapturedStderr();
        return code;
    }
};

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

// The second launch a day later while a backup tool keeps a read open on the
// store for longer than the store waits: the run's data never reaches the
// file, and the host says so and fails.
TEST_F(HostDataFolderTest, AStoreLockedThroughTheRunFailsItAndTellsWhatWasNotWritten) {
    const host::HostOptions options = toTheMap();
    std::string story;
    std::string errors;
    ASSERT_EQ(run(options, story, errors), 0) << errors;
    ASSERT_NE(story.find("stored: coins = 40 (new)\n"), std::string::npos) << story;

    engine::UserDefault::destroyInstance();  // the store holds its file while open
    engine::Clock::advance(24 * 60 * 60);
    const std::string file = options.dataDir + "/store.sqlite";
    sqlite3* backup = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &backup, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(backup, "BEGIN; SELECT count(*) FROM kv", nullptr, nullptr, nullptr), SQLITE_OK);
    const int code = run(options, story, errors);
    sqlite3_exec(backup, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(backup);

    EXPECT_EQ(code, host::kStoreNotWrittenExitCode);
    EXPECT_NE(story.find("stored: coins = 50 (was 40), not written to the disk\n"), std::string::npos) << story;
    EXPECT_NE(story.find("stored: CurrentSession = 2 (was 1), not written to the disk\n"), std::string::npos) << story;
    EXPECT_NE(errors.find("host: the stored data could not be written to " + file), std::string::npos) << errors;
    engine::UserDefault::setStorePath(file);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("coins"), 40);
}

// A store file that cannot be used: the run goes on with the data in memory,
// and the host says that nothing reached the disk and fails.
TEST_F(HostDataFolderTest, AStoreThatCannotBeUsedFailsTheRunAndSaysNothingWasWritten) {
    host::HostOptions options = toTheMap();
    std::filesystem::create_directories(options.dataDir + "/store.sqlite");
    std::string story;
    std::string errors;
    EXPECT_EQ(run(options, story, errors), host::kStoreNotWrittenExitCode);
    EXPECT_NE(story.find("stored: coins = 40 (new), not written to the disk\n"), std::string::npos) << story;
    EXPECT_NE(story.find("stored: nothing reached the disk"), std::string::npos) << story;
    EXPECT_NE(errors.find("host: the store " + options.dataDir + "/store.sqlite could not be used"), std::string::npos)
        << errors;
}

}  // namespace
