// Stored settings: the end-of-frame commit of ten writes, and a read from memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "engine/prefs/prefs_store.h"
#include "tests/support/temp_folder.h"

namespace {

struct TenKeys {
    std::array<std::string, 10> keys;
    TenKeys() {
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = "quantity0" + std::to_string(i);
    }
    void write(engine::PrefsStore& store, int32_t value) const {
        for (const std::string& key : keys)
            store.setInt(key, value);
    }
};

// Ten writes and their commit, back to back as fast as they go.
void BM_PrefsTenWritesAndCommit(benchmark::State& state) {
    TempFolder folder;
    engine::PrefsStore store(folder.path());
    TenKeys ten;
    int32_t value = 0;
    for (auto _ : state) {
        ten.write(store, ++value);
        store.commit();
    }
}
BENCHMARK(BM_PrefsTenWritesAndCommit)->Repetitions(5)->ReportAggregatesOnly(true);

// The same at 250 commits a second (every frame writing, four times 60 fps), with checkpoints
// running on the worker meanwhile: "worst_us" is the slowest commit, where a checkpoint stall
// would show.
void BM_PrefsCommitEveryFrame(benchmark::State& state) {
    TempFolder folder;
    engine::PrefsStore store(folder.path());
    TenKeys ten;
    int32_t value = 0;
    double worst = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ten.write(store, ++value);
        store.commit();
        auto took = std::chrono::steady_clock::now() - start;
        worst = std::max(worst, std::chrono::duration<double, std::micro>(took).count());
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        state.ResumeTiming();
    }
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_PrefsCommitEveryFrame)->Iterations(500)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_PrefsReadInt(benchmark::State& state) {
    TempFolder folder;
    engine::PrefsStore store(folder.path());
    for (int i = 0; i < 200; ++i)
        store.setInt("quantity" + std::to_string(i), i);
    store.commit();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("quantity112", 0));
}
BENCHMARK(BM_PrefsReadInt);

}  // namespace
