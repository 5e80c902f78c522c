/*
 * Checks that PrefsConstants keeps the scene names it took from GameSettings, so a later setter
 * call changes only what GameSettings returns.
 */
#include <gtest/gtest.h>

#include "game_common/game_settings.h"
#include "game_common/prefs_constants.h"

using AdsPackage::GameSettings;

TEST(SceneNames, AreCopiedOnceFromTheGameSettings) {
    const std::string before = GameSettings::getMainMenuSceneName();
    EXPECT_EQ(PrefsConstants::MAIN_MENU_SCENE_NAME(), before);
    EXPECT_EQ(PrefsConstants::GAMEPLAY_SCENE_NAME(), GameSettings::getGamePlaySceneName());

    GameSettings::SetMainMenuSceneName("SomewhereElse");
    EXPECT_EQ(GameSettings::getMainMenuSceneName(), "SomewhereElse");
    EXPECT_EQ(PrefsConstants::MAIN_MENU_SCENE_NAME(), before);  // a later change is not seen
    // The settings are shared by the whole process, so the old name is put back.
    GameSettings::SetMainMenuSceneName(before);
}
