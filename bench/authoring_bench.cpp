// The authors' tools: reloading the gameplay scene in place after a change (every template read
// again, the changed file checked, the scene built, swapped in and started, what was played put
// back), the inspector's share of a frame while closed, and the recorder's share of a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "app/session_recorder.h"
#include "engine/authoring/live_reload.h"
#include "engine/core/random_seed.h"
#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine/platform/window.h"
#include "engine_interface/prefs.h"
#include "game_common/prefs_constants.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"
#if SHOPKEEP_DEV_TOOLS
#include "engine/authoring/inspector.h"
#endif

namespace {

constexpr float kFrame = 1 / 60.f;

struct AppWorld {
    TempFolder folder;
    std::unique_ptr<engine::World> world;
    explicit AppWorld(engine::Window* window = nullptr)
        : world(makeAppWorld(folder.path(), window)) {
        engine::random::seed(3);
        engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
        engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
    }
    ~AppWorld() { world->shutdown(); }
};

// A customer's template changed: the frame's whole reload, until the scene runs again.
void BM_GameplaySceneReloadInPlace(benchmark::State& state) {
    AppWorld app;
    auto& reload = app.world->addModule(std::make_unique<engine::LiveReload>(SHOPKEEP_ASSETS_DIR));
    if (!app.world->loadSceneNow("GamePlay")) return state.SkipWithError("GamePlay does not load");
    for (int i = 0; i < 120; ++i)
        app.world->frame(kFrame);  // bakes the nav mesh, customers come in
    const std::vector<std::string> changed{"templates/BuyerAda.json"};
    for (auto _ : state) {
        const bool taken = reload.filesChanged(changed);
        app.world->frame(kFrame);  // the new scene's starts, and what was played put back
        benchmark::DoNotOptimize(taken);
        if (!taken) return state.SkipWithError("the reload was kept out");
    }
    state.counters["reloads"] = double(reload.reloads());
}
BENCHMARK(BM_GameplaySceneReloadInPlace)->Unit(benchmark::kMillisecond);

// The recorder's work in a frame: none to write, or a drag's move to write (with the input
// module applying that move, which the game pays for anyway).
void BM_RecorderFrame(benchmark::State& state) {
    const bool moving = state.range(0) == 1;
    AppWorld app;
    TempFolder out;
    auto& recorder =
        app.world->addModule(std::make_unique<SessionRecorder>(out.file("session.script"), kFrame));
    recorder.begin(3, "GamePlay");
    auto& input = *app.world->module<engine::InputModule>();
    float x = 0;
    if (moving) {
        engine::input::inject::pointerDown(-1, {100, 100});
        input.beginFrame();
        recorder.beginFrame();
    }
    for (auto _ : state) {
        if (moving) {
            engine::input::inject::pointerMove(-1, {100 + (x += 1), 100});
            input.beginFrame();
        }
        recorder.beginFrame();
    }
    state.SetLabel(moving ? "a drag's move" : "no input");
}
BENCHMARK(BM_RecorderFrame)->Arg(0)->Arg(1);

#if SHOPKEEP_DEV_TOOLS
// The closed inspector in a frame: its frame hook, and a window event that is not its key. A
// window is needed to make one (under Xvfb on a machine without a display).
void BM_InspectorClosed(benchmark::State& state) {
    auto window = engine::Window::open({.title = "bench", .frameCap = 0});
    if (!window) return state.SkipWithError("no window");
    AppWorld app(window.get());
    auto& inspector = app.world->addModule(std::make_unique<engine::Inspector>(*window));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    for (auto _ : state) {
        inspector.afterLateUpdate(kFrame);
        benchmark::DoNotOptimize(inspector.handleEvent(motion));
    }
}
BENCHMARK(BM_InspectorClosed);
#endif

}  // namespace
