// The ten levels as the app plays them, headless: loading the gameplay scene laid out for each
// level with its nav mesh already baked into the data folder; and a frame at each level's
// busiest moment. That moment is found by playing the level's own completion playtest through
// once, command by command, and taking the command whose frames took longest on average (the
// conversations, the black-outs, the followers, the story camera and the customers all
// counted); the playtest is then played again up to that command, and its frames are timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/playtest_runner.h"
#include "app/playtest_script.h"
#include "engine/core/world.h"
#include "engine_interface/prefs.h"
#include "engine_interface/time.h"
#include "game_common/prefs_constants.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kFrame = 1 / 60.f;
constexpr int kLevels = 10;
constexpr long kFewestFramesOfAMoment = 30;  // a moment is at least half a second of play

/// A headless app world on a data folder of its own.
struct LevelWorld {
    TempFolder folder;
    std::unique_ptr<engine::World> world = makeAppWorld(folder.path());
    ~LevelWorld() { world->shutdown(); }
};

std::vector<ScriptLine> completionScript(int level) {
    const std::string path = std::string(SHOPKEEP_SOURCE_DIR) + "/tests/playtests/level" +
                             (level < 9 ? "0" : "") + std::to_string(level + 1) +
                             "_complete.script";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptLine> lines;
    std::string error;
    if (!in || !parseScript(text.str(), lines, error)) lines.clear();
    return lines;
}

void BM_LevelSceneLoadFromNavCache(benchmark::State& state) {
    LevelWorld app;
    engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
    engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
    engine::prefs::setInt(PrefsConstants::FREE_MODE, 0);
    engine::prefs::setInt(PrefsConstants::SELECTED_LEVEL, int(state.range(0)));
    // The first load bakes the nav mesh into the cache and builds the level templates.
    if (!app.world->loadSceneNow("GamePlay")) return state.SkipWithError("GamePlay does not load");
    app.world->frame(kFrame);
    for (auto _ : state) {
        const bool loaded = app.world->loadSceneNow("GamePlay");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LevelSceneLoadFromNavCache)->DenseRange(0, kLevels - 1)->Unit(benchmark::kMillisecond);

/// The command of the level's playtest whose frames take longest on average.
size_t busiestCommand(const std::vector<ScriptLine>& lines) {
    LevelWorld app;
    std::ostringstream quiet;
    PlaytestRunner runner(*app.world, kFrame, quiet);
    size_t busiest = 0;
    double longest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const long frames = engine::time::frameCount();
        const auto start = std::chrono::steady_clock::now();
        runner.run({lines[i]});
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long ran = engine::time::frameCount() - frames;
        if (ran >= kFewestFramesOfAMoment && seconds / double(ran) > longest) {
            longest = seconds / double(ran);
            busiest = i;
        }
    }
    return busiest;
}

void BM_LevelFrameAtBusiestMoment(benchmark::State& state) {
    const std::vector<ScriptLine> lines = completionScript(int(state.range(0)));
    if (lines.empty()) return state.SkipWithError("no completion playtest for the level");
    const size_t busiest = busiestCommand(lines);
    LevelWorld app;
    std::ostringstream quiet;
    PlaytestRunner runner(*app.world, kFrame, quiet);
    runner.run({lines.begin(), lines.begin() + long(busiest)});
    if (runner.failed() > 0) return state.SkipWithError("the playtest fails before the moment");
    for (auto _ : state)
        app.world->frame(kFrame);
    state.counters["line"] = double(lines[busiest].number);
}
// Half a second of play from the start of the busiest command.
BENCHMARK(BM_LevelFrameAtBusiestMoment)
    ->DenseRange(0, kLevels - 1)
    ->Iterations(kFewestFramesOfAMoment)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
