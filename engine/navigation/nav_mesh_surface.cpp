/*
 * Registers a surface with its world's navigation module while enabled. Both adding and removing
 * mark the mesh stale, so the bake waits for the next step or query that needs it.
 */
#include "engine/core/world.h"
#include "engine/navigation/navigation_module.h"

namespace engine {

void NavMeshSurface::reflect(Reflect<NavMeshSurface>& r) {
    r.field<&NavMeshSurface::agentRadius>("agentRadius")
        .field<&NavMeshSurface::agentHeight>("agentHeight")
        .field<&NavMeshSurface::agentClimb>("agentClimb")
        .field<&NavMeshSurface::maxSlope>("maxSlope")
        .field<&NavMeshSurface::maxAgents>("maxAgents");
}

void NavMeshSurface::onEnable() {
    if (auto* m = NavigationModule::of(*World::of(object()))) m->add(*this);
}

void NavMeshSurface::onDisable() {
    if (auto* m = NavigationModule::of(*World::of(object()))) m->remove(*this);
}

}  // namespace engine
