/*
 * Runs the black-out as a chain of delayed calls: fadeIn schedules fadeOut, which schedules the
 * switch-off, so one call to fadeIn plays the whole sequence.
 */
#include "story/black_out_fade_in_out.h"

#include "engine_interface/object.h"

namespace {
constexpr float kFadeSeconds = 2;
constexpr float kHoldSeconds = 0.1f;
}  // namespace

void BlackOutFadeInOut::awake() {
    Instance = this;
}

void BlackOutFadeInOut::start() {
    auto* image = blackScreenImage.get();
    if (!image) return;
    image->object().setActive(true);
    image->crossFadeAlpha(0, kFadeSeconds);
    image->setEnabled(false);
}

void BlackOutFadeInOut::fadeIn() {
    auto* image = blackScreenImage.get();
    if (!image) return;
    image->setEnabled(true);
    image->crossFadeAlpha(1, kFadeSeconds);
    // The delay counts from the start of the fade: 2 + 0.1 = 2.1 s. The string matches the name
    // registered in reflect, so change both together.
    invoke("fadeOut", kFadeSeconds + kHoldSeconds);
}

void BlackOutFadeInOut::fadeOut() {
    invoke("blackScreenImageToggle", kFadeSeconds);
    if (auto* image = blackScreenImage.get()) image->crossFadeAlpha(0, kFadeSeconds);
}

void BlackOutFadeInOut::blackScreenImageToggle() {
    // Flips the state rather than clearing it: the black-out ends with the image off because
    // fadeIn switched it on.
    if (auto* image = blackScreenImage.get()) image->setEnabled(!image->enabled());
}

void BlackOutFadeInOut::reflect(engine::Reflect<BlackOutFadeInOut>& r) {
    r.field<&BlackOutFadeInOut::blackScreenImage>("blackScreenImage")
        .op<&BlackOutFadeInOut::fadeIn>("fadeIn")
        .op<&BlackOutFadeInOut::fadeOut>("fadeOut")
        .op<&BlackOutFadeInOut::blackScreenImageToggle>("blackScreenImageToggle");
}
