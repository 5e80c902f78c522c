// Engine overhead of the frame: per-frame calls of many components, and resuming routines.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine_interface/scenes.h"

using namespace engine;

namespace {

// Three types with trivial bodies, so what is measured is the engine's part of a frame.
template <int N>
struct Ticker : Component {
    static constexpr const char* kTypeName = N == 0   ? "BenchTickerA"
                                             : N == 1 ? "BenchTickerB"
                                                      : "BenchTickerC";
    int ticks = 0;
    void update() { ++ticks; }
};

void BM_Frame1000Objects3Components(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) {
        Object& o = createObject("Object");
        o.addComponent<Ticker<0>>();
        o.addComponent<Ticker<1>>();
        o.addComponent<Ticker<2>>();
    }
    world.frame(1 / 60.f);  // the starts
    for (auto _ : state)
        world.frame(1 / 60.f);
    state.counters["calls"] = 3000;
}
BENCHMARK(BM_Frame1000Objects3Components)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
    static constexpr const char* kTypeName = "BenchWaiter";
};

Routine everyFrame() {
    while (true)
        co_await wait::frame();
}

void BM_Resume10000FrameWaits(benchmark::State& state) {
    constexpr int kRoutines = 10000;
    World world;
    // A hundred owners of a hundred routines each.
    for (int i = 0; i < kRoutines / 100; ++i) {
        Waiter& w = createObject("Waiter").addComponent<Waiter>();
        for (int j = 0; j < 100; ++j)
            w.startRoutine(everyFrame());
    }
    world.frame(1 / 60.f);
    for (auto _ : state)
        world.frame(1 / 60.f);
    state.counters["per_routine"] =
        benchmark::Counter(double(kRoutines), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_Resume10000FrameWaits)->Unit(benchmark::kMicrosecond);

}  // namespace
