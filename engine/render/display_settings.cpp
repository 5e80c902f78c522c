// How often frames are drawn and whether the window fills the screen (engine_interface/screen.h):
// kept for the run, and applied to the window of the current world's renderer when it has one.
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine_interface/log.h"
#include "engine_interface/screen.h"

namespace engine::screen {

namespace {

int gFrameCap = WindowOptions{}.frameCap;
bool gFullscreen = false;

Window* currentWindow() {
    World* world = World::currentOrNull();
    Renderer* renderer = world ? world->module<Renderer>() : nullptr;
    return renderer ? renderer->window() : nullptr;
}

}  // namespace

void setFrameCap(int framesPerSecond) {
    if (framesPerSecond != 0 && framesPerSecond != 30 && framesPerSecond != 60) {
        log::error("SCREEN", "a frame cap of {} is none of 30, 60 or 0 (no cap); it stays {}",
                   framesPerSecond, gFrameCap);
        return;
    }
    gFrameCap = framesPerSecond;
    if (Window* window = currentWindow()) window->setFrameCap(framesPerSecond);
}

int frameCap() {
    return gFrameCap;
}

bool fullscreenAvailable() {
#ifdef __ANDROID__
    return false;
#else
    return true;
#endif
}

void setFullscreen(bool fullscreen) {
    if (!fullscreenAvailable()) return;
    gFullscreen = fullscreen;
    if (Window* window = currentWindow()) window->setFullscreen(fullscreen);
}

bool fullscreen() {
    return gFullscreen;
}

}  // namespace engine::screen
