/*
 * Supplies the scene names and builds the stored-settings keys that end in a number or a name. The
 * scene name getters share one static record, filled from GameSettings when the first of them is
 * called, and return references into it. The key builders keep no state and return a new string
 * each time.
 */
#include "game_common/prefs_constants.h"

#include "game_common/game_settings.h"

namespace {

struct SceneNames {
    std::string mainMenu, loading, startUpLoading, gamePlay, gameComplete, levelSelection, garage;
};

const SceneNames& sceneNames() {
    using AdsPackage::GameSettings;
    // The values fill the members by position, so their order must match SceneNames; all members
    // are strings, and the compiler would accept a swap.
    static const SceneNames names{
        GameSettings::getMainMenuSceneName(),       GameSettings::getLoadingSceneName(),
        GameSettings::getStartupLoadingSceneName(), GameSettings::getGamePlaySceneName(),
        GameSettings::getGameCompleteSceneName(),   GameSettings::getLevelSelectionSceneName(),
        GameSettings::getGarageSceneName()};
    return names;
}

}  // namespace

const std::string& PrefsConstants::MAIN_MENU_SCENE_NAME() {
    return sceneNames().mainMenu;
}
const std::string& PrefsConstants::LOADING_SCENE_NAME() {
    return sceneNames().loading;
}
const std::string& PrefsConstants::START_UP_LOADING_SCENE_NAME() {
    return sceneNames().startUpLoading;
}
const std::string& PrefsConstants::GAMEPLAY_SCENE_NAME() {
    return sceneNames().gamePlay;
}
const std::string& PrefsConstants::GAME_COMPLETE_SCENE_NAME() {
    return sceneNames().gameComplete;
}
const std::string& PrefsConstants::LEVEL_SELECTION_SCENE_NAME() {
    return sceneNames().levelSelection;
}
const std::string& PrefsConstants::GARAGE_SCENE_NAME() {
    return sceneNames().garage;
}

// Stored quantities are found only by this exact text, so a changed prefix or order would leave
// them behind.
std::string PrefsConstants::StockKey(int category, int subcategory) {
    return std::string(Qunatity) + std::to_string(category) + std::to_string(subcategory);
}

std::string PrefsConstants::UnlockedVehicleKey(int character) {
    return std::string(UNLOCKED_VEHICLE) + std::to_string(character);
}

std::string PrefsConstants::FirstTimeUseKey(std::string_view startingAnim) {
    return std::string(FIRST_TIME_USE) + std::string(startingAnim);
}

std::string PrefsConstants::CodeKey(std::string_view codeTypeName) {
    return std::string(CODE) + std::string(codeTypeName);
}
