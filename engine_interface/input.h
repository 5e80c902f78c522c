#pragma once
// Keyboard, mouse, touch and the player's movement input, as they stand in this frame.
// Positions are pixels from the top left of the screen.
#include <string>
#include <string_view>

#include "engine_interface/math.h"
#include "engine_interface/player.h"

namespace engine::input {

/// Keys by name, case-insensitive: "A".."Z", "0".."9", "F1".."F12", "Escape" (also the
/// device's back key), "Return", "Space", "Backspace", "Tab", "Delete", "Up", "Down", "Left",
/// "Right", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt".
/// An unknown name reads as not pressed and is logged once.
bool getKey(std::string_view name);      ///< Held in this frame.
bool getKeyDown(std::string_view name);  ///< Went down in this frame.
bool getKeyUp(std::string_view name);    ///< Was released in this frame.

/// "Mouse X", "Mouse Y": motion in this frame, 0.1 per pixel (y up); "Mouse ScrollWheel":
/// 0.1 per notch (away from the player is positive). Unknown names read 0 (logged once).
float getAxis(std::string_view name);

Vec2 mousePosition();
bool getMouseButton(int button);      ///< 0 left, 1 right, 2 middle; held in this frame.
bool getMouseButtonDown(int button);  ///< Went down in this frame.
bool getMouseButtonUp(int button);    ///< Was released in this frame.

enum class TouchPhase { Began, Moved, Stationary, Ended };
struct Touch {
    int fingerId = 0;  ///< Stays the same while the finger is down.
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  ///< Pixels moved in this frame.
    TouchPhase phase = TouchPhase::Began;
};
int touchCount();
Touch touch(int index);  ///< A default Touch when out of range.

const std::string& inputString();  ///< Text typed in this frame, UTF-8.

/// Hides the cursor and keeps it in the window (mouse axes still report motion).
void setCursorLocked(bool locked);

/// Walking and turning from the on-screen joystick and track pads, with W A S D adding to
/// the joystick (the sum kept within length 1).
PlayerInput playerInput();

}  // namespace engine::input
