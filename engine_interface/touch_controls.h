#pragma once
// The on-screen controls through which the player walks and turns: a joystick and track pads.
// Both take the fingers that go down on their images (hidden or switched-off images take none)
// and feed the player's input (engine_interface/input.h).
#include "engine_interface/component.h"
#include "engine_interface/math.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

namespace engine {

/// A finger put down on the joystick and dragged moves its handle and the walk input.
class Joystick : public Component {
public:
    static constexpr const char* kTypeName = "Joystick";
    Ref<RectTransform> handle;  ///< Follows the finger, within the joystick's radius.
    float handleRange = 1;      ///< Travel of the handle, in halves of the joystick's smaller side.

    Vec2 value() const { return value_; }  ///< -1..1 per axis, x right, y up; 0 when let go.
    static void reflect(Reflect<Joystick>& r);

private:
    friend class UiInputRouter;
    Vec2 value_{0, 0};
};

/// A finger dragged over the track pad turns the view (the look input).
class TouchPad : public Component {
public:
    static constexpr const char* kTypeName = "TouchPad";
    float sensitivity = 1;  ///< Multiplies the drag (0.1 look units per pixel at 1).
    static void reflect(Reflect<TouchPad>& r);
};

}  // namespace engine
