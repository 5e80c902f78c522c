/*
 * Empties SDL's event queue on each call; quit and resize are acted on here, yet those events
 * still go on to the tools and the input.
 */
#include "app/window_events.h"

#include <SDL.h>

#include "engine/input/sdl_input.h"
#include "engine_interface/platform.h"
#include "engine_interface/screen.h"

void pumpWindowEvents(engine::Window& window, AuthoringTools& tools) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) engine::platform::quit();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            engine::screen::setSize(window.pixelWidth(), window.pixelHeight());
        if (!tools.handleEvent(e)) engine::input::handleSdlEvent(e);
    }
}
