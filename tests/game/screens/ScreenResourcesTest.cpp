/*
 * Looks for gaps in the placeholder resources in two ways. It first builds the map and a play
 * screen, opens their popups and collects each log line of level Warn or above, expecting none. It
 * then asks the frame cache by name for button, rope, ball and overlay frames, since one level
 * need not show them all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTest.h"
#include "board/Ball.h"
#include "engine/base/Log.h"
#include "engine/images/SpriteFrameCache.h"
#include "map/MapLevelButton.h"
#include "play/RopesView.h"

namespace {

// The placeholder resources hold everything the map and the play screens
// ask for: building them and opening their popups logs no missing file,
// frame or widget.
class ScreenResourcesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Set after the base SetUp, so only what the test itself loads is collected. The sink
        // writes into this fixture, so TearDown must remove it before the fixture goes away.
        engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& line) {
            if (level >= engine::LogLevel::Warn) complaints_.push_back(tag + ": " + line);
        });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        ScreenTest::TearDown();
    }
    std::vector<std::string> complaints_;
};

TEST_F(ScreenResourcesTest, MapAndPlayScreensFindWhatTheyAskFor) {
    // With 4 as the greatest level won, level 5 is the current one, so its popup and screen are a
    // normal next step.
    shared()->SetUserGreatestLevel(4);
    ProgressStore::getInstance()->setLevelStars(0, 3);
    puzzle::LevelsMapLayer* map = showMap();  // the daily bonus is due too
    runFrames(30);
    map->OpenLevelPopup(5);
    runFrames(30);
    puzzle::ArcadeLevelLayer* screen = enterLevel(5);
    screen->openGameEndPopup(true);  // with the rating prompt
    screen->OpenOptions();
    runFrames(30);
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // collected lines.
    EXPECT_EQ(complaints_, std::vector<std::string>{});

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::vector<std::string> names = {puzzle::MapLevelButton::kWonFrame,
                                      puzzle::MapLevelButton::kCurrentFrame,
                                      puzzle::MapLevelButton::kLockedFrame,
                                      puzzle::RopesView::kSegmentFrame,
                                      puzzle::RopesView::kTieFrame,
                                      "key.png",
                                      "shield.png",
                                      "shield_broke.png"};
    for (int stars = 1; stars <= 3; ++stars) names.push_back(puzzle::MapLevelButton::StarsFrame(stars));
    // Fourteen colors have a first frame, but color 0 has no second one, which makes 27 names
    // here.
    for (int color = 0; color <= 13; ++color) {
        names.push_back(puzzle::Ball::colorFrameName(color));
        if (color > 0) names.push_back(puzzle::Ball::secondColorFrameName(color));
    }
    // The loop ends at the enum's own count, so an overlay added before OverlayCount is checked
    // without a change here.
    for (int overlay = 0; overlay < puzzle::Ball::OverlayCount; ++overlay) {
        names.push_back(puzzle::Ball::overlayFrameName(static_cast<puzzle::Ball::EOverlay>(overlay)));
    }
    for (const std::string& name : names) EXPECT_NE(frames->getSpriteFrameByName(name), nullptr) << name;
}

}  // namespace
