// Board fill and easing thinning of a level of 20 rows; easing and filling
// the largest level of the catalogue as the play screen does it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchBoard.h"
#include "app/EaseLevels.h"
#include "app/EaseMechanism.h"
#include "app/state/SharedMembers.h"
#include "engine/base/Ref.h"
#include "engine/storage/UserDefault.h"
#include "levelmodel/LevelCase.h"
#include "levelmodel/RandomLevelInitializer.h"

namespace {

void prepareSharedState() {
    engine::UserDefault::setStorePath(":memory:");
    puzzle::SharedMembers* shared = puzzle::SharedMembers::getInstance();
    shared->boardColumns = 11;
    shared->levelRows = 20;
    shared->ballWidth = 76;
    shared->boardLeftX = 38;
    shared->boardTopY = 1200;
    shared->visibleEndRow = 20;
}

// a level of 20 rows as the catalogue writes them: five colours, a third of
// the cells placed, a few empty cells, dolls, a wrap and second colours
std::unique_ptr<RandomLevelInitializer> twentyRowLevel() {
    auto level = std::make_unique<RandomLevelInitializer>();
    level->rowCount = 20;
    level->twoColorPercent = 40;
    for (int color = 1; color <= 5; ++color) level->addColor(color);
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 11; ++column) {
            const int cell = row * 11 + column;
            if (cell % 3 == 0) level->setColorAt(1 + cell % 5, column, row);
            if (cell % 29 == 0) level->setColorAt(0, column, row);
            if (cell % 17 == 0) level->setColorAt(7, column, row);
        }
    }
    for (int column = 1; column < 11; column += 3) level->setShielLevelAt(1, column, 19);
    level->setIceLevelAt(1, 5, 10);
    level->setTurnBaseAt(3, 4, 4);
    level->setSpreadingSeed(1, 6, 6);
    return level;
}

void BM_BoardFillTwentyRows(benchmark::State& state) {
    prepareSharedState();
    auto level = twentyRowLevel();
    srand48(1);
    for (auto _ : state) {
        BenchBoard board;
        level->SetLevel(&board);
        benchmark::DoNotOptimize(board.GetBubblesCount());
        state.PauseTiming();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardFillTwentyRows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// refilling a board whose bubbles already exist (a restart without new grid)
void BM_BoardRefillTwentyRows(benchmark::State& state) {
    prepareSharedState();
    auto level = twentyRowLevel();
    srand48(1);
    BenchBoard board;
    level->SetLevel(&board);
    engine::AutoreleasePool::instance().drain();
    for (auto _ : state) {
        level->SetLevel(&board);
        benchmark::DoNotOptimize(board.GetBubblesCount());
    }
}
BENCHMARK(BM_BoardRefillTwentyRows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// copies are made outside the timed part, a batch at a time, so that the
// pauses do not swamp the few microseconds of one thinning
void BM_EaseThinning(benchmark::State& state) {
    prepareSharedState();
    const auto original = twentyRowLevel();
    const int amount = static_cast<int>(state.range(0));
    constexpr int kBatch = 64;
    std::vector<RandomLevelInitializer> levels;
    srand48(1);
    for (auto _ : state) {
        state.PauseTiming();
        levels.assign(kBatch, *original);
        state.ResumeTiming();
        for (RandomLevelInitializer& level : levels) level.SetEditForEase(amount);
        benchmark::DoNotOptimize(levels.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_EaseThinning)
    ->Unit(benchmark::kMicrosecond)
    ->Arg(25)
    ->Arg(150)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// level 794: 24 rows, 174 bubbles, the largest board of the catalogue
constexpr int kLargestLevel = 794;
constexpr long kFillSeed = 794;

std::unique_ptr<LevelInitializer> largestLevel() {
    prepareSharedState();
    puzzle::SharedMembers::getInstance()->levelRows = 24;
    return std::unique_ptr<LevelInitializer>(LevelCase::getInstance()->GetLevelByIndex(kLargestLevel, 0));
}

// what the play screen runs when it sets up a level's board, from the fixed seed
void easeAndFill(LevelInitializer* level, puzzle::BoardProtocol* board) {
    srand48(kFillSeed);
    puzzle::EaseMechanism::getInstance()->SetLevel(level, board);
    puzzle::EaseLevels::getInstance()->MakeEasier(board, kLargestLevel);
}

std::unique_ptr<BenchBoard> filledBoard(LevelInitializer* level) {
    auto board = std::make_unique<BenchBoard>();
    easeAndFill(level, board.get());
    return board;
}

// the board goes, and the frame-end drain frees its bubbles
void empty(std::unique_ptr<BenchBoard>& board) {
    board.reset();
    engine::AutoreleasePool::instance().drain();
}

// a new board each time: easing and filling are timed, emptying is not
void BM_EaseAndFillLargestLevel(benchmark::State& state) {
    auto level = largestLevel();
    for (auto _ : state) {
        auto board = filledBoard(level.get());
        benchmark::DoNotOptimize(board->GetBubblesCount());
        state.PauseTiming();
        empty(board);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EaseAndFillLargestLevel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EmptyBoardOfLargestLevel(benchmark::State& state) {
    auto level = largestLevel();
    for (auto _ : state) {
        state.PauseTiming();
        auto board = filledBoard(level.get());
        state.ResumeTiming();
        empty(board);
    }
}
BENCHMARK(BM_EmptyBoardOfLargestLevel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// the whole cycle: a new board, easing, filling, emptying
void BM_FillAndEmptyBoardOfLargestLevel(benchmark::State& state) {
    auto level = largestLevel();
    for (auto _ : state) {
        auto board = filledBoard(level.get());
        benchmark::DoNotOptimize(board->GetBubblesCount());
        empty(board);
    }
}
BENCHMARK(BM_FillAndEmptyBoardOfLargestLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// an in-place restart: the same board, its bubbles already there
void BM_EaseAndRefillLargestLevel(benchmark::State& state) {
    auto level = largestLevel();
    auto board = filledBoard(level.get());
    engine::AutoreleasePool::instance().drain();
    for (auto _ : state) {
        easeAndFill(level.get(), board.get());
        benchmark::DoNotOptimize(board->GetBubblesCount());
    }
}
BENCHMARK(BM_EaseAndRefillLargestLevel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
