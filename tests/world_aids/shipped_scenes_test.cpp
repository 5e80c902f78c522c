// The screenshot camera is the authors' tool: no scene of the app's flow carries one that runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine_interface/scenes.h"
#include "game_common/prefs_constants.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"
#include "world_aids/screen_shot_script.h"

namespace {

TEST(ShippedScenes, CarryNoRunningScreenshotCamera) {
    const std::string scenes[] = {
        PrefsConstants::START_UP_LOADING_SCENE_NAME(), PrefsConstants::MAIN_MENU_SCENE_NAME(),
        PrefsConstants::LOADING_SCENE_NAME(),          PrefsConstants::LEVEL_SELECTION_SCENE_NAME(),
        PrefsConstants::GARAGE_SCENE_NAME(),           PrefsConstants::GAMEPLAY_SCENE_NAME(),
        PrefsConstants::GAME_COMPLETE_SCENE_NAME()};
    for (const std::string& scene : scenes) {
        TempFolder data;
        auto world = makeAppWorld(data.path());
        ASSERT_TRUE(world->loadSceneNow(scene)) << scene;
        std::vector<AdsPackage::Utilities::ScreenShotScript*> tools;
        engine::findObjectsOfType(tools, true);
        for (const auto* tool : tools)
            EXPECT_FALSE(tool->enabled() && tool->object().activeInHierarchy())
                << scene << ": " << tool->object().path();
    }
    // The authors' own workshop has one, on its main camera: the check can see one.
    TempFolder data;
    auto world = makeAppWorld(data.path());
    ASSERT_TRUE(world->loadSceneNow("StoryWorkshop"));
    std::vector<AdsPackage::Utilities::ScreenShotScript*> tools;
    engine::findObjectsOfType(tools, true);
    ASSERT_EQ(tools.size(), 2u) << "the workshop's and the template's story camera's";
    EXPECT_TRUE(tools[0]->enabled() && tools[0]->object().activeInHierarchy());
}

}  // namespace
