#pragma once
// A menu fixture scene (data/scenes/) over a fresh store of settings, with the sound and
// physics modules a menu scene has, and helpers to find and step it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_flow/app_flow_types.h"
#include "engine/audio/audio_module.h"
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/audio.h"
#include "engine_interface/persistent_objects.h"
#include "engine_interface/physics.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "tests/support/temp_folder.h"

namespace menu_test {

class MenuScene : public ::testing::Test {
protected:
    MenuScene() {
        using namespace engine;
        registerType<Canvas>();
        registerType<RectTransform>();
        registerType<Text>();
        registerType<Image>();
        registerType<Button>();
        registerType<AudioSource>();
        registerType<Rigidbody>();
        registerType<Slider>();
        registerType<PersistentObjects>();  // the loading scene the menus lead to
        registerAppFlowTypes();
        world.setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
        time::setTimeScale(1);
    }

    /// Loads `scene` and steps its first frame (everything has started).
    void load(const char* scene) {
        ASSERT_TRUE(world.loadSceneNow(scene)) << scene;
        frame();
    }
    void frame() { world.frame(1 / 60.f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    engine::Object& at(const char* path) {
        auto* o = engine::findByPath(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }
    bool shown(const char* path) { return at(path).activeInHierarchy(); }
    const std::string& text(const char* path) {
        return at(path).getComponent<engine::Text>()->text;
    }
    bool press(const char* path) { return at(path).getComponent<engine::Button>()->press(); }
    /// The scene the last scene change led to, once the frame that made it has ended.
    const std::string& sceneAfterFrame() {
        frame();
        return engine::scenes::activeName();
    }

    TempFolder folder;
    engine::World world{engine::WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA}};
    engine::PrefsStore& prefs =
        world.addModule(std::make_unique<engine::PrefsStore>(folder.path()));
    engine::PhysicsModule& physics = world.addModule(std::make_unique<engine::PhysicsModule>());
    engine::audio::AudioModule& audio =
        world.addModule(std::make_unique<engine::audio::AudioModule>(true));
};

/// A clip of `seconds` of a plain tone.
inline engine::AssetRef<engine::AudioClip> tone(const char* name, float seconds) {
    return {engine::AudioClip::fromSamples(name, 22050, 1,
                                           std::vector<int16_t>(size_t(seconds * 22050), 8192)),
            ""};
}

}  // namespace menu_test
