/*
 * Keeps the screen size as two process-wide integers and passes screenshot requests to the current
 * world's renderer.
 */
#include "engine_interface/screen.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine_interface/log.h"

namespace engine::screen {

namespace {
int gWidth = 1280, gHeight = 720;
}

int width() {
    return gWidth;
}
int height() {
    return gHeight;
}

// A size with a zero or negative side is logged and dropped whole, so the previous pair stays;
// 0x720 changes neither number.
void setSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log::error("SCREEN", "{}x{} is not a screen size", width, height);
        return;
    }
    gWidth = width;
    gHeight = height;
}

bool captureScreenshot(const std::string& path, int sizeFactor) {
    World* world = World::currentOrNull();
    Renderer* renderer = world ? world->module<Renderer>() : nullptr;
    if (!renderer) {
        log::error("SCREEN", "no renderer, so '{}' is not captured", path);
        return false;
    }
    return renderer->requestCapture(path, sizeFactor);
}

}  // namespace engine::screen
