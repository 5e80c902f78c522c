#pragma once
// The gameplay scene as the app loads it, on a fresh store, past the opening: a world with the
// app's modules, the real scene, and the scene's errors collected.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/engine_modules.h"
#include "engine/core/random_seed.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine_interface/log.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "game_common/prefs_constants.h"
#include "shop_trading/queue_customer.h"
#include "tests/support/app_world.h"
#include "tests/support/play.h"
#include "tests/support/temp_folder.h"

namespace gameplay_scene_test {

using engine::Vec3;

inline constexpr float kFrame = 1 / 60.f;
inline constexpr float kArrival = QueueCustomer::kArrivalDistance;
inline constexpr float kCustomerRadius = 0.3f;  // the customers' capsule

class GameplayScene : public ::testing::Test {
protected:
    GameplayScene() {
        world = makeAppWorld(folder.path());
        engine::random::seed(11);
        // A visit after the opening animation, which hides the player: the shop is in play
        // from the first frame, and the customers wait for the guide (or the test) to start.
        engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
        listener = engine::log::addListener([this](engine::log::Level level, std::string_view m) {
            if (level == engine::log::Level::Error) errors.emplace_back(m);
        });
        engine::time::setTimeScale(1);
    }
    ~GameplayScene() override {
        engine::log::removeListener(listener);
        world->shutdown();
    }
    void load() {
        ASSERT_TRUE(world->loadSceneNow("GamePlay"));
        world->frame(kFrame);
    }
    void play(double seconds) { ::play(*world, seconds, kFrame); }
    static engine::Object& tagged(const char* tag) {
        engine::Object* o = engine::findWithTag(tag);
        if (!o) throw std::runtime_error(std::string("nothing tagged ") + tag);
        return *o;
    }
    static std::vector<QueueCustomer*> customers(const char* tag) {
        std::vector<engine::Object*> objects;
        engine::findAllWithTag(tag, objects);
        std::vector<QueueCustomer*> out;
        for (auto* o : objects)
            if (auto* c = o->getComponent<QueueCustomer>()) out.push_back(c);
        return out;
    }

    TempFolder folder;
    std::unique_ptr<engine::World> world;
    std::vector<std::string> errors;
    int listener = 0;
};

}  // namespace gameplay_scene_test
