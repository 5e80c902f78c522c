/*
 * Runs a real engine world on the test data as a Google Test base class, moved on by hand one
 * frame at a time. A test writes its prefs once open() has run, then calls load(), which loads a
 * scene and runs one frame, and from there the stepping helpers pass the time. Another open()
 * restarts the app over the same folder, so stored values survive while the scene is gone. The
 * static helpers look things up in whatever scene is loaded at that moment.
 */
#pragma once
// The gameplay fixture scene over a fresh store of settings, and helpers to step it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_flow/sound_manager.h"
#include "characters/characters_types.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/object.h"
#include "engine_interface/player.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "engine_interface/touch_controls.h"
#include "engine_interface/ui.h"
#include "level_play/game_manager.h"
#include "level_play/level_play_types.h"
#include "shop_trading/customer_spawn_handler.h"
#include "shop_trading/shop_trading_types.h"
#include "story/story_types.h"
#include "tests/support/play.h"
#include "tests/support/temp_folder.h"

namespace level_play_test {

constexpr float kFrame = 1 / 60.f;

inline void registerFixtureTypes() {
    using namespace engine;
    registerType<Canvas>();
    registerType<Image>();
    registerType<Text>();
    registerType<Button>();
    registerType<Joystick>();
    registerType<ThirdPersonCamera>();
    registerType<TouchPad>();
    registerType<AudioSource>();
    registerType<AdsPackage::SoundManager>();
    registerLevelPlayTypes();
    registerStoryTypes();
    registerCharactersTypes();
    registerShopTradingTypes();
}

class Gameplay : public ::testing::Test {
protected:
    Gameplay() { open(); }

    /// A new run of the app on the same store (the old one commits and closes first).
    void open() {
        // The old world has to be gone before the next is built, since make_unique alone would
        // construct the new one while the old still held the same folder.
        world.reset();
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA});
        registerFixtureTypes();
        world->addModule(std::make_unique<engine::PrefsStore>(folder.path()));
        world->setSceneLoader(std::make_unique<engine::JsonSceneLoader>(SHOPKEEP_TEST_DATA));
        engine::time::setTimeScale(1);
    }
    void load(const char* scene = "gameplay") {
        // A failed assertion leaves load() only, before its frame; the calling test goes on.
        ASSERT_TRUE(world->loadSceneNow(scene)) << scene;
        frame();
    }
    void frame(float seconds = kFrame) { world->frame(seconds); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    /// Steps frames until `seconds` more of game time have passed.
    void play(double seconds) { ::play(*world, seconds, kFrame); }

    /// Steps frames of `frameSeconds` until `done` holds; false after 1000 real seconds.
    template <class Done>
    bool frameUntil(Done done, float frameSeconds = kFrame) {
        // The limit counts unscaled time, so the loop also ends when the game is paused or slowed.
        // The condition is tested before the first frame, so one that holds already costs none.
        const double limit = engine::time::unscaledTime() + 1000;
        while (!done()) {
            if (engine::time::unscaledTime() > limit) return false;
            frame(frameSeconds);
        }
        return true;
    }

    static engine::Object& at(const char* path) {
        engine::Object* o = engine::findByPath(path);
        // A wrong path throws, which Google Test reports as a failure of the test, instead of
        // leaving a null to be dereferenced.
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }
    static bool shown(const char* path) { return at(path).activeInHierarchy(); }
    static const std::string& text(const char* path) {
        return at(path).getComponent<engine::Text>()->text;
    }
    /// The joystick and the look pad draw and take touches.
    static bool joystickOn(const char* lookPad) {
        return at("Touch Controls/Joystick").getComponent<engine::Image>()->enabled() &&
               at("Touch Controls/Joystick/Handle").getComponent<engine::Image>()->enabled() &&
               at(lookPad).getComponent<engine::TouchPad>()->enabled();
    }
    static GameManager& manager() { return *GameManager::Instance; }
    static CustomerSpawnHandler& spawner() { return *CustomerSpawnHandler::instance; }

    // Declared before the world so that it is destroyed after it: the store still has its folder
    // while the world closes.
    TempFolder folder;
    std::unique_ptr<engine::World> world;
};

}  // namespace level_play_test
