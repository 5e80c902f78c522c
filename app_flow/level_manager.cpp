/*
 * Collects the level buttons from the layout in use, stores their number and opens or locks them
 * by the player's progress. A button's position in levelsArray is its level number, which the lock
 * test relies on. A chosen level is stored first and then handed to SelectionScreensManager, or
 * straight to the gameplay scene when there is none.
 */
#include "app_flow/level_manager.h"

#include "app_flow/scene_hand_over.h"
#include "app_flow/selection_screens_manager.h"
#include "app_flow/utilities/helper_functions.h"
#include "engine_interface/log.h"
#include "engine_interface/prefs.h"
#include "engine_interface/ui.h"
#include "game_common/button_feedback.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"

namespace AdsPackage {

void LevelManager::awake() {
    Instance = this;
}

void LevelManager::start() {
    const bool simple = levelSelectionType == LevelSelectionType::SimpleButtons;
    const auto& parent = simple ? simpleButtonsParent : scrollViewButtonsParent;
    // The array is refilled from the scene, so entries set beforehand don't survive. Without a
    // parent it stays empty and the stored level count becomes 0.
    levelsArray.clear();
    if (parent) {
        levelsArray = Utilities::HelperFunctions::GetAllChildSceneObjects(*parent, false);
        // Entries past the active buttons are empty: no level stands behind them.
        while (!levelsArray.empty() && !levelsArray.back())
            levelsArray.pop_back();
    } else {
        engine::log::error("FLOW", "'{}' has no {} to take its level buttons from", object().path(),
                           simple ? "simpleButtonsParent" : "scrollViewButtonsParent");
    }
    if (simple) {
        setActive(simpleButtonsParent, true);
        setActive(scrollView, false);
    } else {
        setActive(scrollView, true);
        setActive(simpleButtonsParent, false);
    }
    engine::prefs::setInt(PrefsConstants::TOTAL_LEVELS, int(levelsArray.size()));
    manageUiLock();
}

// Progress is compared inclusively with the zero-based position: a stored 2 opens levels 0, 1 and
// 2 and locks from 3 on, and a stored 0 still leaves level 0 open.
void LevelManager::manageUiLock() {
    const int unlocked = engine::prefs::getInt(PrefsConstants::UNLOCKED_LEVELS_COUNT);
    for (size_t i = 0; i < levelsArray.size(); ++i) {
        auto* level = levelsArray[i].get();
        if (!level) continue;
        const bool open = int(i) <= unlocked;
        if (auto* button = level->getComponent<engine::Button>())
            button->interactable = open;
        else
            engine::log::error("FLOW", "the level button '{}' has no Button", level->path());
        // The lock mark is set in both directions, so calling this again after progress has
        // changed also clears old marks.
        if (auto* lockMark = level->child(1)) lockMark->setActive(!open);
    }
}

// The level is stored before either route starts the game, because neither call passes it on.
void LevelManager::selectLevel(int selectedLevel) {
    engine::prefs::setInt(PrefsConstants::SELECTED_LEVEL, selectedLevel);
    playClickSound();
    if (auto* selection = SelectionScreensManager::Instance.get()) {
        selection->startGamePlay();
        return;
    }
    engine::log::error("FLOW", "'{}' found no SelectionScreensManager; playing level {} directly",
                       object().path(), selectedLevel);
    loadThroughLoadingScene(PrefsConstants::GAMEPLAY_SCENE_NAME());
}

void LevelManager::reflect(engine::Reflect<LevelManager>& r) {
    r.field<&LevelManager::levelSelectionType>("levelSelectionType")
        .field<&LevelManager::simpleButtonsParent>("simpleButtonsParent")
        .field<&LevelManager::scrollViewButtonsParent>("scrollViewButtonsParent")
        .field<&LevelManager::scrollView>("scrollView")
        .field<&LevelManager::levelsArray>("levelsArray")
        .op<&LevelManager::selectLevel>("selectLevel")
        .op<&LevelManager::manageUiLock>("manageUiLock");
}

}  // namespace AdsPackage
