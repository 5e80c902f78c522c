#pragma once
// A story fixture scene (tests/story/data/scenes/NAME.json) in the app's headless world on a
// fresh store, with the game's own sounds and pictures, and helpers to step and look at it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/random_seed.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "tests/support/app_world.h"
#include "tests/support/log_capture.h"
#include "tests/support/play.h"
#include "tests/support/temp_folder.h"

namespace story_test {

class StoryScene : public ::testing::Test {
protected:
    StoryScene() {
        world = makeAppWorld(folder.path());
        world->setSceneLoader(std::make_unique<engine::JsonSceneLoader>(SHOPKEEP_TEST_DATA));
        engine::random::seed(5);
        engine::time::setTimeScale(1);
    }
    ~StoryScene() override { world->shutdown(); }

    /// Loads the fixture scene and runs its first frame (everything has started).
    void load(const char* scene) {
        ASSERT_TRUE(world->loadSceneNow(scene)) << scene;
        frame();
    }
    void frame(float seconds = kTestFrameSeconds) { world->frame(seconds); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    /// Steps frames until `seconds` more of game time have passed.
    void play(double seconds) { ::play(*world, seconds); }
    /// Steps frames until `done` holds, at most `limit` game seconds; the game time it took.
    double until(const std::function<bool()>& done, double limit = 30) {
        const double start = engine::time::time();
        while (!done() && engine::time::time() < start + limit)
            frame();
        EXPECT_TRUE(done()) << "not within " << limit << " s";
        return engine::time::time() - start;
    }

    static engine::Object& at(const char* path) {
        engine::Object* o = engine::findByPath(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }
    template <class T>
    static T& get(const char* path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error(std::string("no such component on ") + path);
        return *c;
    }
    static bool shown(const char* path) { return at(path).activeInHierarchy(); }
    static const std::string& text(const char* path) { return get<engine::Text>(path).text; }

    TempFolder folder;
    std::unique_ptr<engine::World> world;
    LogCapture log;
};

}  // namespace story_test
