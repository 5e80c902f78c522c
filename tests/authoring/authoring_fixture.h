#pragma once
// The shop as the app plays it, on a copy of the game's assets that a test may change, past the
// opening and the guide: the app's world, a fresh store, and the helpers to change a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/random_seed.h"
#include "engine/core/world.h"
#include "engine_interface/prefs.h"
#include "engine_interface/time.h"
#include "game_common/prefs_constants.h"
#include "tests/support/app_world.h"
#include "tests/support/play.h"
#include "tests/support/temp_folder.h"

namespace authoring_test {

inline constexpr float kFrame = 1 / 60.f;

class Shop : public ::testing::Test {
protected:
    Shop() {
        std::filesystem::copy(SHOPKEEP_ASSETS_DIR, assets.path() + "/assets",
                              std::filesystem::copy_options::recursive);
        world = makeAppWorld(data.path(), assetsFolder());
        engine::random::seed(5);
        engine::time::setTimeScale(1);
        engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
        engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
    }
    ~Shop() override { world->shutdown(); }

    std::string assetsFolder() const { return assets.path() + "/assets"; }
    nlohmann::json readAsset(const std::string& file) const {
        std::ifstream in(assetsFolder() + "/" + file);
        return nlohmann::json::parse(in);
    }
    /// Writes the file as an editor saves it: in place, closed after writing.
    void writeAsset(const std::string& file, const std::string& text) const {
        std::ofstream(assetsFolder() + "/" + file, std::ios::trunc) << text;
    }
    void writeAsset(const std::string& file, const nlohmann::json& j) const {
        writeAsset(file, j.dump(2));
    }
    void load(const char* scene = "GamePlay") {
        ASSERT_TRUE(world->loadSceneNow(scene));
        world->frame(kFrame);
    }
    void play(double seconds) { ::play(*world, seconds, kFrame); }

    TempFolder data, assets;
    std::unique_ptr<engine::World> world;
};

}  // namespace authoring_test
