// The fault of a change kept out, on screen over the running shop in a window (run under Xvfb):
// a panel at the top centre, until the file is mended. The frame is also written to
// build/screenshots/live_reload_fault.png, the picture the README shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/engine_modules.h"
#include "engine/authoring/live_reload.h"
#include "engine/core/random_seed.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine_interface/prefs.h"
#include "game_common/prefs_constants.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// The share of the pixels of the rectangle that are the panel's dark red.
double panelShare(engine::Renderer& renderer, int x, int y, int w, int h) {
    // Filled by readPixels with four bytes a pixel. Only the first three channels are judged, so
    // alpha has no say.
    std::vector<uint8_t> rgba;
    // A frame is drawn first, so that the pixels read back show the world as the last
    // world.frame() left it.
    renderer.drawFrame();
    renderer.readPixels(x, y, w, h, rgba);
    size_t red = 0;
    // The bound i + 3 keeps every step on a whole pixel, and an empty buffer is skipped and gives
    // a share of 0.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        red += rgba[i] > 90 && rgba[i] < 140 && rgba[i + 1] < 40 && rgba[i + 2] < 40;
    // The share is of the area asked for, not of the bytes that came back: 440 by 40 is 17600
    // pixels, so a share above 0.5 takes more than 8800 red ones.
    return double(red) / double(w * h);
}

TEST(ReloadOverlay, TheFaultStaysOnScreenUntilTheFileIsMended) {
    registerTypes();
    TempFolder data, assets;
    // The test breaks a template on disk, so it works on a copy and leaves the project's own
    // assets alone.
    std::filesystem::copy(SHOPKEEP_ASSETS_DIR, assets.path(),
                          std::filesystem::copy_options::recursive);
    engine::platform::setDataFolder(data.path());
    auto window = engine::Window::open({.title = "live reload", .frameCap = 0});
    ASSERT_NE(window, nullptr) << "no window (run under Xvfb)";
    engine::World world(engine::WorldOptions{.assetsFolder = assets.path(), .headless = false});
    addEngineModules(world, AppOptions{}, window.get());
    // Watches the same copied folder that the world loads from, the one in which the template is
    // changed below.
    auto& reload = world.addModule(std::make_unique<engine::LiveReload>(assets.path()));
    engine::random::seed(7);
    engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
    engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
    ASSERT_TRUE(world.loadSceneNow("GamePlay"));
    // 540 frames of 1/60 s, nine seconds of play, before the first look at the screen.
    for (int i = 0; i < 9 * 60; ++i)
        world.frame(kFrame);
    auto& renderer = *world.module<engine::Renderer>();
    // The baseline: without it, dark red in the shop's own picture could pass for the panel.
    EXPECT_LT(panelShare(renderer, 420, 14, 440, 40), 0.05) << "a panel before any fault";

    const std::string file = assets.path() + "/templates/BuyerAda.json";
    std::ifstream in(file);
    const nlohmann::json good = nlohmann::json::parse(in);
    nlohmann::json bad = good;
    // The text stays well-formed JSON, so the fault has to come from the value and not from the
    // parser.
    bad["objects"][0]["components"][2]["speed"] = "fast";
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before the next frame runs.
    std::ofstream(file, std::ios::trunc) << bad.dump(2);
    for (int i = 0; i < 30; ++i)
        world.frame(kFrame);
    // Asserted before the pixels are looked at, so a change that was not noticed is told apart
    // from a panel that was not drawn.
    ASSERT_NE(reload.faults(), "");
    EXPECT_GT(panelShare(renderer, 420, 14, 440, 40), 0.5) << "no panel with the fault";
    std::filesystem::create_directories(SHOPKEEP_BINARY_DIR "/screenshots");
    EXPECT_TRUE(renderer.capture(SHOPKEEP_BINARY_DIR "/screenshots/live_reload_fault.png", 1));

    std::ofstream(file, std::ios::trunc) << good.dump(2);
    // Two frames are all that the mended file gets to be taken in and the fault to be cleared.
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_EQ(reload.faults(), "");
    EXPECT_LT(panelShare(renderer, 420, 14, 440, 40), 0.05) << "the panel outlived the fault";
    world.shutdown();
}

}  // namespace
