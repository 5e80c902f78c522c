// The gameplay scene as the app runs it: loading it with its nav mesh already baked into the
// data folder, and one frame at the busiest moment of play (six customers at their places, the
// offer panel open), headless and drawn in a 1280 x 720 window (software GL under Xvfb).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/random_seed.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/time.h"
#include "game_common/prefs_constants.h"
#include "shop_trading/customer_spawn_handler.h"
#include "shop_trading/queue_customer.h"
#include "shop_trading/selling_item_handler.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kFrame = 1 / 60.f;

/// An app world on a data folder of its own, headless or drawing into `window`.
struct GameplayWorld {
    TempFolder folder;
    std::unique_ptr<engine::World> world;

    explicit GameplayWorld(engine::Window* window = nullptr)
        : world(makeAppWorld(folder.path(), window)) {
        engine::time::setTimeScale(1);
    }
    ~GameplayWorld() { world->shutdown(); }

    bool load() {
        if (!world->loadSceneNow("GamePlay")) return false;
        world->frame(kFrame);
        return true;
    }
    void play(double seconds) {
        const double end = engine::time::time() + seconds;
        while (engine::time::time() < end - 1e-6)
            world->frame(kFrame);
    }
};

int customersAtPlaces() {
    int placed = 0;
    for (const char* tag : {"Buyer", "Seller"}) {
        std::vector<engine::Object*> objects;
        engine::findAllWithTag(tag, objects);
        for (engine::Object* o : objects)
            if (auto* c = o->getComponent<QueueCustomer>();
                c && (c->firstposoccur || c->secondposoccur || c->chairoccur))
                ++placed;
    }
    return placed;
}

void BM_GameplaySceneLoadFromNavCache(benchmark::State& state) {
    GameplayWorld app;
    if (!app.load()) return state.SkipWithError("GamePlay does not load");  // bakes and caches
    for (auto _ : state) {
        const bool loaded = app.load();
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_GameplaySceneLoadFromNavCache)->Unit(benchmark::kMillisecond);

/// Plays a later visit until the six places are filled and opens the buyer's offer; false, with
/// the reason in `error`, when that moment never comes.
bool playToPeak(GameplayWorld& app, const char*& error) {
    engine::random::seed(11);  // the same visit every run
    // A later visit: no first-start opening, the guide done, so customers come from the start.
    engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
    engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
    if (!app.load()) return error = "GamePlay does not load", false;
    for (int s = 0; s < 120 && customersAtPlaces() < 6; ++s)
        app.play(1);
    if (customersAtPlaces() < 6) return error = "the six places never filled", false;
    SellingItemHandler::instance->ShowSellingItem();  // the buyer's offer at the first place
    app.play(0.5);
    if (engine::Object* panel = engine::findByPath("GameplayUI/OfferPanel");
        !panel || !panel->activeSelf())
        return error = "the offer panel did not open", false;
    return true;
}

void BM_GameplayFrameAtPeak(benchmark::State& state) {
    GameplayWorld app;
    const char* error = nullptr;
    if (!playToPeak(app, error)) return state.SkipWithError(error);
    for (auto _ : state)
        app.world->frame(kFrame);
    state.counters["customers"] = customersAtPlaces();
}
// 5 s of play: short enough that no waiting customer runs out of patience meanwhile.
BENCHMARK(BM_GameplayFrameAtPeak)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The same moment drawn and presented, without vsync or a frame cap.
void BM_GameplayDrawnFrameAtPeak(benchmark::State& state) {
    auto window =
        engine::Window::open({.width = 1280, .height = 720, .vsync = false, .frameCap = 0});
    if (!window) return state.SkipWithError("no window (run under xvfb-run)");
    engine::screen::setSize(window->pixelWidth(), window->pixelHeight());
    {
        GameplayWorld app(window.get());
        const char* error = nullptr;
        if (!playToPeak(app, error)) return state.SkipWithError(error);
        for (auto _ : state)
            app.world->frame(kFrame);
        state.counters["customers"] = customersAtPlaces();
        const auto& drawn = app.world->module<engine::Renderer>()->lastFrame();
        state.counters["draw_calls"] = drawn.drawCalls;
        state.counters["triangles"] = double(drawn.triangles);
        state.counters["meshes_culled"] = drawn.meshesCulled;
    }
}
// Real time, and the CPU time of every thread (the software GPU's too): the work, which the
// machine's other load does not stretch.
BENCHMARK(BM_GameplayDrawnFrameAtPeak)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
