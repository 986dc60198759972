/*
 * Runs the host once with its built-in script and checks single pixels of the pictures it writes
 * against the flat colours of the placeholder images. The splash and the play button are looked up
 * at fixed places. For the board, the test reads the printed story to find a bubble, asks a test
 * board where that cell lies, and expects the bubble's colour there. The run must therefore finish
 * before any picture is opened, and its story and its pictures must come from the same run.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <array>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "host/BuiltInScript.h"
#include "host/HostRunner.h"
#include "support/EngineTest.h"
#include "support/TestBoard.h"

namespace {

using Rgb = std::array<int, 3>;

// A picture the host wrote, read back; y counts from the top.
class Picture {
public:
    // The pixels come from stb_image, so its own free function is the deleter.
    explicit Picture(const std::string& path) : pixels_(nullptr, stbi_image_free) {
        // Loading waits for the constructor body because pixels_ is declared before the sizes: set
        // in the initialiser list, the sizes would be reset to 0 afterwards. The 4 asks for four
        // bytes per pixel whatever the file holds, which at() relies on. A failed load leaves
        // pixels_ null.
        pixels_.reset(stbi_load(path.c_str(), &width_, &height_, &channels_, 4));
    }
    bool loaded() const { return pixels_ != nullptr; }
    // Needs a loaded picture and a point inside it, as neither is checked. In a picture 720 wide,
    // (5, 5) starts at byte (5 * 720 + 5) * 4 = 14420. The alpha byte is left out.
    Rgb at(int x, int y) const {
        const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 4;
        return {p[0], p[1], p[2]};
    }
    int height() const { return height_; }

private:
    std::unique_ptr<unsigned char, void (*)(void*)> pixels_;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
};

// the flat colours of the placeholder images (tools/resources/make_placeholders.py)
const Rgb kPlayButton{60, 200, 80};
const Rgb kLogo{240, 240, 240};
// Indexed by the colour digit in the printed board, 1 to 6; entry 0 only fills the place before
// them.
const Rgb kBubbles[] = {{0, 0, 0},      {30, 60, 200}, {240, 90, 180}, {90, 200, 250},
                        {250, 220, 40}, {60, 200, 70}, {220, 40, 40}};

class MainJobPicturesTest : public testing_support::EngineTest {
protected:
    // the picture of the run whose name ends with "-<kind>.png"
    Picture picture(const std::string& kind) const {
        for (const auto& entry : std::filesystem::directory_iterator(pictures_)) {
            const std::string name = entry.path().filename().string();
            // Skips the four-digit number in front. The length is tested first because substr
            // throws when the start lies beyond the end.
            if (name.size() > 4 && name.substr(4) == "-" + kind + ".png") return Picture(entry.path());
        }
        ADD_FAILURE() << "no picture " << kind;
        // An empty path gives a picture that is not loaded, so the caller's own check stops the
        // test.
        return Picture("");
    }

    std::string pictures_;
};

TEST_F(MainJobPicturesTest, TheBuiltInScriptsPicturesShowTheSplashThePlayButtonAndTheBoard) {
    host::HostOptions options;
    options.dataDir = tempDir() + "/data";
    options.resourceDir = BUBBLE_PLACEHOLDER_DIR;
    options.scriptText = host::builtInScript();
    options.snapshotDir = pictures_ = tempDir() + "/pictures";
    testing::internal::CaptureStdout();
    const int code = host::runHost(options);
    const std::string story = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0) << story;

    const Picture splash = picture("SplashScene");
    ASSERT_TRUE(splash.loaded());
    EXPECT_EQ(splash.at(5, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(splash.at(360, 640), kLogo);

    // the play button's centre: 0.6 of its height (120 x 0.72) below the middle
    const int buttonY = 1280 - static_cast<int>(640 - 0.6 * 120 * 0.72);
    const Picture ready = picture("welcome-after-startup");
    ASSERT_TRUE(ready.loaded());
    // buttonY is 692: 640 - 51.84 is cut to 588, and 1280 - 588 turns it into a count from the
    // top.
    EXPECT_EQ(ready.at(360, buttonY), kPlayButton);
    const Picture loading = picture("welcome-before-startup");
    ASSERT_TRUE(loading.loaded());
    EXPECT_NE(loading.at(360, buttonY), kPlayButton);

    // a bubble of the board's lowest row, at its cell
    std::istringstream lines(story);
    std::string line;
    std::string lowest;
    int lowestRow = -1;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find("board: row ");
        if (at == std::string::npos) continue;
        // The number starts after the 11 characters of "board: row ". Later matches overwrite
        // earlier ones, so the last row printed is the one used.
        lowestRow = std::stoi(line.substr(at + 11, 2));
        // The search starts behind the colon of "board:" and finds the one after the row number;
        // the cells begin two characters later.
        lowest = line.substr(line.find(':', at + 7) + 2);
    }
    ASSERT_GE(lowestRow, 0) << story;
    const bool shifted = lowestRow % 2 == 1;
    int column = -1;
    int colour = 0;
    // A cell takes two characters, and odd rows start one character further in. In row 7,
    // character 3 is therefore column 1.
    for (std::size_t i = shifted ? 1 : 0, c = 0; i < lowest.size(); i += 2, ++c) {
        // A star after the digit marks a doll, which is passed over because the test wants a plain
        // bubble.
        const bool doll = i + 1 < lowest.size() && lowest[i + 1] == '*';
        if (lowest[i] >= '1' && lowest[i] <= '6' && !doll) {
            column = static_cast<int>(c);
            colour = lowest[i] - '0';
            break;
        }
    }
    ASSERT_GE(column, 0) << lowest;
    testing_support::TestBoard board;  // the cell's place, from the board's geometry the level left
    const engine::Vec2 cell = board.GetPositionForIndex(lowestRow, column);
    const Picture level = picture("level-board");
    ASSERT_TRUE(level.loaded());
    // The board counts y from the bottom and the picture from the top, hence the subtraction.
    EXPECT_EQ(level.at(static_cast<int>(cell.x), level.height() - static_cast<int>(cell.y)), kBubbles[colour])
        << "row " << lowestRow << " column " << column;
}

}  // namespace
