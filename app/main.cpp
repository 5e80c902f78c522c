// Shopkeep: starts the engine, registers the game, and plays, checks assets or runs a script.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <tuple>

#include "app/app_options.h"
#include "app/authoring_tools.h"
#include "app/engine_modules.h"
#include "app/playtest_runner.h"
#include "app/session_recorder.h"
#include "app/window_events.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/log.h"
#include "engine_interface/platform.h"
#include "engine_interface/screen.h"
#include "engine_interface/texture.h"
#include "game_common/game_settings.h"
#include "game_common/player_settings.h"

namespace {

// A folder given with --assets must look like one: a typo would otherwise check nothing and
// report every asset good, or play a scene-less game.
std::string assetsFolderProblem(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(folder) / "scenes", ec))
        return "--assets '" + folder + "' is not an assets folder (it holds no scenes/ folder)";
    return {};
}

int checkAssets(const AppOptions& options) {
    engine::World world(engine::WorldOptions{.assetsFolder = options.assetsDir});
    world.setSceneLoader(std::make_unique<engine::JsonSceneLoader>(world.options().assetsFolder));
    auto problems = engine::checkAssets(world.options().assetsFolder);
    // Scenes read only a picture's size; here every picture is decoded too.
    const std::filesystem::path root(world.options().assetsFolder);
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".png" && ext != ".jpg" && ext != ".jpeg")) continue;
        const std::string file = std::filesystem::relative(e.path(), root).generic_string();
        auto texture = engine::Texture::load(file);
        if (!texture || texture->pixels().empty())
            problems.push_back(file + ": not a picture that can be decoded");
    }
    for (auto& p : problems)
        std::cerr << p << "\n";
    std::cout << (problems.empty() ? "all assets are good\n"
                                   : std::to_string(problems.size()) + " bad file(s)\n");
    return problems.empty() ? 0 : 1;
}

int runScript(engine::World& world, const AppOptions& options) {
    std::ifstream in(options.script);
    if (!in) {
        std::cerr << "shopkeep: cannot read script '" << options.script << "'\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptLine> lines;
    std::string error;
    if (!parseScript(text.str(), lines, error)) {
        std::cout << "error " << error << "\n0 passed, 1 failed\n";
        return 1;
    }
    PlaytestRunner runner(world, options.frameTime, std::cout);
    runner.run(lines);
    return runner.failed() == 0 ? 0 : 1;
}

/// The first scene: the start-up loading scene, else the gameplay scene.
std::string firstScene() {
    using AdsPackage::GameSettings;
    for (const std::string& name :
         {GameSettings::getStartupLoadingSceneName(), GameSettings::getGamePlaySceneName()})
        if (engine::scenes::exists(name)) return name;
    return "Placeholder";
}

/// SDL's game controllers, open while the window is: pads come and go as events.
struct Gamepads {
    Gamepads() { engine::input::startGamepads(); }
    ~Gamepads() { engine::input::stopGamepads(); }
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
};

// What the game holds while it plays: owned here, since in the browser the app loop runs on
// after main() has returned.
struct Session {
    std::unique_ptr<engine::Window> window;  // first: outlives the world, whose renderer uses it
    std::unique_ptr<Gamepads> gamepads;      // closed before the window
    std::unique_ptr<engine::World> world;
    AuthoringTools tools;
    float frameTime = 0;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    int exitCode = 0;
};

/// Ends a run: stored settings commit and close. Writes that could not be stored are logged by
/// key; a headless run also fails on them.
int finish(engine::World& world, const AppOptions& options, int result) {
    world.shutdown();
    if (options.headless && !world.module<engine::PrefsStore>()->allStored()) return 3;
    return result;
}

int play(std::unique_ptr<engine::World> world, std::unique_ptr<engine::Window> window,
         std::unique_ptr<Gamepads> gamepads, AuthoringTools tools, const AppOptions& options) {
    const std::string scene = firstScene();
    if (tools.recorder) tools.recorder->begin(std::random_device{}(), scene);
    if (!world->loadSceneNow(scene)) return 1;
    auto session = std::make_shared<Session>(Session{.window = std::move(window),
                                                     .gamepads = std::move(gamepads),
                                                     .world = std::move(world),
                                                     .tools = tools,
                                                     .frameTime = options.frameTime});
    engine::platform::runAppLoop(
        [session] {
            float dt = session->frameTime;
            if (session->window) {
                pumpWindowEvents(*session->window, session->tools);
                auto now = std::chrono::steady_clock::now();
                // A recording's frames are the frame time each, so that its replay steps the same.
                if (!session->tools.recorder)
                    dt = std::chrono::duration<float>(now - session->last).count();
                session->last = now;
            }
            session->world->frame(dt);  // the renderer presents and keeps the frame cap
            return !engine::platform::quitRequested();
        },
        [session, options] { session->exitCode = finish(*session->world, options, 0); });
    return session->exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = parseAppOptions(argc, argv, error);
    if (!options) {
        std::cerr << "shopkeep: " << error << "\n" << kUsage;
        return 2;
    }
    if (options->help) {
        std::cout << kUsage << "\nplaytest script commands (--headless --script FILE):\n"
                  << PlaytestRunner::commandHelp();
        return 0;
    }
    if (std::string problem = assetsFolderProblem(options->assetsDir); !problem.empty()) {
        std::cerr << "shopkeep: " << problem << "\n";
        return 2;
    }
    registerTypes();
    if (options->checkAssets) return checkAssets(*options);
    // A folder given but unusable stops the program: falling back to the default folder would
    // play on, and overwrite, the player's own store.
    if (options->dataDir)
        if (std::string problem = engine::platform::setDataFolder(*options->dataDir);
            !problem.empty()) {
            std::cerr << "shopkeep: " << problem << "\n";
            return 2;
        }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<Gamepads> gamepads;  // closed before the window
    if (!options->headless) {
        engine::WindowOptions windowOptions;
        if (options->windowSize)
            std::tie(windowOptions.width, windowOptions.height) = *options->windowSize;
        window = engine::Window::open(windowOptions);
        if (!window) {
            std::cerr
                << "shopkeep: cannot open a window (see the log); --headless runs without one\n";
            return 1;
        }
        engine::screen::setSize(window->pixelWidth(), window->pixelHeight());
        gamepads = std::make_unique<Gamepads>();
    } else if (options->windowSize) {
        engine::screen::setSize(options->windowSize->first, options->windowSize->second);
    }
    auto world = std::make_unique<engine::World>(
        engine::WorldOptions{.assetsFolder = options->assetsDir, .headless = options->headless});
    addEngineModules(*world, *options, window.get());
    const engine::PrefsStore& prefs = *world->module<engine::PrefsStore>();
    // The folder asked for holds a store that would keep no change: stop, as for a folder that
    // cannot be written, rather than play on and lose every write.
    if (options->dataDir && !prefs.writable()) {
        std::cerr << "shopkeep: the stored settings in '" << prefs.path()
                  << "' cannot be written (see the log)\n";
        return 2;
    }
    // The player's settings (volumes, look, frame cap, fullscreen) hold from the first frame.
    PlayerSettings::applyStored();
    AuthoringTools tools;
    if (std::string problem; !addAuthoringTools(*world, *options, window.get(), tools, problem)) {
        std::cerr << "shopkeep: " << problem << "\n";
        return 2;
    }
    if (!options->script.empty()) return finish(*world, *options, runScript(*world, *options));
    // In the browser this returns at once, and the page plays on.
    return play(std::move(world), std::move(window), std::move(gamepads), tools, *options);
}
