#pragma once
// The main menu's buttons: play, garage, more apps, privacy policy and rate us.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

class MainMenuButtonHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "MainMenuButtonHandler";

    /// The play button: straight to play, with the level or mode chosen last.
    void startLevelSelection();
    void startGarage();
    void moreAppsButtonPressed();
    void privacyPolicyButtonPressed();
    void rateUsButtonPressed();  ///< Leaves the rate-us dialog's counter alone.

    static void reflect(engine::Reflect<MainMenuButtonHandler>& r);
};

}  // namespace AdsPackage
