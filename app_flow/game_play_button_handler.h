#pragma once
// The gameplay scene's pause button and pause screen: pausing slows the game to the paused time
// scale and mutes the app; resume, restart and home leave the pause.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class GamePlayButtonHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "GamePlayButtonHandler";

    engine::Ref<engine::Object> pauseScreen;

    void PauseBtnClicked();
    void ResumeBtnClicked();
    void RestartBtnClicked();     ///< Plays again through the loading scene.
    void BackToHomeBtnClicked();  ///< The main menu through the loading scene.

    static void reflect(engine::Reflect<GamePlayButtonHandler>& r);

private:
    void showPauseScreen(bool shown);
};

}  // namespace AdsPackage
