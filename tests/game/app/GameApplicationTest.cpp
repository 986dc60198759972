/*
 * Runs a GameApplication through launch, background and foreground, then reads the outcome from
 * the store, the shared state, the recorded platform calls, the audio requests and the director's
 * scenes. The store outlives launch() while shared state, director and application are renewed, so
 * a second launch() in one test stands for a second process. Clock::advance supplies the time away
 * and runFrames lets scene changes happen. Order matters in the promotion tests: an ad has to be
 * on offer before the return that should show it.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/SplashScene.h"
#include "app/state/ProgressStore.h"
#include "engine/ImageFixtures.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/images/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/View.h"
#include "game/app/ShellTest.h"
#include "services/CrossPromotionScene.h"
#include "services/platform/PlatformMethods.h"

namespace {

class GameApplicationTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::View::setPlatformView(engine::View::create({720, 1280}));
        // Recording starts before any launch, because the launch itself sends the calls that the
        // tests look up in calls_.
        record(platform_methods::kFirebaseEvent);
        record(platform_methods::kAnalyticsSetUser);
        engine::Director::getInstance()->reset();
    }

    // a new process's launch on the same store
    void launch() {
        // Values held only in memory go here, and the store is left alone, so whatever the next
        // launch knows it has read back.
        puzzle::SharedMembers::resetInstance();
        engine::Director::getInstance()->reset();
        // On a second launch the new application is built before the assignment destroys the old
        // one, so the two exist side by side for a moment.
        app_ = std::make_unique<GameApplication>();
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
    }
    // One entry per First_Open call. calls_ keeps growing over the launches of a test, so a size
    // of 1 after the second launch means that launch sent none.
    std::vector<std::string> firstOpenEvents() {
        std::vector<std::string> names;
        for (const auto& args : calls_["firebaseEvent"]) {
            if (args[0].asString() == "First_Open") names.push_back(args[0].asString());
        }
        return names;
    }
    // the map on stage, through the first welcome screen's play button
    void showMap() {
        classic::WelcomeScreen* welcome = showWelcome(true);
        while (classic::WelcomeScreen::initial_map_layer == nullptr) runFrames(1);
        // The loop above runs frames until the kept map is in the slot; pressing play earlier
        // would test a different path.
        welcome->puzzleGameButtonClicked(nullptr);
        runFrames(1);
        // Compares pointers: the map on stage has to be the very object kept in the slot, not a
        // second one built on the press.
        ASSERT_EQ(runningLayer(), classic::WelcomeScreen::initial_map_layer);
    }
    void offerResumeAd() {
        const std::string picture = fixtures::pngBytes(100, 150);
        answer(platform_methods::kCrossPromotionGameResumed, services_test::adObject(picture, "resume_ad"));
    }
    std::size_t sceneCount() const { return engine::Director::getInstance()->getSceneCount(); }

    std::unique_ptr<GameApplication> app_;
};

TEST_F(GameApplicationTest, LaunchCountsTheSessionSendsFirstOpenOnceAndRunsTheSplash) {
    launch();
    EXPECT_EQ(firstOpenEvents().size(), 1u);
    // The default is true, so this passes only if false was really stored.
    EXPECT_FALSE(store()->getBoolForKey("First_open", true));
    EXPECT_EQ(store()->getIntegerForKey("CurrentSession", 0), 1);
    EXPECT_TRUE(shared()->skipResumePromo);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchResolutionsOrder(),
              std::vector<std::string>{"resources-high/"});
    EXPECT_TRUE(engine::TextureCache::getInstance()->isPeriodicReleaseEnabled());
    EXPECT_EQ(engine::Director::getInstance()->getView(), engine::View::getPlatformView());
    runFrames(1);
    EXPECT_NE(dynamic_cast<SplashScene*>(runningLayer()), nullptr);
    // nobody signed in: the store hears of the empty user, analytics of nobody
    EXPECT_EQ(ProgressStore::getInstance()->userId, "");
    EXPECT_TRUE(calls_["setUser"].empty());

    store()->setStringForKey("last_logged_user", "fb-7");
    launch();
    EXPECT_EQ(firstOpenEvents().size(), 1u);
    EXPECT_EQ(store()->getIntegerForKey("CurrentSession", 0), 2);
    EXPECT_EQ(ProgressStore::getInstance()->userId, "fb-7");
    // Counts both launches: none from the first, without a user, and one from the second.
    ASSERT_EQ(calls_["setUser"].size(), 1u);
    EXPECT_EQ(calls_["setUser"][0][0].asString(), "fb-7");

    // a counter at the top of the int range stays there
    store()->setIntegerForKey("CurrentSession", INT_MAX);
    // Adding one to INT_MAX would overflow a signed int, so the count has to stop there instead of
    // wrapping to a negative number.
    launch();
    EXPECT_EQ(store()->getIntegerForKey("CurrentSession", 0), INT_MAX);
}

// The limit is inclusive: 10 seconds away clears the rating and 11 keeps it. A negative time away,
// from a clock set back, counts as too short.
TEST_F(GameApplicationTest, ARatingVisitOfTenSecondsOrLessCountsAsNotRated) {
    const struct {
        const char* name;
        long long away;  // seconds between leaving and coming back
        bool leftNow;    // false: the visit began in an earlier process
        bool rated;
    } cases[] = {
        {"back after 10 s", 10, true, false},
        {"back after 11 s", 11, true, true},
        {"clock set back", -30, true, false},
        {"process ended during the visit", 5, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        store()->setBoolForKey("rated", true);
        store()->setBoolForKey("OnRateClicked", true);
        // Without this the start of the visit is unknown, as after a process that ended meanwhile.
        // The rating then stands, even though only 5 seconds pass.
        if (c.leftNow) shared()->rateLeftTime = static_cast<int>(engine::Clock::now());
        app_->applicationDidEnterBackground();
        engine::Clock::advance(c.away);
        app_->applicationWillEnterForeground();
        EXPECT_EQ(store()->getBoolForKey("rated", false), c.rated);
        // Read with a default of true, so a missing key would fail: the mark has to be stored as
        // false whether or not the rating was kept.
        EXPECT_FALSE(store()->getBoolForKey("OnRateClicked", true));
        EXPECT_EQ(shared()->rateLeftTime, 0);
    }
}

TEST_F(GameApplicationTest, BackgroundStopsTheLoopAndAudioAndTheReturnAddsTheTimeAway) {
    const struct { bool music, sound; } switches[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    launch();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const auto& s : switches) {
        SCOPED_TRACE(std::string("music ") + (s.music ? "on" : "off") + ", sound " + (s.sound ? "on" : "off"));
        store()->setIntegerForKey("total_played_time", 50);
        // Puts the start of the time away at the present moment: 50 seconds stored plus the 100
        // advanced below gives 150 in each round.
        shared()->SaveCurrentTimestamp();
        shared()->SetIfMusic(s.music);
        shared()->SetIfSound(s.sound);
        // Cleared after the switches are set, so the counts below cover this round's background
        // and return and nothing earlier.
        audio->clearRequests();
        app_->applicationDidEnterBackground();
        EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
        // Both pauses are requested whatever the switches say; the switches matter only on the way
        // back.
        EXPECT_EQ(audio->requestsOf(engine::AudioEngine::Kind::PauseBackgroundMusic).size(), 1u);
        EXPECT_EQ(audio->requestsOf(engine::AudioEngine::Kind::PauseAllEffects).size(), 1u);

        engine::Clock::advance(100);
        app_->applicationWillEnterForeground();
        EXPECT_EQ(store()->getIntegerForKey("total_played_time", 0), 150);
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
        // only what is switched on comes back
        EXPECT_EQ(audio->requestsOf(engine::AudioEngine::Kind::ResumeBackgroundMusic).size(), s.music ? 1u : 0u);
        EXPECT_EQ(audio->requestsOf(engine::AudioEngine::Kind::ResumeAllEffects).size(), s.sound ? 1u : 0u);
    }
}

TEST_F(GameApplicationTest, ResumePromotionOnlyOverTheMapAndNotOnTheFirstOccasion) {
    offerResumeAd();
    launch();
    runFrames(1);  // the splash runs
    // A return over the splash leaves the mark set, so it does not use up the free first return
    // over the map.
    app_->applicationWillEnterForeground();
    EXPECT_TRUE(shared()->skipResumePromo) << "not over the splash";

    showMap();
    app_->applicationWillEnterForeground();
    EXPECT_FALSE(shared()->skipResumePromo);
    EXPECT_EQ(sceneCount(), 1u) << "the first return over the map only clears the mark";
    EXPECT_TRUE(shared()->mapStarterPromoAllowed);

    // With the mark cleared and an ad on offer, this return puts a second scene on top of the map.
    app_->applicationWillEnterForeground();
    runFrames(1);
    EXPECT_EQ(sceneCount(), 2u);
    EXPECT_FALSE(shared()->mapStarterPromoAllowed);
    CrossPromotionScene* promotion = nullptr;
    // The new scene need not show the promotion at once, so up to 60 frames are allowed and the
    // loop stops at the first hit.
    for (int frame = 0; frame < 60 && promotion == nullptr; ++frame) {
        runFrames(1);
        promotion = dynamic_cast<CrossPromotionScene*>(runningLayer());
    }
    ASSERT_NE(promotion, nullptr);
    EXPECT_EQ(promotion->GetMode(), ECPSceneMode::Pause);
}

TEST_F(GameApplicationTest, AReturnBeforeAnySceneRunsClearsTheMarkAndNoAdShowsNothing) {
    launch();
    // No frame has run since launch, so there is no running scene. Unlike a return over the
    // splash, this one clears the mark.
    app_->applicationWillEnterForeground();  // the focus right after the launch
    EXPECT_FALSE(shared()->skipResumePromo);
    showMap();
    // The mark is already cleared, so the missing ad is what keeps the scene count at 1 and the
    // starter promotion allowed.
    app_->applicationWillEnterForeground();  // no ad answer
    runFrames(1);
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_TRUE(shared()->mapStarterPromoAllowed);
}

}  // namespace
