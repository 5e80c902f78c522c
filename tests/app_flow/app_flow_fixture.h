#pragma once
// The app's flow on small fixture scenes (tests/app_flow/data): every scene of the game
// settings, each with a back key and a button, the two loading scenes with their manager, and
// a damaged scene file. A fresh world and store of settings per fixture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/engine_modules.h"
#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/platform/data_folder.h"
#include "engine_interface/audio.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "game_common/prefs_constants.h"
#include "tests/support/app_world.h"
#include "tests/support/play.h"
#include "tests/support/temp_folder.h"

namespace app_flow_test {

class Flow {
public:
    Flow() {
        world_ = makeAppWorld(folder_.path(), SHOPKEEP_TEST_DATA);
        engine::audio::setListenerVolume(1);  // the app's, kept across worlds
    }

    engine::World& world() { return *world_; }
    void frame() { world_->frame(kTestFrameSeconds); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void seconds(double s) { play(*world_, s); }

    /// Loads `scene` now and runs its first frame (its components start).
    void open(const std::string& scene) {
        ASSERT_TRUE(world_->loadSceneNow(scene)) << scene;
        frame();
    }
    /// The back key down for one frame.
    void backKey() {
        engine::input::inject::keyDown("Escape");
        frame();
        engine::input::inject::keyUp("Escape");
        frame();
    }
    const std::string& scene() const { return world_->activeSceneName(); }
    std::string sceneToLoad() const {
        return engine::prefs::getString(PrefsConstants::AFTER_LOADING_SCENE_NAME, "(none)");
    }
    float timeScale() const { return world_->timeScale(); }

    template <class T>
    T& component(const std::string& path) {
        engine::Object* o = engine::findByPath(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) ADD_FAILURE() << "no " << T::kTypeName << " at " << path;
        return *c;
    }
    bool active(const std::string& path) const {
        engine::Object* o = engine::findByPath(path);
        return o && o->activeInHierarchy();
    }

private:
    TempFolder folder_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace app_flow_test
