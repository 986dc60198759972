// Key-value store reads as the start-up cache fill makes them, a flush, and
// the JSON converter on a stored boost record.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/state/JsonConverter.h"
#include "app/state/JsonNumber.h"
#include "app/state/SharedMembers.h"
#include "engine/base/Containers.h"
#include "engine/base/Ref.h"
#include "engine/storage/UserDefault.h"

namespace {

// a store file holding the scores and stars of 1000 levels
std::string filledStore() {
    // The path is kept for the whole process: the first call fills the file and later calls only
    // return its name. They do not select the store, so each benchmark sets the path itself.
    static std::string path;
    if (!path.empty()) return path;
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/bubble-bench-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    // If no folder could be made, mkdtemp returns null and the store goes directly into /tmp.
    path = std::string(dir != nullptr ? dir : "/tmp") + "/store.sqlite";
    engine::UserDefault::setStorePath(path);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    char key[32];
    for (int i = 0; i < 1000; ++i) {
        std::snprintf(key, sizeof key, "score_level_%d", i);
        store->setIntegerForKey(key, 1000 + i);
        std::snprintf(key, sizeof key, "stars_level_%d", i);
        // Stars cycle through 1, 2, 3: level 0 gets 1, level 2 gets 3, level 3 gets 1 again.
        store->setIntegerForKey(key, 1 + i % 3);
    }
    // The benchmarks that set this path again depend on the values being in the file, so they are
    // written out before the path is returned.
    store->flush();
    return path;
}

// the start-up cache fill: the greatest level, then every level's score and stars
void fillProgressCache(puzzle::SharedMembers* shared) {
    shared->SetUserGreatestLevel(0);
    for (int i = 0; i < 1000; ++i) {
        shared->SetLevelsScores(i);
        shared->SetLevelsStars(i);
    }
    benchmark::DoNotOptimize(shared);
}

void BM_StartupCacheFill(benchmark::State& state) {
    engine::UserDefault::setStorePath(filledStore());  // opened once, as at start-up
    puzzle::SharedMembers* shared = puzzle::SharedMembers::getInstance();
    for (auto _ : state) {
        fillProgressCache(shared);
    }
    // Each pass handles 1000 levels with two items each, a score and a star count.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_StartupCacheFill)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// opening the store alone (its checks and the load of its table)
void BM_StoreOpen(benchmark::State& state) {
    // The file is built before the loop, so its 2000 writes stay out of the measured time.
    const std::string path = filledStore();
    for (auto _ : state) {
        engine::UserDefault::setStorePath(path);
        benchmark::DoNotOptimize(engine::UserDefault::getInstance());
    }
}
BENCHMARK(BM_StoreOpen)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// the start-up frame that opens the store and fills the progress cache
void BM_StartupFrameOpenAndCacheFill(benchmark::State& state) {
    const std::string path = filledStore();
    for (auto _ : state) {
        engine::UserDefault::setStorePath(path);
        puzzle::SharedMembers* shared = puzzle::SharedMembers::getInstance();
        fillProgressCache(shared);
    }
}
BENCHMARK(BM_StartupFrameOpenAndCacheFill)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_StoreOpenAndRead2000Keys(benchmark::State& state) {
    const std::string path = filledStore();
    char key[32];
    for (auto _ : state) {
        engine::UserDefault::setStorePath(path);
        engine::UserDefault* store = engine::UserDefault::getInstance();
        long sum = 0;
        for (int i = 0; i < 1000; ++i) {
            // Formatting the key is timed together with the read. The longest key,
            // score_level_999, takes 16 bytes with its terminator and fits the buffer.
            std::snprintf(key, sizeof key, "score_level_%d", i);
            sum += store->getIntegerForKey(key, -1);
            std::snprintf(key, sizeof key, "stars_level_%d", i);
            sum += store->getIntegerForKey(key, -1);
        }
        // Using the sum keeps the compiler from dropping the reads; its value is not checked.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StoreOpenAndRead2000Keys)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_StoreFlushOfOneLevel(benchmark::State& state) {
    engine::UserDefault::setStorePath(filledStore());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    int score = 0;
    for (auto _ : state) {
        // The score grows on each pass, and the stars follow it (score 1 gives 2, score 2 gives 3,
        // score 3 gives 1), so both values differ from the last flush. Level 7 keeps the last
        // values in the shared file afterwards.
        store->setIntegerForKey("score_level_7", ++score);
        store->setIntegerForKey("stars_level_7", 1 + score % 3);
        store->flush();
    }
}
BENCHMARK(BM_StoreFlushOfOneLevel)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_JsonBoostRecordRoundTrip(benchmark::State& state) {
    JsonConverter* converter = JsonConverter::sharedConverter();
    for (auto _ : state) {
        engine::Dictionary* record = engine::Dictionary::create();
        record->setObject(JsonNumber::create(3), "count");
        char* text = converter->strFrom(record);
        engine::Dictionary* parsed = converter->dictionaryFrom(text);
        benchmark::DoNotOptimize(parsed);
        // The text is a malloc buffer that belongs to the caller; it is freed only after parsing
        // has read it.
        std::free(text);
        // Draining on each pass keeps the autoreleased objects from piling up over the run, and
        // puts their release into the measured time.
        engine::AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_JsonBoostRecordRoundTrip)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
