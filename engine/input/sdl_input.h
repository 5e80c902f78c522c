#pragma once
// Device input from SDL: the window hands every polled event here before the frame runs.
#include <SDL.h>

namespace engine::input {

/// Queues keyboard, mouse, wheel, finger, text and gamepad events for the next frame of the current
/// world's input module; others are ignored. Touch-made mouse events are dropped (fingers
/// arrive as touches).
void handleSdlEvent(const SDL_Event& event);

/// Opens SDL's game controllers: the pads plugged in now and later arrive as events. False
/// (logged) when SDL cannot; play goes on without pads.
bool startGamepads();
/// Closes the pads and SDL's game controllers; before the window closes SDL.
void stopGamepads();

/// Asks the device for text entry (the on-screen keyboard on phones); see
/// InputModule::setTextEntry, through which the UI asks.
void setTextInputActive(bool active);

}  // namespace engine::input
