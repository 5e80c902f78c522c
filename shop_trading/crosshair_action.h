#pragma once
// In the gameplay scene: E on a desktop, or a gamepad's South button when no menu focus takes
// it, acts on what the crosshair is on, as a tap on the button it shows would: SELL to a ready
// buyer, BUY from a ready seller, COMPUTER at the computer. Nothing happens while that button is
// covered (a panel or the pause screen is open) or nothing usable is aimed at.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class CrosshairAction : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrosshairAction";
    static constexpr const char* kActKey = "E";

    void update();
    static void reflect(engine::Reflect<CrosshairAction>& r);
};
