#pragma once
// Keyboard, mouse, touch, gamepads and the player's movement input, as they stand in this frame.
// Positions are pixels from the top left of the screen.
#include <string>
#include <string_view>

#include "engine_interface/math.h"
#include "engine_interface/player.h"

namespace engine::input {

/// Keys by name, case-insensitive: "A".."Z", "0".."9", "F1".."F12", "Escape" (also the
/// device's back key and a gamepad's east button), "Return", "Space", "Backspace", "Tab", "Delete",
/// "Up", "Down", "Left", "Right", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left
/// Alt", "Right Alt". An unknown name reads as not pressed and is logged once.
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

/// Walking and turning from the on-screen joystick and track pads, a gamepad's left stick (walk)
/// and right stick (turn), with W A S D adding to the walk (the sum kept within length 1). The
/// turn follows the player's look settings.
PlayerInput playerInput();
/// Multiplies every turn of the view (0.1..10; 1 at first) and, `inverted`, turns the vertical
/// part the other way; kept by the world's input until changed.
void setLookSettings(float sensitivity, bool inverted);

// ---- Gamepads ----
// Every connected gamepad counts: a button is held when it is held on any of them, and the
// sticks add up. A gamepad unplugged lets go of its buttons and sticks in that frame.

/// Buttons by their place on the pad: South is A on an Xbox pad and the cross on a PlayStation
/// one, East is B (and the back key), West X, North Y.
enum class PadButton {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};
inline constexpr int kPadButtonCount = 14;
enum class PadStick { Left, Right };
/// Degrees a second the view turns with the right stick pushed all the way, at sensitivity 1.
inline constexpr float kPadLookDegreesPerSecond = 180;
/// Of a stick's travel, what counts as at rest (worn sticks do not rest at the centre).
inline constexpr float kPadDeadZone = 0.2f;

int padCount();                           ///< Gamepads connected now.
bool getPadButton(PadButton button);      ///< Held in this frame.
bool getPadButtonDown(PadButton button);  ///< Went down in this frame (and no control took it).
bool getPadButtonUp(PadButton button);    ///< Was released in this frame.
/// -1..1 each way, x right and y up, past the dead zone; within length 1.
Vec2 padStick(PadStick stick);

}  // namespace engine::input
