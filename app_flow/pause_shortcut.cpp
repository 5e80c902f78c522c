/*
 * Polls keyboard and gamepads once per update and turns a press into a tap on the pause or resume
 * button, so the buttons' own handlers do the work.
 */
#include "app_flow/pause_shortcut.h"

#include "engine_interface/input.h"

namespace AdsPackage {

namespace {

// True only if the press went through; a missing or covered button gives false.
bool pressIfReachable(const engine::Ref<engine::Button>& button) {
    auto* b = button.get();
    return b && b->reachable() && b->press();
}

}  // namespace

void PauseShortcut::update() {
    const int pads = engine::input::padCount();
    // A drop from 1 to 0 counts as unplugged. The initial -1 is below any count, so the first
    // frame never does.
    const bool unplugged = pads_ > pads;
    pads_ = pads;
    if (unplugged) {
        // Resume isn't tried here, so losing a gamepad can't end a pause.
        pressIfReachable(pauseButton);
        return;
    }
    if (engine::input::getKeyDown(kPauseKey) ||
        engine::input::getPadButtonDown(engine::input::PadButton::Start))
        if (!pressIfReachable(pauseButton)) pressIfReachable(resumeButton);
}

void PauseShortcut::reflect(engine::Reflect<PauseShortcut>& r) {
    r.field<&PauseShortcut::pauseButton>("pauseButton")
        .field<&PauseShortcut::resumeButton>("resumeButton");
}

}  // namespace AdsPackage
