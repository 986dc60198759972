// Building the level map's view: the start-up frame that makes the 600 level
// buttons.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/state/ProgressStore.h"
#include "app/state/SharedMembers.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/storage/UserDefault.h"
#include "map/LevelsMapLayer.h"

namespace {

// the placeholder resources, written once per run
bool prepareResources() {
    static const bool ready = [] {
        const std::string dir = (std::filesystem::temp_directory_path() / "bubble-bench-resources").string();
        const std::string command =
            "python3 " BUBBLE_SOURCE_DIR "/tools/resources/make_placeholders.py " + dir + " > /dev/null";
        if (std::system(command.c_str()) != 0) return false;
        engine::UserDefault::setStorePath(":memory:");
        engine::Director::getInstance()->setView(engine::View::create({720, 1280}));
        engine::FileUtils::getInstance()->addSearchPath(dir);
        puzzle::LevelsMapLayer::PreloadCache();
        return true;
    }();
    return ready;
}

// range(0): levels won, each with three stars
void BM_BuildMapView(benchmark::State& state) {
    if (!prepareResources()) {
        state.SkipWithError("placeholder resources could not be written");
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
