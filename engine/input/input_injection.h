#pragma once
// Input made by tests and the playtest runner, applied at the start of the current world's
// next frame as if it came from the device (keys, pointers, text and gamepads). Each call returns
// false (logged) when that world has no input module or the key name is unknown.
#include <string_view>

#include "engine_interface/input.h"
#include "engine_interface/math.h"

namespace engine::input::inject {

bool keyDown(std::string_view name);
bool keyUp(std::string_view name);
bool tapKey(std::string_view name);       ///< Down and up in the same frame.
bool mouseMove(Vec2 position);            ///< Also counts as motion for the mouse axes.
bool mouseButton(int button, bool down);  ///< At the mouse's position.
bool scroll(float notches);
/// Pointer `id`: -1 is the mouse's left button, 0 and up are fingers.
bool pointerDown(int id, Vec2 position);
bool pointerMove(int id, Vec2 position);
bool pointerUp(int id, Vec2 position);
bool click(Vec2 position);  ///< The mouse moves there, and its left button goes down and up.
bool text(std::string_view utf8);
/// Gamepad `pad` (any id; a pad used before it is connected connects then) plugged in or out.
bool padConnected(int pad, bool connected);
bool padButton(int pad, PadButton button, bool down);
bool padStick(int pad, PadStick stick, Vec2 value);  ///< -1..1 each way, y up; held until changed.

}  // namespace engine::input::inject
