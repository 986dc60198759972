// The scheduler's and the action manager's share of a frame: with nothing
// scheduled, and with n timers and n actions that keep running unchanged.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_EmptyFrame(benchmark::State& state) {
    engine::Scheduler scheduler;
    engine::ActionManager actions;
    for (auto _ : state) {
        scheduler.update(kFrame);
        actions.update(kFrame);
    }
}
BENCHMARK(BM_EmptyFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// n every-frame timers, n timers a minute apart and n endless actions, each on
// a node of its own; nothing is added or removed between the frames
void BM_SteadyFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Scheduler scheduler;
    engine::ActionManager actions;
    std::vector<engine::Node*> nodes;
    long ticks = 0;
    for (int i = 0; i < n; ++i) {
        engine::Node* node = engine::Node::create();
        node->retain();
        nodes.push_back(node);
        scheduler.schedule([&ticks](float) { ++ticks; }, node, 0.0f, false, "tick");
        scheduler.schedule([&ticks](float) { ++ticks; }, node, 60.0f, false, "minute");
        actions.addAction(engine::RepeatForever::create(engine::DelayTime::create(1.0f)), node, false);
    }
    engine::AutoreleasePool::instance().drain();
    for (auto _ : state) {
        scheduler.update(kFrame);
        actions.update(kFrame);
    }
    benchmark::DoNotOptimize(ticks);
    actions.removeAllActions();
    scheduler.unscheduleAll();
    for (engine::Node* node : nodes) node->release();
    state.SetComplexityN(n);
}
BENCHMARK(BM_SteadyFrame)->Arg(10)->Arg(100)->Arg(1000)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
