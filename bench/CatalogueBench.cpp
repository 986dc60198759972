// Building level definitions through the catalogue.
#include <benchmark/benchmark.h>

#include <memory>

#include "levelmodel/LevelCase.h"
#include "levelmodel/LevelInitializer.h"

namespace {

void BM_BuildOneLevel(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The unique_ptr deletes the level at the end of each pass, so the time covers building
        // and freeing.
        std::unique_ptr<LevelInitializer> level(LevelCase::getInstance()->GetLevelByIndex(number, 0));
        benchmark::DoNotOptimize(level.get());
    }
}
BENCHMARK(BM_BuildOneLevel)->Arg(1)->Arg(501)->Arg(849)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BuildEveryLevel(benchmark::State& state) {
    for (auto _ : state) {
        int built = 0;
        // Level numbers start at 1 and the greatest one is included; the bound is asked for again
        // on each pass.
        for (int n = 1; n <= LevelCase::getInstance()->GetGreatestLevel(); ++n) {
            std::unique_ptr<LevelInitializer> level(LevelCase::getInstance()->GetLevelByIndex(n, 0));
            // A null level adds 0, so a gap in the numbers does not stop the loop.
            built += level != nullptr;
        }
        benchmark::DoNotOptimize(built);
    }
}
BENCHMARK(BM_BuildEveryLevel)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
