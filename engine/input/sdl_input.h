#pragma once
// Device input from SDL: the window hands every polled event here before the frame runs.
#include <SDL.h>

namespace engine::input {

/// Queues keyboard, mouse, wheel, finger and text events for the input module's next frame;
/// others are ignored. Touch-made mouse events are dropped (fingers arrive as touches).
void handleSdlEvent(const SDL_Event& event);

/// Asks the device for text entry (the on-screen keyboard on phones) while a field is focused.
void setTextInputActive(bool active);

}  // namespace engine::input
