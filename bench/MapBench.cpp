// Building the level map's view: the start-up frame that makes the 600 level
// buttons.
#include <benchmark/benchmark.h>

#include "PlaceholderResources.h"
#include "app/state/ProgressStore.h"
#include "app/state/SharedMembers.h"
#include "engine/base/Ref.h"
#include "engine/storage/UserDefault.h"
#include "map/LevelsMapLayer.h"

namespace {

// the placeholder resources and the map's sheets, once per run
bool prepareResources() {
    static const bool ready = [] {
        if (!preparePlaceholderResources()) return false;
        engine::UserDefault::setStorePath(":memory:");
        puzzle::LevelsMapLayer::PreloadCache();
        return true;
    }();
    return ready;
}

// range(0): levels won, each with three stars
void BM_BuildMapView(benchmark::State& state) {
    if (!prepareResources()) {
        state.SkipWithError("the placeholder resources are not built (target placeholder_resources)");
        return;
    }
    puzzle::SharedMembers::resetInstance();
    const int won = static_cast<int>(state.range(0));
    for (int index = 0; index < won; ++index) {
        ProgressStore::getInstance()->setLevelScore(index, 1000);
        ProgressStore::getInstance()->setLevelStars(index, 3);
    }
    for (auto _ : state) {
        puzzle::LevelsMapLayer* map = puzzle::LevelsMapLayer::create(nullptr);
        map->setScene();
        benchmark::DoNotOptimize(map);
        state.PauseTiming();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildMapView)->Arg(0)->Arg(599)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
