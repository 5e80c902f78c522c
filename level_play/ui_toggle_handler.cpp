/*
 * Switches the gameplay controls off and on as a group. Whole objects are made inactive, while the
 * joystick is switched through its images and the touch pads under the game panel. The image list
 * is gathered once and kept; the pads are looked up at each switch.
 */
#include "level_play/ui_toggle_handler.h"

#include "engine_interface/touch_controls.h"
#include "game_common/scene_objects.h"

void UIToggleHandler::awake() {
    // Set on waking so that other components can reach it from their own start, as
    // StartingAnimHandler does to hide the controls.
    Instance = this;
}

void UIToggleHandler::start() {
    collectJoyStickImages();
}

void UIToggleHandler::collectJoyStickImages() {
    // A filled list is never gathered again, but an empty result is retried at the next switch.
    if (!joyStickImages.empty() || !joyStick) return;
    std::vector<engine::Image*> images;
    joyStick->getComponentsInChildren(images, true);
    joyStickImages.assign(images.begin(), images.end());
}

void UIToggleHandler::disableUI() {
    setActive(objectsToDisable, false);
    disableJoyStick();
    setActive(miniMap, false);
    setActive(GamePannel, false);
}

void UIToggleHandler::enableUI() {
    setActive(miniMap, true);
    setActive(objectsToDisable, true);
    enableJoyStick();
}

void UIToggleHandler::disableJoyStick() {
    switchJoyStick(false);
}

void UIToggleHandler::enableJoyStick() {
    switchJoyStick(true);
}

void UIToggleHandler::switchJoyStick(bool on) {
    // The first switch may come before this component's start, so the list is filled here on
    // demand.
    collectJoyStickImages();
    // Switched-off images neither draw nor take touches, so the joystick goes still.
    for (const auto& image : joyStickImages)
        if (image) image->setEnabled(on);
    // Without a game panel only the joystick images are switched.
    if (!GamePannel) return;
    std::vector<engine::TouchPad*> pads;
    GamePannel->getComponentsInChildren(pads, true);
    for (auto* pad : pads)
        pad->setEnabled(on);
}

void UIToggleHandler::reflect(engine::Reflect<UIToggleHandler>& r) {
    r.field<&UIToggleHandler::joyStick>("joyStick")
        .field<&UIToggleHandler::miniMap>("miniMap")
        .field<&UIToggleHandler::TouchControlsCanvas>("TouchControlsCanvas")
        .field<&UIToggleHandler::objectsToDisable>("objectsToDisable")
        .field<&UIToggleHandler::GamePannel>("GamePannel")
        .op<&UIToggleHandler::disableUI>("disableUI")
        .op<&UIToggleHandler::enableUI>("enableUI")
        .op<&UIToggleHandler::disableJoyStick>("disableJoyStick")
        .op<&UIToggleHandler::enableJoyStick>("enableJoyStick");
}
