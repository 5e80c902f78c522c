#pragma once
// 3D physics: colliders (solid or trigger), rigid bodies, ray casts. Trigger and contact calls
// come in the physics step to every component of both objects, with the other collider:
// onTriggerEnter/Stay/Exit(Collider&) while a trigger is involved, onCollisionEnter/Exit(Collider&)
// between solids when at least one of them is moved by physics. A collider that is switched off,
// hidden or removed leaves every volume it was in with an exit call at that moment.
#include <cstdint>

#include "engine_interface/math.h"
#include "engine_interface/object.h"

namespace engine {

enum class ColliderShape { Box, Sphere, Capsule };

/// A collision volume on its object. Without a Rigidbody (or a PlayerCharacter) it is static
/// geometry. Shape fields are read when the collider is switched on.
class Collider : public Component {
public:
    static constexpr const char* kTypeName = "Collider";

    ColliderShape shape = ColliderShape::Box;
    Vec3 center{0, 0, 0};    ///< Offset from the object's origin, local units.
    Vec3 size{1, 1, 1};      ///< Box: full edge lengths, local units.
    float radius = 0.5f;     ///< Sphere and capsule, local units.
    float height = 2.0f;     ///< Capsule, end to end along the object's up axis.
    bool isTrigger = false;  ///< A volume that reports overlaps and blocks nothing.
    int layer = 0;           ///< 0..31, tested against ray layer masks.

    static void reflect(Reflect<Collider>& r);
    void onEnable();
    void onDisable();

private:
    friend class PhysicsModule;
    detail::ModuleSlot slot_;
};

/// Makes the collider on the same object move: by physics, or (kinematic) only where it is put.
/// isKinematic and useGravity may change at any time; mass and freezeRotation are read when
/// the collider is switched on.
class Rigidbody : public Component {
public:
    static constexpr const char* kTypeName = "Rigidbody";

    bool isKinematic = false;  ///< Moved only by its transform, never by forces or contacts.
    bool useGravity = true;
    bool freezeRotation = false;  ///< Contacts never turn it (standing characters).
    float mass = 1.0f;            ///< kg

    static void reflect(Reflect<Rigidbody>& r);
    void onEnable();
    void onDisable();
};

/// What a ray met.
struct RaycastHit {
    Collider* collider = nullptr;  ///< Valid until the end of the frame.
    Vec3 point{0, 0, 0};           ///< World position of the hit.
    Vec3 normal{0, 0, 0};          ///< Surface normal there.
    float distance = 0;            ///< From the origin, world units.
};

template <>
inline const EnumInfo& enumOf<ColliderShape>() {
    static const EnumInfo& e =
        makeEnum("ColliderShape", {{"Box", int(ColliderShape::Box)},
                                   {"Sphere", int(ColliderShape::Sphere)},
                                   {"Capsule", int(ColliderShape::Capsule)}});
    return e;
}

namespace physics {

inline constexpr int kAllLayers = -1;

/// The first collider along `direction` from `origin` within `maxDistance` (world units) whose
/// layer is in `layerMask`; trigger volumes count only with `includeTriggers`. Colliders are
/// where the last physics step left them (new ones where they are now).
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
             int layerMask = kAllLayers, bool includeTriggers = false);

}  // namespace physics
}  // namespace engine
