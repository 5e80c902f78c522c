#pragma once
// The game-complete scene: the won or the lost screen with its sound, and the next-level,
// restart and home buttons. Time is still paused from the level's end when it starts.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class GameCompleteButtonHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "GameCompleteButtonHandler";
    static constexpr int kDefaultTotalLevels = 10;  ///< When "TotalLevels" was never stored.

    int totalLevels = kDefaultTotalLevels;  ///< From "TotalLevels" when it wakes.
    engine::Ref<engine::Object> levelCompleteScreen;
    engine::Ref<engine::Object> levelFailedScreen;

    /// The level after the last one played (at most the last level), chosen in level selection.
    void NextLevelBtnClicked();
    void BackToHomeBtnClicked();
    void RestartBtnClicked();

    void awake();
    void start();
    static void reflect(engine::Reflect<GameCompleteButtonHandler>& r);

private:
    static void leavePause();
};

}  // namespace AdsPackage
