// A session played in the window build under Xvfb, with input made as the window makes it (SDL
// events through the program's own event path): walk, aim, sell, buy stock. Recorded with
// --record's recorder, then played back by the program headless: the stored settings and a dump
// of every object come out the same.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/authoring_tools.h"
#include "app/engine_modules.h"
#include "app/session_recorder.h"
#include "app/window_events.h"
#if SHOPKEEP_DEV_TOOLS
#include "engine/authoring/inspector.h"
#endif
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/dump.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"
#include "game_common/prefs_constants.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kFrame = 1 / 60.f;

class WindowSession {
public:
    explicit WindowSession(const std::string& recording) {
        registerTypes();
        engine::platform::setDataFolder(data.path());
        window = engine::Window::open({.title = "recorded session", .frameCap = 0});
        if (!window) return;
        world = std::make_unique<engine::World>(engine::WorldOptions{.headless = false});
        options.record = recording;
        addEngineModules(*world, options, window.get());
        std::string problem;
        ok = addAuthoringTools(*world, options, window.get(), tools, problem);
    }
    ~WindowSession() {
        if (world) world->shutdown();
    }

    /// One frame, with `events` pushed as the window would have them.
    void frame(const std::vector<SDL_Event>& events = {}) {
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        pumpWindowEvents(*window, tools);
        world->frame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    SDL_Event mouse(Uint32 type, engine::Vec2 at, engine::Vec2 moved = {0, 0}) const {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion = {type,
                        0,
                        SDL_GetWindowID(window->sdlWindow()),
                        0,
                        SDL_BUTTON_LMASK,
                        int(at.x),
                        int(at.y),
                        int(moved.x),
                        int(moved.y)};
        } else {
            e.button = {type,
                        0,
                        SDL_GetWindowID(window->sdlWindow()),
                        0,
                        SDL_BUTTON_LEFT,
                        Uint8(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                        1,
                        0,
                        int(at.x),
                        int(at.y)};
        }
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        return e;
    }
    /// The mouse pressed and let go over the middle of a button, a few frames apart.
    void clickOn(const std::string& path) {
        engine::Object* o = engine::findByPath(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        const engine::Vec2 at = o->getComponent<engine::RectTransform>()->screenRect().center();
        frame({mouse(SDL_MOUSEMOTION, at)});
        frame({mouse(SDL_MOUSEBUTTONDOWN, at)});
        frames(3);
        frame({mouse(SDL_MOUSEBUTTONUP, at)});
        frames(2);
    }
    /// The mouse dragged across the look pad, a step a frame.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps) {
        frame({mouse(SDL_MOUSEBUTTONDOWN, from)});
        for (int i = 1; i <= steps; ++i) {
            const engine::Vec2 at = from + (to - from) * (float(i) / float(steps));
            frame({mouse(SDL_MOUSEMOTION, at, (to - from) / float(steps))});
        }
        frame({mouse(SDL_MOUSEBUTTONUP, to)});
    }

    TempFolder data;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::World> world;
    AppOptions options;
    AuthoringTools tools;
    bool ok = false;
};

nlohmann::json dumpAll(const engine::World& world) {
    nlohmann::json all = nlohmann::json::array();
    for (engine::Object* root : world.roots())
        all.push_back(engine::dumpObject(*root));
    return all;
}

// The program's output of a headless run of `script` on a fresh data folder.
std::string replay(const std::string& script) {
    TempFolder data;
    const std::string command = std::string(SHOPKEEP_BINARY_DIR) +
                                "/shopkeep --headless --script '" + script + "' --data-dir '" +
                                data.path() + "' 2>/dev/null";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[65536];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

TEST(RecordedSession, ReplaysHeadlessToTheSameEnd) {
    TempFolder folder;
    const std::string recording = folder.file("session.script");
    nlohmann::json played;
    std::vector<std::pair<std::string, engine::PrefsStore::Value>> stored;
    {
        WindowSession s(recording);
        ASSERT_NE(s.window, nullptr) << "no window (run under Xvfb)";
        ASSERT_TRUE(s.ok);
        // A later visit, with no milk in stock: the first buyer wants milk (seed 7).
        engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
        engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
        s.tools.recorder->begin(7, "GamePlay");
        ASSERT_TRUE(s.world->loadSceneNow("GamePlay"));
        s.frames(12 * 60);
        // Aim: a small turn on the look pad and back, the crosshair stays on the buyer.
        s.drag({1000, 400}, {1012, 396}, 6);
        s.drag({1000, 400}, {988, 404}, 6);
        s.frames(10);
        // Sell, with stock bought from the offer on the way.
        s.clickOn("GameplayUI/GamePanel/Actions/SellBtn");
        s.clickOn("GameplayUI/OfferPanel/Window/InventroyBtn");
        s.clickOn("GameplayUI/PurchaseViewPanel/Window/Pages/Page0/Tile3");
        s.clickOn("GameplayUI/PurchaseSubPanel/Window/ConfirmBtn");
        const int paid = 2000 - engine::prefs::getInt("TotalCoins");
        EXPECT_GT(paid, 0) << "no stock was bought";
        s.clickOn("GameplayUI/PurchaseViewPanel/Window/Header/BackBtn");
        s.clickOn("GameplayUI/OfferPanel/Window/SellBtn");
        // Walk: forward a little, and a tap of the key.
        s.frame({WindowSession::key(SDL_KEYDOWN, SDLK_w)});
        s.frames(20);
        s.frame({WindowSession::key(SDL_KEYUP, SDLK_w)});
        s.frame({WindowSession::key(SDL_KEYDOWN, SDLK_a)});
        s.frame({WindowSession::key(SDL_KEYUP, SDLK_a)});
        s.frames(60);
#if SHOPKEEP_DEV_TOOLS
        // A change made in the inspector is part of the session too.
        engine::Object& coins = *engine::findByPath("GameplayUI/GamePanel/CoinBox/Coins");
        ASSERT_TRUE(
            s.tools.inspector->edit(coins, coins.getComponent<engine::Text>(), "fontSize", 44));
#endif
        s.frames(60);
        EXPECT_EQ(engine::prefs::getInt("quantity03"), 0) << "milk bought once and sold once";
        EXPECT_GT(engine::prefs::getInt("TotalCoins"), 2000 - paid) << "nothing was sold";
        played = dumpAll(*s.world);
        stored = s.world->module<engine::PrefsStore>()->values();
    }  // the recorder writes the end here

    std::ifstream in(recording);
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    for (const char* expected :
         {"seed 7\n", "screen 1280 720\n", "load GamePlay\n", "pointer down -1 1153 650\n",
          "pointer down -1 1000 400\n", "pointer move -1 1012 396\n",
          "hold W 0.35\nframes 1\nkey A\n", "expect-scene GamePlay\n", "expect-int TotalCoins "})
        EXPECT_NE(script.find(expected), std::string::npos) << expected << "\n" << script;
#if SHOPKEEP_DEV_TOOLS
    EXPECT_NE(
        script.find("frames 62\nset-field GameplayUI/GamePanel/CoinBox/Coins Text fontSize 44\n"
                    "frames 60\n"),
        std::string::npos)
        << script;
#endif

    // Every stored value is held to the session's, not only the changed ones the recording
    // checks; then the replay's objects are dumped.
    {
        std::ofstream more(recording, std::ios::app);
        for (const auto& [key, value] : stored)
            if (const int32_t* n = std::get_if<int32_t>(&value))
                more << "expect-int " << key << " " << *n << "\n";
            else
                more << "expect-string " << key << " "
                     << nlohmann::json(std::get<std::string>(value)) << "\n";
        more << "dump\n";
    }
    const std::string out = replay(recording);
    EXPECT_NE(out.find(" passed, 0 failed"), std::string::npos) << out.substr(0, 3000);
    EXPECT_EQ(out.find("\nFAIL line"), std::string::npos) << out.substr(0, 3000);
    const size_t from = out.find("\n[");
    const size_t to = out.find("\nads ");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << out.substr(0, 3000);
    const nlohmann::json replayed = nlohmann::json::parse(out.substr(from + 1, to - from));
    // On a difference, the JSON patch from the session's objects to the replay's says where.
    EXPECT_TRUE(replayed == played)
        << nlohmann::json::diff(played, replayed).dump(1).substr(0, 4000);
}

}  // namespace
