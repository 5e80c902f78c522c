/*
 * Polls input on each update and looks for the aiming component only on a press; a null at any
 * step from there to the button ends the action quietly.
 */
#include "shop_trading/crosshair_action.h"

#include "engine_interface/input.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"
#include "shop_trading/player_raycast_handler.h"

void CrosshairAction::update() {
    if (!engine::input::getKeyDown(kActKey) &&
        !engine::input::getPadButtonDown(engine::input::PadButton::South))
        return;
    // The shopkeeper in play is the one whose object is shown.
    const auto* aiming = engine::findObjectOfType<PlayerRaycastHandler>();
    const engine::Object* shown = aiming ? aiming->aimedButton().get() : nullptr;
    auto* button = shown ? shown->getComponent<engine::Button>() : nullptr;
    // Checked before press(), since a button can be shown and still be covered.
    if (button && button->reachable()) button->press();
}

void CrosshairAction::reflect(engine::Reflect<CrosshairAction>&) {}
