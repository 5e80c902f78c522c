// The level-selection scene on data/scenes/level_selection.json: the game-mode and level
// panels, a plain layout of four level buttons and a scrolling one of two (with a hidden spare
// between them), each button's child 1 its lock mark.
#include "app_flow/level_manager.h"
#include "app_flow/selection_screens_manager.h"
#include "app_flow/utilities/helper_functions.h"
#include "engine_interface/prefs.h"
#include "tests/app_flow/menu_scene.h"

namespace {

using AdsPackage::LevelManager;
using AdsPackage::LevelSelectionType;
using AdsPackage::SelectionScreensManager;

// Checks which levels the selection scene opens for a stored unlocked count, and what choosing a
// level or free mode stores before the loading scene takes over. The tests enter through open(),
// then read the buttons by path and the stored values from the settings. The two managers are
// reached through their static Instance, looked up once open() has loaded the scene. A change of
// scene shows only after a further frame, so the values it stores are read before
// sceneAfterFrame() is called.
class LevelSelection : public menu_test::MenuScene {
protected:
    /// Loads the scene with "UnlockedLevelsCount" at `unlocked` and the chosen layout.
    void open(int unlocked, LevelSelectionType layout = LevelSelectionType::SimpleButtons) {
        engine::prefs::setInt("UnlockedLevelsCount", unlocked);
        ASSERT_TRUE(world.loadSceneNow("level_selection"));
        // Set between the load and the first frame, because the scene's objects start in that
        // frame and the manager needs its layout by then.
        LevelManager::Instance->levelSelectionType = layout;
        frame();
    }
    bool playable(const char* level) {
        // Both signs must agree: a button that can be pressed but still shows its lock mark counts
        // as neither playable nor locked.
        return at(level).getComponent<engine::Button>()->interactable &&
               !at(level).child(1)->activeSelf();
    }
    bool locked(const char* level) {
        return !at(level).getComponent<engine::Button>()->interactable &&
               at(level).child(1)->activeSelf();
    }
};

TEST_F(LevelSelection, LevelsUpToTheUnlockedCountAreOpenAndTheRestLocked) {
    // Level index i is open when i <= unlocked, so the open count is unlocked + 1 held to 0..4: 2
    // opens three, 40 opens all four, -3 opens none, not even the first.
    struct Case {
        int unlocked;
        int openLevels;
    } cases[] = {{0, 1}, {2, 3}, {3, 4}, {40, 4}, {-3, 0}};
    const char* levels[] = {"Canvas/Levels/Simple/Level 1", "Canvas/Levels/Simple/Level 2",
                            "Canvas/Levels/Simple/Level 3", "Canvas/Levels/Simple/Level 4"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        open(c.unlocked);
        EXPECT_EQ(engine::prefs::getInt("TotalLevels"), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(i < c.openLevels ? playable(levels[i]) : locked(levels[i])) << levels[i];
        EXPECT_TRUE(at("Canvas/Levels/Simple").activeSelf());
        EXPECT_FALSE(at("Canvas/Levels/Scroll View").activeSelf());
    }
}

TEST_F(LevelSelection, TheScrollingLayoutTakesOnlyItsActiveButtons) {
    open(1, LevelSelectionType::ScrollViewButtons);
    EXPECT_EQ(engine::prefs::getInt("TotalLevels"), 2) << "the hidden spare is no level";
    ASSERT_EQ(LevelManager::Instance->levelsArray.size(), 2u);
    EXPECT_EQ(LevelManager::Instance->levelsArray[1].get(),
              &at("Canvas/Levels/Scroll View/Content/Level 2"));
    EXPECT_TRUE(playable("Canvas/Levels/Scroll View/Content/Level 1"));
    // Level 2 is child 2 of the content but level index 1, since the spare is skipped; with an
    // unlocked count of 1 it is open, while as index 2 it would be locked.
    EXPECT_TRUE(playable("Canvas/Levels/Scroll View/Content/Level 2"));
    EXPECT_TRUE(at("Canvas/Levels/Scroll View").activeSelf());
    EXPECT_FALSE(at("Canvas/Levels/Simple").activeSelf());
}

TEST_F(LevelSelection, ChildListsKeepTheLengthOfAllChildren) {
    using AdsPackage::Utilities::HelperFunctions;
    open(0);
    auto& content = at("Canvas/Levels/Scroll View/Content");
    // Without the hidden children the active ones move up and the tail is null: children 0 and 2
    // land in slots 0 and 1, and slot 2 stays empty. A caller must check entries for null and not
    // take the size as the number found.
    const auto active = HelperFunctions::GetAllChildSceneObjects(content, false);
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(active[0].get(), content.child(0));
    EXPECT_EQ(active[1].get(), content.child(2));
    EXPECT_EQ(active[2].get(), nullptr);
    const auto all = HelperFunctions::GetAllChildSceneObjects(content, true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].get(), content.child(1));
}

TEST_F(LevelSelection, EnteringResetsTheChoiceAndALevelIsPlayedThroughTheLoadingScene) {
    engine::prefs::setInt("SelectedLevel", 3);
    engine::prefs::setInt("FreeMode", 1);
    open(5);
    EXPECT_EQ(engine::prefs::getInt("SelectedLevel"), 0);
    EXPECT_EQ(engine::prefs::getInt("FreeMode"), 0);
    LevelManager::Instance->selectLevel(3);
    EXPECT_EQ(engine::prefs::getInt("SelectedLevel"), 3);
    EXPECT_EQ(engine::prefs::getString("SceneToLoad"), "GamePlay");
    EXPECT_EQ(sceneAfterFrame(), "Loading");
}

TEST_F(LevelSelection, FreeModeWaitsForTheUnlockedCount) {
    open(4);
    auto& selection = *SelectionScreensManager::Instance;
    selection.startFreeMode();
    EXPECT_TRUE(shown("Canvas/Notice"));
    EXPECT_EQ(engine::prefs::getInt("FreeMode"), 0);
    EXPECT_EQ(sceneAfterFrame(), "level_selection");
    selection.NoticeOkButton();
    EXPECT_FALSE(shown("Canvas/Notice"));

    // Raised without reloading the scene: startFreeMode() goes by the count stored at the time of
    // the call, and 5 passes where 4 did not.
    engine::prefs::setInt("UnlockedLevelsCount", 5);
    selection.startFreeMode();
    EXPECT_FALSE(shown("Canvas/Notice"));
    EXPECT_EQ(engine::prefs::getInt("FreeMode"), 1);
    EXPECT_EQ(engine::prefs::getString("SceneToLoad"), "GamePlay");
    EXPECT_EQ(sceneAfterFrame(), "Loading");
}

TEST_F(LevelSelection, ThePanelsSwitch) {
    open(0);
    auto& selection = *SelectionScreensManager::Instance;
    selection.showLevelSelectionPanel();
    EXPECT_FALSE(shown("Canvas/Modes"));
    EXPECT_TRUE(shown("Canvas/Levels"));
    selection.showGameModePanel();
    EXPECT_TRUE(shown("Canvas/Modes"));
    EXPECT_FALSE(shown("Canvas/Levels"));
}

}  // namespace
