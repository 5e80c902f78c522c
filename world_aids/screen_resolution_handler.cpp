/*
 * Adjusts the scalers of the canvases it finds to wide screens, once at start and again whenever
 * the reflected operation is called.
 */
#include "world_aids/screen_resolution_handler.h"

#include <vector>

#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/ui.h"

void ScreenResolutionHandler::start() {
    setMultiResolutionScreens();
}

void ScreenResolutionHandler::setMultiResolutionScreens() {
    if (engine::screen::height() <= 0) return;  // no screen to lay out for
    const double aspect = double(engine::screen::width()) / double(engine::screen::height());
    if (aspect <= 1.7) return;  // the authored match stays
    // For example, 1920x1080 gives about 1.78 and so 0.8, while 2400x1080 gives about 2.22 and so
    // 1. A 1024x768 screen, at 1.33, has already returned.
    const float match = aspect > 2.0 ? 1.0f : 0.8f;
    std::vector<engine::Canvas*> canvases;
    engine::findObjectsOfType(canvases, true);
    for (auto* canvas : canvases)
        if (auto* scaler = canvas->getComponent<engine::CanvasScaler>())
            scaler->matchWidthOrHeight = match;
}

void ScreenResolutionHandler::reflect(engine::Reflect<ScreenResolutionHandler>& r) {
    r.op<&ScreenResolutionHandler::setMultiResolutionScreens>("setMultiResolutionScreens");
}
