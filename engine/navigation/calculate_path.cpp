/*
 * Forwards a path query to the current world's navigation module; without a world or module the
 * answer is false with no corners.
 */
#include "engine/core/world.h"
#include "engine/navigation/navigation_module.h"

namespace engine::navigation {

bool calculatePath(Vec3 from, Vec3 to, int areaMask, std::vector<Vec3>& corners) {
    corners.clear();
    World* world = World::currentOrNull();
    auto* m = world ? NavigationModule::of(*world) : nullptr;
    return m && m->calculatePath(from, to, areaMask, corners);
}

}  // namespace engine::navigation
