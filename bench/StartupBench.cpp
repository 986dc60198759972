// The welcome screen's start-up frame on a fresh installation: the support
// tickets asked for, every level's progress read into the cache, the map's
// and the play screens' sheets loaded and the level map built, in one frame,
// as the first run's welcome screen does it 0.25 s after it comes on stage.
#include <benchmark/benchmark.h>

#include <chrono>

#include "PlaceholderResources.h"
#include "app/WelcomeScreen.h"
#include "app/state/SharedMembers.h"
#include "engine/base/Ref.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/images/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "map/LevelsMapLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// back to a process that has shown nothing yet: no scene, no map, no
// textures or sheets, an empty store
void coldStart() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    if (classic::WelcomeScreen::initial_map_layer != nullptr) {
        classic::WelcomeScreen::initial_map_layer->release();
        classic::WelcomeScreen::initial_map_layer = nullptr;
    }
    engine::AutoreleasePool::instance().drain();
    engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    engine::TextureCache::getInstance()->cancelAllAsyncLoads();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::UserDefault::setStorePath(":memory:");
    puzzle::SharedMembers::resetInstance();
}

void BM_WelcomeScreenStartupFrame(benchmark::State& state) {
    if (!preparePlaceholderResources()) {
        state.SkipWithError("the placeholder resources are not built (target placeholder_resources)");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        coldStart();
        director->runWithScene(classic::WelcomeScreen::createScene(true));
        // the frames up to the start-up step; only that one is timed
        double seconds = -1.0;
        for (int frame = 0; frame < 60 && seconds < 0; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            director->mainLoop(kFrame);
            const auto end = std::chrono::steady_clock::now();
            if (classic::WelcomeScreen::initial_map_layer != nullptr) {
                seconds = std::chrono::duration<double>(end - start).count();
            }
        }
        if (seconds < 0) {
            state.SkipWithError("the start-up step did not run");
            break;
        }
        state.SetIterationTime(seconds);
    }
    coldStart();
}
BENCHMARK(BM_WelcomeScreenStartupFrame)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
