/*
 * Checks the median of the frame times and the list of slowest frames, longest first.
 */
#include <gtest/gtest.h>

#include "host/FrameStats.h"

namespace {

TEST(FrameStats, MedianAndTheSlowestFramesWithTheirTimeAndScene) {
    host::FrameStats stats;
    EXPECT_EQ(stats.medianMs(), 0.0);
    stats.add(0.5, 0.0, "SplashScene");
    stats.add(3.0, 1.25, "WelcomeScreen");
    stats.add(0.25, 2.0, "LevelsMapLayer");
    EXPECT_DOUBLE_EQ(stats.medianMs(), 0.5);
    stats.add(1.0, 3.0, "LevelsMapLayer");
    // An even count takes the mean of the middle two: (0.5 + 1.0) / 2 = 0.75.
    EXPECT_DOUBLE_EQ(stats.medianMs(), 0.75);

    const auto slowest = stats.slowest(2);
    ASSERT_EQ(slowest.size(), 2u);
    EXPECT_DOUBLE_EQ(slowest[0].cpuMs, 3.0);
    EXPECT_DOUBLE_EQ(slowest[0].time, 1.25);
    EXPECT_EQ(slowest[0].scene, "WelcomeScreen");
    EXPECT_DOUBLE_EQ(slowest[1].cpuMs, 1.0);
    // Asking for more frames than were added gives all four.
    EXPECT_EQ(stats.slowest(10).size(), 4u);
}

}  // namespace
