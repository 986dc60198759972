#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "host/HostRunner.h"
#include "support/EngineTest.h"

namespace {

class HostRunnerTest : public testing_support::EngineTest {
protected:
    // Writes the script to a file only when there is one; otherwise scriptFile keeps its default.
    // Each call with a script overwrites the same file, so run one set of options before making
    // the next.
    host::HostOptions options(const std::string& script = "") {
        host::HostOptions made;
        made.dataDir = tempDir() + "/data";
        made.durationSeconds = 2;
        made.quiet = true;
        if (!script.empty()) {
            made.scriptFile = tempDir() + "/script.txt";
            std::ofstream(made.scriptFile) << script;
        }
        return made;
    }
};

TEST_F(HostRunnerTest, QuitInTheScriptEndsTheRunEarly) {
    host::HostOptions run = options("0.5 quit\n");
    // The limit lies far beyond the script's quit at 0.5 seconds, so the duration is not what ends
    // this run.
    run.durationSeconds = 100;
    EXPECT_EQ(host::runHost(run), 0);
}

TEST_F(HostRunnerTest, BadScriptOrOptionsAreUsageErrors) {
    host::HostOptions run = options();
    run.scriptFile = tempDir() + "/none.txt";
    EXPECT_EQ(host::runHost(run), 2);
    run = options("1 fly\n");
    EXPECT_EQ(host::runHost(run), 2);

    run = options();
    run.snapshotTimes = {1.0};  // without a picture folder
    EXPECT_EQ(host::runHost(run), 2);
    run.snapshotDir = tempDir() + "/pictures";
    run.snapshotTimes = {-1.0};
    EXPECT_EQ(host::runHost(run), 2);
    // Cleared so that the width without a height is the only mistake left in these options.
    run.snapshotTimes.clear();
    run.snapshotWidth = 100;  // without a height
    EXPECT_EQ(host::runHost(run), 2);
    // A plain file stands where a folder is needed, first as the picture folder itself and then as
    // the parent of the data folder.
    std::ofstream(tempDir() + "/file") << "not a folder";
    run = options();
    run.snapshotDir = tempDir() + "/file";
    EXPECT_EQ(host::runHost(run), 2);
    run = options();
    run.dataDir = tempDir() + "/file/data";  // cannot be made
    EXPECT_EQ(host::runHost(run), 2);
    run = options();
    run.width = host::kMaxViewSide + 1;
    EXPECT_EQ(host::runHost(run), 2);
    run = options();
    run.durationSeconds = host::kMaxDurationSeconds * 2;
    EXPECT_EQ(host::runHost(run), 2);
}

TEST_F(HostRunnerTest, TapOfAMissingNameFailsTheRunAtTheEnd) {
    // The run goes on after the failed tap and reports it in its status; tap-if-shown accepts that
    // the name is missing.
    EXPECT_EQ(host::runHost(options("0.5 tap no_such_button\n1 quit\n")), 1);
    EXPECT_EQ(host::runHost(options("0.5 tap-if-shown no_such_button\n1 quit\n")), 0);
}

TEST_F(HostRunnerTest, TheStarterPromotionDismissedOnceLeavesTheMapToThePlayer) {
    host::HostOptions run = options(
        "3.60 tap play_button\n"
        "5.00 tap promo_close\n"  // the starter promotion over the map
        "6.00 tap collect_btn\n"  // the daily bonus, on the map again
        "7.00 quit\n");
    run.durationSeconds = 10;
    // The checks below read the story from standard output, so the run must not be quiet.
    run.quiet = false;
    run.resourceDir = BUBBLE_PLACEHOLDER_DIR;
    run.platformAnswers = {{"promo_image", std::string(BUBBLE_PLACEHOLDER_DIR) + "/promo_ad.png"}};
    testing::internal::CaptureStdout();
    const int code = host::runHost(run);
    const std::string story = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << story;
    std::size_t shown = 0;
    // Each search starts one character after the last match, so every showing is counted once.
    for (std::size_t at = story.find("promotion shown: desktop_starter"); at != std::string::npos;
         at = story.find("promotion shown: desktop_starter", at + 1)) {
        ++shown;
    }
    EXPECT_EQ(shown, 1u) << story;
    EXPECT_NE(story.find("event: map shows 40 coins"), std::string::npos) << story;
    EXPECT_NE(story.find("stored: coins = 40 (new)"), std::string::npos) << story;
}

TEST_F(HostRunnerTest, PictureLinesWithoutAPictureFolderAreToldOnce) {
    host::HostOptions run = options("0.2 picture one\n0.3 picture two\n0.5 quit\n");
    run.quiet = false;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = host::runHost(run);
    testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << errors;
    const std::string warning = "without --snapshots the picture lines take no pictures";
    const std::size_t first = errors.find(warning);
    EXPECT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find(warning, first + 1), std::string::npos) << errors;
}

TEST_F(HostRunnerTest, SnapshotRunWritesNumberedPicturesOfTheAskedSize) {
    host::HostOptions run = options("0.5 picture asked-for\n");
    run.snapshotDir = tempDir() + "/pictures";
    run.snapshotTimes = {1.0};
    run.snapshotWidth = 90;
    run.snapshotHeight = 160;
    ASSERT_EQ(host::runHost(run), 0);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(run.snapshotDir)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order. The numbers have leading zeros, so sorting by
    // name puts the pictures in numbered order.
    std::sort(names.begin(), names.end());
    // the first scene, the script's picture, the time asked for, the end;
    // more if the game changes scenes
    ASSERT_GE(names.size(), 4u);
    // Position 4 is right behind the four-digit number, as in 0002-asked-for.png.
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& name) { return name.find("-asked-for.png") == 4; }),
              1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        char number[32];
        // The number must equal the place in the sorted list, starting at 0001, so a gap or a
        // repeated number fails here.
        std::snprintf(number, sizeof number, "%04zu-", i + 1);
        EXPECT_TRUE(std::regex_match(names[i], std::regex(std::string(number) + "[A-Za-z0-9_-]+\\.png"))) << names[i];
        int width = 0;
        int height = 0;
        int channels = 0;
        const std::string path = run.snapshotDir + "/" + names[i];
        ASSERT_EQ(stbi_info(path.c_str(), &width, &height, &channels), 1) << path;
        EXPECT_EQ(width, 90);
        EXPECT_EQ(height, 160);
    }
}

}  // namespace
