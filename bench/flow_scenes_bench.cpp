// The app-flow scenes as the app runs them, headless: each loading and result scene loaded and
// its first frame stepped, a frame of the result screen, and the loading scene's step to the
// gameplay scene once its 2 s wait is over (the frame that loads play and play's first frame, the
// nav mesh cached).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine_interface/prefs.h"
#include "engine_interface/time.h"
#include "game_common/prefs_constants.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kFrame = 1 / 60.f;

struct FlowWorld {
    TempFolder folder;
    std::unique_ptr<engine::World> world;

    FlowWorld() : world(makeAppWorld(folder.path())) {}
    ~FlowWorld() { world->shutdown(); }
};

void BM_FlowSceneLoadAndFirstFrame(benchmark::State& state, const char* scene) {
    FlowWorld app;
    for (auto _ : state) {
        if (!app.world->loadSceneNow(scene)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        app.world->frame(kFrame);
    }
}
BENCHMARK_CAPTURE(BM_FlowSceneLoadAndFirstFrame, StartupLoading, "StartupLoading")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FlowSceneLoadAndFirstFrame, Loading, "Loading")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FlowSceneLoadAndFirstFrame, GameComplete, "GameComplete")
    ->Unit(benchmark::kMicrosecond);

// A frame of the game-complete screen once it stands: the back key's check, the sound
// manager's scene check, layout and input of the UI.
void BM_GameCompleteFrame(benchmark::State& state) {
    FlowWorld app;
    if (!app.world->loadSceneNow("GameComplete")) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (int i = 0; i < 10; ++i)
        app.world->frame(kFrame);
    for (auto _ : state)
        app.world->frame(kFrame);
}
BENCHMARK(BM_GameCompleteFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadingStepToGamePlay(benchmark::State& state) {
    FlowWorld app;
    engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
    engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
    engine::World& world = *app.world;
    world.loadSceneNow("GamePlay");  // bakes the nav mesh into the cache once
    for (auto _ : state) {
        state.PauseTiming();
        engine::prefs::setString(PrefsConstants::AFTER_LOADING_SCENE_NAME, "GamePlay");
        world.loadSceneNow("Loading");
        const double end = engine::time::time() + 2 - kFrame / 2;
        while (engine::time::time() < end)
            world.frame(kFrame);
        state.ResumeTiming();
        while (world.activeSceneName() != "GamePlay")
            world.frame(kFrame);
        world.frame(kFrame);
    }
}
BENCHMARK(BM_LoadingStepToGamePlay)->Unit(benchmark::kMillisecond);

}  // namespace
