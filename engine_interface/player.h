#pragma once
// The player's character and view: a capsule that walks where the move input points, relative
// to the view, and a third-person camera rig that follows it and turns by the look input.
// The input module makes PlayerInput from keys W A S D, the on-screen joystick and the look
// pad (input::playerInput() in input.h); nothing else moves the player.
#include <string>

#include "engine_interface/math.h"
#include "engine_interface/object.h"

namespace engine {

class Animator;
class Collider;

struct PlayerInput {
    Vec2 move{0, 0};  ///< Walk stick, each axis -1..1: x to the right, y forward (of the view).
    Vec2 look{0, 0};  ///< View turn this frame, degrees: x to the right, y up.
};

/// Walks its object by the move input without passing through solids. Needs a capsule
/// Collider on the same object; the object's origin is at the feet. An Animator on the same
/// object hears whether it walks.
class PlayerCharacter : public Component {
public:
    static constexpr const char* kTypeName = "PlayerCharacter";

    float walkSpeed = 3.0f;    ///< m/s at full stick.
    float turnSpeed = 720.0f;  ///< Degrees per second towards the walking direction.
    Ref<Object> view;          ///< Whose heading turns the stick; the world axes when null.
    std::string walkParameter = "Walk";  ///< Animator bool set while walking; empty: none.

    static void reflect(Reflect<PlayerCharacter>& r);
    void onEnable();
    void start();
    void update();
    void onDisable();

    bool isGrounded() const { return grounded_; }

private:
    void showWalking(bool walking);

    Collider* capsule_ = nullptr;
    Ref<Animator> animator_;
    float fallSpeed_ = 0;  ///< m/s, downwards
    bool grounded_ = false;
    bool walking_ = false;
};

/// Keeps its own object behind and above `target`, looking at it; turned by the look input.
class ThirdPersonCamera : public Component {
public:
    static constexpr const char* kTypeName = "ThirdPersonCamera";

    Ref<Object> target;
    float distance = 3.5f;     ///< From the pivot, world units; shortened by walls.
    float pivotHeight = 1.6f;  ///< Above the target's origin, world units.
    float yaw = 0;             ///< Degrees about the up axis; 0 looks along +Z.
    float pitch = 15;          ///< Degrees down from level.
    float minPitch = -20, maxPitch = 60;

    static void reflect(Reflect<ThirdPersonCamera>& r);
    void lateUpdate();
};

}  // namespace engine
