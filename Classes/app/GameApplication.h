#pragma once

#include "engine/platform/Application.h"

// The game's answer to the platform's life cycle: the launch runs the splash
// screen; background and foreground stop and restart the frame loop and the
// audio, keep the played time, settle a visit to the store's rating page and,
// over the level map, may show a full-screen promotion.
class GameApplication : public engine::Application {
public:
    // a return this many seconds after leaving for the rating page, or
    // sooner, counts as not rated
    static constexpr long long kRatingVisitSeconds = 10;

    // seeds the process-wide 48-bit generator with the current time
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    // the level map (or no screen yet) is on stage
    static bool resumePromotionMayShow();
    static void showResumePromotion();
};
