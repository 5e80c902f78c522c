/*
 * The first show captures the components, the starting place and the starting opacity. Each show
 * puts those values back and starts a routine that lifts and fades the text, then switches the
 * object off; onDisable puts the same values back again.
 */
#include "game_common/animate_text.h"

#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "engine_interface/time.h"

namespace AdsPackage {

void AnimateText::showAnimatedText(const std::string& animatedString) {
    if (!captured) {
        captured = true;
        txt = getComponent<engine::Text>();
        rect = getComponent<engine::RectTransform>();
        oldAlphaValue = alphaValue;
        if (rect) oldPosition = rect->anchoredPosition;
        if (!txt || !rect)
            engine::log::error("FLOW", "the floating text '{}' needs a Text and a RectTransform",
                               object().path());
    }
    if (txt) txt->text = animatedString;
    // Two quick shows (two purchases) show the second amount from the start, not faster.
    stopRoutine(floating);
    // Stopping the routine leaves the text wherever it had got to, so place and opacity are reset
    // before a new float starts.
    alphaValue = oldAlphaValue;
    if (rect) rect->anchoredPosition = oldPosition;
    object().setActive(true);
    floating = startRoutine(animatedTextIEnumerator());
}

engine::Routine AnimateText::animatedTextIEnumerator() {
    while (true) {
        co_await engine::wait::seconds(0.02f);
        const float dt = engine::time::deltaTime();
        if (rect) rect->anchoredPosition.y += moveSpeed * dt;
        // From 1, steps of 1/60 s take about 60 rounds, a rise of about 100 units at the default
        // speed.
        alphaValue -= dt;
        if (txt) txt->color = {1, 1, 1, alphaValue > 0 ? alphaValue : 0};
        // At exactly 0 it is already invisible: hide it then too, or it would wait for ever.
        if (alphaValue <= 0) {
            object().setActive(false);
            co_return;
        }
    }
}

void AnimateText::onDisable() {
    // Before the first show oldAlphaValue is still its default 1, which would overwrite an
    // alphaValue read from the scene.
    if (!captured) return;
    alphaValue = oldAlphaValue;
    if (rect) rect->anchoredPosition = oldPosition;
}

void AnimateText::reflect(engine::Reflect<AnimateText>& r) {
    r.field<&AnimateText::moveSpeed>("moveSpeed")
        .field<&AnimateText::alphaValue>("alphaValue")
        .op<&AnimateText::showAnimatedText>("showAnimatedText");
}

}  // namespace AdsPackage
