/*
 * Pulses a UI element's scale frame by frame. start() finds the element, update() moves the scale
 * one step and turns at either end, and startMoving() and stopMoving() switch the isStartMoving
 * flag that update() checks first.
 */
#include "story/ui_pop_up_animation_handler.h"

#include "engine_interface/log.h"
#include "engine_interface/object.h"

void UIPopUpAnimationHandler::start() {
    originalSize = getComponent<engine::RectTransform>();
    if (!originalSize)
        engine::log::error("STORY", "'{}' pulses but is no UI element (no RectTransform)",
                           object().path());
}

void UIPopUpAnimationHandler::update() {
    if (!isStartMoving || !originalSize) return;
    engine::Transform& t = originalSize->object().transform();
    const float step = limitReached ? -speedOfScalling : speedOfScalling;
    // The step is added per frame without frame time, so the pulse runs faster at a higher frame
    // rate.
    const engine::Vec3 scale = t.localScale() + engine::Vec3(step);
    t.setLocalScale(scale);
    // Tested on x alone and after the step is applied, so the limit can be passed: steps of 0.2
    // from 1 turn at 1.6 for a limit of 1.5.
    if (!limitReached && scale.x >= limitOfScale)
        limitReached = true;
    else if (limitReached && scale.x <= 1)
        limitReached = false;
}

void UIPopUpAnimationHandler::startMoving() {
    isStartMoving = true;
}

void UIPopUpAnimationHandler::stopMoving() {
    isStartMoving = false;
    // The element is unset until start() has found it, hence the check; limitReached is left as it
    // is.
    if (originalSize) originalSize->object().transform().setLocalScale({1, 1, 1});
}

void UIPopUpAnimationHandler::reflect(engine::Reflect<UIPopUpAnimationHandler>& r) {
    r.field<&UIPopUpAnimationHandler::limitOfScale>("limitOfScale")
        .field<&UIPopUpAnimationHandler::speedOfScalling>("speedOfScalling")
        .field<&UIPopUpAnimationHandler::isStartMoving>("isStartMoving")
        .op<&UIPopUpAnimationHandler::startMoving>("startMoving")
        .op<&UIPopUpAnimationHandler::stopMoving>("stopMoving");
}
