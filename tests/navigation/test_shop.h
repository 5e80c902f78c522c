#pragma once
// A small shop built in code: a floor reaching out of the door, four walls with a door in the
// south wall, a counter across the middle and a volume in the doorway. The test worlds and the
// benchmarks share it.
//
//        z=6  +------------------------+
//             |   places (z 1.5 and 3)  |
//             |     [=== counter ===]   |   counter x -3..3, z -0.4..0.4, 1 m high
//             |                         |
//       z=-6  +--------+  door  +-------+   door x -1.2..1.2
//                      spawn (z -8)
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine_interface/navigation.h"
#include "engine_interface/physics.h"
#include "engine_interface/scenes.h"

namespace test_shop {

using namespace engine;

inline constexpr float kCounterHalfX = 3.0f, kCounterHalfZ = 0.4f;

inline Object& solid(Object& parent, std::string name, Vec3 center, Vec3 size,
                     bool trigger = false) {
    Object& o = createObject(std::move(name), &parent);
    o.transform().setLocalPosition(center);
    auto& c = o.addComponent<Collider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
}

/// The shop under one root carrying the NavMeshSurface; returns the root.
inline Object& build() {
    Object& shop = createObject("Shop");
    solid(shop, "Floor", {0, -0.5f, -1.5f}, {12, 1, 15});
    solid(shop, "NorthWall", {0, 1.5f, 6}, {12, 3, 0.4f});
    solid(shop, "EastWall", {6, 1.5f, 0}, {0.4f, 3, 12});
    solid(shop, "WestWall", {-6, 1.5f, 0}, {0.4f, 3, 12});
    solid(shop, "SouthWallLeft", {-3.6f, 1.5f, -6}, {4.8f, 3, 0.4f});
    solid(shop, "SouthWallRight", {3.6f, 1.5f, -6}, {4.8f, 3, 0.4f});
    Object& counter =
        solid(shop, "Counter", {0, 0.5f, 0}, {2 * kCounterHalfX, 1, 2 * kCounterHalfZ});
    counter.setTag("Counter");
    solid(shop, "DoorVolume", {0, 1, -6}, {2.4f, 2, 1}, true);  // must not block the door
    shop.addComponent<NavMeshSurface>();
    return shop;
}

/// A customer: capsule collider, body moved by physics, and an agent.
inline Object& customer(std::string name, Vec3 at) {
    Object& o = createObject(std::move(name));
    o.transform().setPosition(at);
    auto& c = o.addComponent<Collider>();
    c.shape = ColliderShape::Capsule;
    c.radius = 0.3f;
    c.height = 1.8f;
    c.center = {0, 0.9f, 0};
    o.addComponent<Rigidbody>().freezeRotation = true;
    auto& a = o.addComponent<NavMeshAgent>();
    a.speed = 2;
    return o;
}

/// Is `p` (feet of a 0.3 m capsule) inside the counter's footprint?
inline bool inCounter(Vec3 p, float radius = 0.3f) {
    return std::abs(p.x) < kCounterHalfX + radius * 0.5f &&
           std::abs(p.z) < kCounterHalfZ + radius * 0.5f;
}

/// A world with navigation (then physics) added the way the app adds them.
struct ShopWorld {
    World world;
    NavigationModule& navigation;
    PhysicsModule& physics;
    explicit ShopWorld(std::string cacheFolder = {})
        : navigation(world.addModule(std::make_unique<NavigationModule>(std::move(cacheFolder)))),
          physics(world.addModule(std::make_unique<PhysicsModule>())) {}
    /// Advances by `seconds` of game time in 1/60 s frames.
    void run(float seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            world.frame(1.0f / 60);
    }
};

}  // namespace test_shop
