#pragma once
// The one table of stored-settings keys, the composed keys, and the scene names of the app.
#include <string>
#include <string_view>

class PrefsConstants {
public:
    static constexpr std::string_view UNLOCKED_LEVELS_COUNT = "UnlockedLevelsCount";
    static constexpr std::string_view SELECTED_LEVEL = "SelectedLevel";
    static constexpr std::string_view TOTAL_LEVELS = "TotalLevels";
    static constexpr std::string_view FREE_MODE = "FreeMode";
    static constexpr std::string_view Qunatity = "quantity";
    static constexpr std::string_view Starting_Animation = "startanimation";
    static constexpr std::string_view GuideLine_Complete = "GuideLine";
    static constexpr std::string_view SELECTED_PLAYER = "SelectedVehicle";
    static constexpr std::string_view UNLOCKED_VEHICLE = "UnlockedVehicle";
    static constexpr std::string_view AFTER_LOADING_SCENE_NAME = "SceneToLoad";
    static constexpr std::string_view TOTAL_COINS = "TotalCoins";
    static constexpr std::string_view RATE_US_DIALOG_COUNT = "RateUsDialogCount";
    static constexpr std::string_view CODE = "Code";
    static constexpr std::string_view SHOW_HELP = "ShowHelp";
    static constexpr std::string_view FIRST_TIME_USE = "FirstTimeUse";
    static constexpr std::string_view WELCOME_BONUS_CLAIMED = "WelcomeBonusClaimed";

    // Scene names, copied once from the game settings the first time one is read; a later
    // change of the settings is not seen here.
    static const std::string& MAIN_MENU_SCENE_NAME();
    static const std::string& LOADING_SCENE_NAME();
    static const std::string& START_UP_LOADING_SCENE_NAME();
    static const std::string& GAMEPLAY_SCENE_NAME();
    static const std::string& GAME_COMPLETE_SCENE_NAME();
    static const std::string& LEVEL_SELECTION_SCENE_NAME();
    static const std::string& GARAGE_SCENE_NAME();

    /// "quantity" + category + subcategory, no separator: (0, 3) gives "quantity03".
    static std::string StockKey(int category, int subcategory);
    /// "UnlockedVehicle" + character index: 2 gives "UnlockedVehicle2".
    static std::string UnlockedVehicleKey(int character);
    /// "FirstTimeUse" + the opening animation's key part ("StartinAnim").
    static std::string FirstTimeUseKey(std::string_view startingAnim);
    /// "Code" + the code type's name ("Safe_Lock" gives "CodeSafe_Lock").
    static std::string CodeKey(std::string_view codeTypeName);
};
