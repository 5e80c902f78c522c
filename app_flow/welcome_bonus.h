#pragma once
// A one-time gift of coins, offered on a dialog at each start of its scene until it is claimed;
// closing the dialog any other way offers it again next time.
#include <string>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

namespace AdsPackage {

class WelcomeBonus : public engine::Component {
public:
    static constexpr const char* kTypeName = "WelcomeBonus";

    bool showWelcomeBonus = false;  ///< Whether this scene offers the bonus at all.
    engine::Ref<engine::Object> welcomeBonusDialog;
    engine::Ref<engine::Text> WelcomeBonusDialogText;
    int coinsGiftOnWelcome = 500;
    std::string welcomeBonusWording = "Welcome! \nClaim your welcome bonus of [coins] coins";

    /// Pays the gift through the scene's wallet, once per install.
    void ClaimWelcomeBonus();

    void start();
    static void reflect(engine::Reflect<WelcomeBonus>& r);
};

}  // namespace AdsPackage
