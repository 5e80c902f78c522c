/*
 * Clears the hit, then passes the ray to the current world's physics module, answering false when
 * there is no world or no module.
 */
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"

namespace engine::physics {

bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask,
             bool includeTriggers) {
    hit = RaycastHit{};
    World* world = World::currentOrNull();
    auto* m = world ? PhysicsModule::of(*world) : nullptr;
    return m && m->raycast(origin, direction, maxDistance, hit, layerMask, includeTriggers);
}

}  // namespace engine::physics
