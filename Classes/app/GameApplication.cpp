/*
 * Starts the game and carries it through background and foreground. Launch restores the user, sets
 * up the view and image search, and runs the splash scene. Going to the background pauses the
 * frame loop and audio; coming back restarts them, judges a pending rating visit and may open a
 * promotion. These steps share flags in SharedMembers and the key-value store.
 */
#include "app/GameApplication.h"

#include <cstdlib>
#include <string>

#include "app/SplashScene.h"
#include "app/state/ClampToInt.h"
#include "app/state/ProgressStore.h"
#include "app/state/SharedMembers.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/images/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/storage/UserDefault.h"
#include "map/LevelsMapLayer.h"
#include "services/Analytics.h"
#include "services/CrossPromotion.h"
#include "services/CrossPromotionScene.h"
#include "services/FireBase.h"

namespace {

puzzle::SharedMembers* shared() { return puzzle::SharedMembers::getInstance(); }
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

// EaseLevels::MakeEasier draws from this generator through lrand48, so the seed decides which
// bubbles it recolours.
GameApplication::GameApplication() { srand48(static_cast<long>(engine::Clock::now())); }

GameApplication::~GameApplication() = default;

bool GameApplication::applicationDidFinishLaunching() {
    const std::string user = store()->getStringForKey("last_logged_user", "");
    ProgressStore::getInstance()->setUser(user.c_str());
    if (!user.empty()) Analytics::getInstance()->setUser(user);

    if (store()->getBoolForKey("First_open", true)) {
        FireBase::getInstance()->send_empty_event("First_Open");
        store()->setBoolForKey("First_open", false);
    }

    // Makes the first return that could show a promotion pass without one;
    // applicationWillEnterForeground then clears the flag.
    shared()->skipResumePromo = true;
    shared()->rateLeftTime = 0;

    engine::Director* director = engine::Director::getInstance();
    director->setView(engine::View::getPlatformView());
    // Set before the splash scene is created, so that its images are already looked up with this
    // order.
    engine::FileUtils::getInstance()->setSearchResolutionsOrder({"resources-high"});

    store()->setIntegerForKey("CurrentSession", classic::AddClamped(store()->getIntegerForKey("CurrentSession", 0), 1));

    director->runWithScene(SplashScene::createScene());
    engine::TextureCache::getInstance()->setPeriodicReleaseEnabled(true);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    shared()->SaveCurrentTimestamp();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
    puzzle::SharedMembers* state = shared();
    state->AddToTotalPlayedTime();

    if (store()->getBoolForKey("OnRateClicked", false)) {
        // Leaving at 1000 and returning at 1008 gives 8 and clears "rated"; returning at 1015
        // keeps it. After a restart in between, rateLeftTime is 0, so the difference is huge and
        // "rated" is kept as well.
        const long long away = static_cast<long long>(engine::Clock::now()) - state->rateLeftTime;
        // a clock set back counts as a quick return
        if (away <= kRatingVisitSeconds) store()->setBoolForKey("rated", false);
        // Cleared after either outcome, so one visit is judged only once.
        store()->setBoolForKey("OnRateClicked", false);
        state->rateLeftTime = 0;
    }

    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Going to the background pauses music and effects without asking, so each setting is checked
    // here; otherwise audio the player has turned off could start again.
    if (state->GetIfMusic()) audio->resumeBackgroundMusic();
    if (state->GetIfSound()) audio->resumeAllEffects();

    // Returning here leaves skipResumePromo as it is, so a return over another screen does not use
    // up the skip.
    if (!resumePromotionMayShow()) return;
    if (!state->skipResumePromo) showResumePromotion();
    state->skipResumePromo = false;
}

bool GameApplication::resumePromotionMayShow() {
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr || running->getChildren().empty()) return true;
    // Only the first child is examined, so the map layer has to stay at the front of its scene's
    // children for promotions to appear.
    return dynamic_cast<const puzzle::LevelsMapLayer*>(running->getChildren().front()) != nullptr;
}

void GameApplication::showResumePromotion() {
    SPromotionalAd ad;
    // The call both decides and fills in ad; on false, the map's starter promotion flag stays
    // untouched.
    if (!CrossPromotion::getInstance()->gameResumed(false, ad)) return;
    shared()->mapStarterPromoAllowed = false;
    CrossPromotionScene::OpenPaused(ad);
}

void engineMain(void*) {
    ENGINE_LOGD("main", "start-up hook: creating the application");
    new GameApplication();
}
