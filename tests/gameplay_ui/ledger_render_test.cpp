// The ledger as drawn in a window (run under Xvfb), after a few minutes of a scripted player's
// trading: the chart's line is drawn by the UI toolkit across the chart, from the books' start
// at its left edge to now at its right, in the line's colour; the page's rows show their deals.
// With SHOPKEEP_SCREENSHOTS set to a folder, the frame is also written there as ledger.png.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/engine_modules.h"
#include "engine/core/random_seed.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "shop_trading/customer_spawn_handler.h"
#include "shop_trading/ledger.h"
#include "shop_trading/player_raycast_handler.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trading_player.h"

namespace {

constexpr float kFrame = 1 / 60.f;
constexpr double kTrading = 240;  // game seconds
constexpr std::array<int, 3> kLine{0x4C, 0xD2, 0x7A};

// Four minutes of play at the counter, headless (a window would draw every one of its frames).
void tradeHeadless(const std::string& folder) {
    auto world = makeAppWorld(folder);
    engine::random::seed(3);
    engine::time::setTimeScale(1);
    engine::prefs::setInt("startanimation", 1);
    engine::prefs::setInt("GuideLine", 1);
    ASSERT_TRUE(world->loadSceneNow("GamePlay"));
    world->frame(kFrame);
    CustomerSpawnHandler::instance->CustomerSpawn();
    TradingPlayer player;
    for (double next = 0; engine::time::time() < kTrading;) {
        world->frame(kFrame);
        if (engine::time::time() >= next) player.serve(), next += 2;
    }
    ASSERT_GE(player.closed().size(), 10u);
    world->shutdown();
}

TEST(LedgerRender, AfterAFewMinutesOfTradingTheChartIsALineAcrossAndTheRowsShowTheDeals) {
    TempFolder data;
    tradeHeadless(data.path());

    auto window = engine::Window::open({.title = "ledger", .frameCap = 0});
    ASSERT_NE(window, nullptr);
    engine::screen::setSize(window->pixelWidth(), window->pixelHeight());
    engine::platform::setDataFolder(data.path());
    engine::World world(engine::WorldOptions{.headless = false});
    addEngineModules(world, AppOptions{}, window.get());
    ASSERT_TRUE(world.loadSceneNow("GamePlay"));
    world.frame(kFrame);
    engine::findByPath("PlayerSam")->getComponent<PlayerRaycastHandler>()->Computer();
    engine::findByPath("GameplayUI/LedgerPanel")->setActive(true);
    for (int i = 0; i < 3; ++i)
        world.frame(kFrame);
    auto& renderer = *world.module<engine::Renderer>();
    if (const char* folder = std::getenv("SHOPKEEP_SCREENSHOTS")) {
        EXPECT_TRUE(renderer.capture(std::string(folder) + "/ledger.png", 1));
    }
    renderer.drawFrame();

    const auto* line = engine::findByPath("GameplayUI/LedgerPanel/Window/Chart/Line");
    const engine::Rect r = line->getComponent<engine::RectTransform>()->screenRect();
    ASSERT_GT(r.width, 100);
    std::vector<uint8_t> rgba;
    renderer.readPixels(int(r.x), int(r.y), int(r.width), int(r.height), rgba);
    auto isLine = [&](int x, int y) {
        const uint8_t* p = &rgba[size_t(y * int(r.width) + x) * 4];
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(p[i]) - kLine[size_t(i)]) > 12) return false;
        return true;
    };
    // Every tenth of the chart's width has the line in some row of its pixels.
    for (int tenth = 0; tenth < 10; ++tenth) {
        const int x = int((float(tenth) + 0.5f) * r.width / 10);
        bool found = false;
        for (int y = 0; y < int(r.height) && !found; ++y)
            found = isLine(x, y);
        EXPECT_TRUE(found) << "no line at " << tenth << "/10 of the chart";
    }
    const auto* item = engine::findByPath("GameplayUI/LedgerPanel/Window/Rows/Row0/Cell2")
                           ->getComponent<engine::Text>();
    EXPECT_EQ(item->text, Ledger::newest(0).item);
    EXPECT_FALSE(item->text.empty());
    world.shutdown();
}

}  // namespace
