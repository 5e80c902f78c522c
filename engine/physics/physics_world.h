#pragma once
// The Bullet world behind the physics components: bodies by index, one step, the pairs that
// touch after it, ray casts and the push-out a character needs. Knows nothing of components,
// so it can be tested and measured on its own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine_interface/math.h"

namespace engine::physics {

enum class Motion : uint8_t { Static, Kinematic, Dynamic };
enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

/// A shape in world units, already scaled; capsules stand along Y.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  ///< Box
    float radius = 0.5f;                 ///< Sphere, capsule
    float height = 2.0f;                 ///< Capsule, end to end
};

struct BodyDesc {
    ShapeDesc shape;
    Motion motion = Motion::Static;
    bool trigger = false;
    bool gravity = true;          ///< Dynamic only
    bool freezeRotation = false;  ///< Dynamic only: never turned by contacts
    float mass = 1.0f;            ///< Dynamic only, kg
    int layer = 0;                ///< 0..31, for ray masks
    uint32_t user = 0;            ///< The owner's id, reported in pairs and hits
};

using BodyId = int32_t;
inline constexpr BodyId kNoBody = -1;

/// Two bodies that touch (solids) or overlap (a trigger among them); userA < userB.
struct TouchPair {
    uint32_t userA, userB;
    bool trigger;
    bool operator<(const TouchPair& o) const {
        return userA != o.userA ? userA < o.userA : userB < o.userB;
    }
    bool operator==(const TouchPair& o) const { return userA == o.userA && userB == o.userB; }
};

struct WorldRayHit {
    uint32_t user;
    Vec3 point, normal;
    float distance;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyId add(const BodyDesc& desc, Vec3 position, Quat rotation);
    void remove(BodyId id);
    /// Changes how a body moves and whether it is a trigger, keeping its pose and pairs.
    void setKind(BodyId id, Motion motion, bool trigger);
    void setGravity(BodyId id, bool on);
    void setLayer(BodyId id, int layer);
    /// Puts a body at a pose; a dynamic body also loses its velocity.
    void setPose(BodyId id, Vec3 position, Quat rotation);
    void pose(BodyId id, Vec3& position, Quat& rotation) const;
    Motion motion(BodyId id) const;
    Vec3 velocity(BodyId id) const;  ///< m/s, dynamic bodies

    void step(float seconds);
    /// Every touching pair after the last step, sorted; `out` is cleared first.
    void touchingPairs(std::vector<TouchPair>& out) const;

    /// First body along the ray within `maxDistance` whose layer is in `layerMask`.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                 bool includeTriggers, WorldRayHit& hit) const;

    /// Moves body `id` to `position` and out of every solid it sinks into; returns where it
    /// ended. `grounded` tells whether something below holds it up.
    Vec3 pushOut(BodyId id, Vec3 position, Quat rotation, bool& grounded);

    size_t bodyCount() const;

    struct Impl;

private:
    Vec3 pushOutRound(const struct Body& body, Vec3 position, Quat rotation, bool& grounded);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
