#pragma once
// The level-selection scene: the game-mode panel (levels or free mode) and the level panel,
// starting a level or the free mode, and the ways back to the main menu and the garage.
// Entering the scene resets the stored level and mode, so what is stored on leaving is what
// the player chose here.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class SelectionScreensManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "SelectionScreensManager";

    static inline engine::Ref<SelectionScreensManager> Instance;
    /// Free mode opens once "UnlockedLevelsCount" is at least this (levels 0 to 5 open).
    int levelToUnlockForFreeMode = 5;
    engine::Ref<engine::Object> noticeScreen;  ///< Shown while free mode is still locked.
    engine::Ref<engine::Object> levelSelectionPanel;
    engine::Ref<engine::Object> gameModePanel;

    void showLevelSelectionPanel();
    void showGameModePanel();
    void startGamePlay();
    void startFreeMode();
    void NoticeOkButton();
    void backToMainMenu();
    void backToGarage();

    void awake();
    void start();
    static void reflect(engine::Reflect<SelectionScreensManager>& r);
};

}  // namespace AdsPackage
