// The menu scenes as the app runs them, headless: loading one and stepping its first frame,
// and a frame once it stands (the main menu with its coin display counting up).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kFrame = 1 / 60.f;
const char* const kMenus[] = {"MainMenu", "LevelSelection", "Garage"};

/// A headless app world on a data folder of its own.
struct MenuWorld {
    TempFolder folder;
    std::unique_ptr<engine::World> world;

    MenuWorld() : world(makeAppWorld(folder.path())) { engine::time::setTimeScale(1); }
    ~MenuWorld() { world->shutdown(); }

    bool load(const char* scene) {
        if (!world->loadSceneNow(scene)) return false;
        world->frame(kFrame);
        return true;
    }
};

void BM_MenuSceneLoadAndFirstFrame(benchmark::State& state) {
    MenuWorld app;
    const char* scene = kMenus[state.range(0)];
    state.SetLabel(scene);
    if (!app.load(scene)) return state.SkipWithError("the scene does not load");
    for (auto _ : state) {
        const bool loaded = app.load(scene);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_MenuSceneLoadAndFirstFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    MenuWorld app;
    const char* scene = kMenus[state.range(0)];
    state.SetLabel(scene);
    if (!app.load(scene)) return state.SkipWithError("the scene does not load");
    for (auto _ : state)
        app.world->frame(kFrame);
}
BENCHMARK(BM_MenuFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The welcome gift counting up on the main menu: 500 coins in steps of 2, with its sound.
void BM_MainMenuFrameCountingCoins(benchmark::State& state) {
    MenuWorld app;
    if (!app.load("MainMenu")) return state.SkipWithError("the scene does not load");
    auto* claim = engine::findByPath("MainMenuUI/WelcomeBonusDialog/Window/ClaimBtn");
    if (!claim) return state.SkipWithError("no claim button");
    claim->getComponent<engine::Button>()->press();
    for (auto _ : state)
        app.world->frame(kFrame);
}
BENCHMARK(BM_MainMenuFrameCountingCoins)->Iterations(240)->Unit(benchmark::kMicrosecond);

}  // namespace
