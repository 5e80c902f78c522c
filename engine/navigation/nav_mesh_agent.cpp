/*
 * Connects an agent component to its world's navigation module, which holds the walking state and
 * does the work. Enabling registers the agent and disabling removes it; the other calls pass
 * through, with neutral answers when there is no module.
 */
#include "engine/core/world.h"
#include "engine/navigation/navigation_module.h"

namespace engine {
namespace {

// The navigation module of the agent's world; none for an agent on a template.
NavigationModule* moduleOf(const NavMeshAgent& agent) {
    World* world = World::of(agent.object());
    return world ? NavigationModule::of(*world) : nullptr;
}

}  // namespace

void NavMeshAgent::reflect(Reflect<NavMeshAgent>& r) {
    r.field<&NavMeshAgent::speed>("speed")
        .field<&NavMeshAgent::acceleration>("acceleration")
        .field<&NavMeshAgent::angularSpeed>("angularSpeed")
        .field<&NavMeshAgent::stoppingDistance>("stoppingDistance")
        .field<&NavMeshAgent::radius>("radius")
        .field<&NavMeshAgent::height>("height")
        .field<&NavMeshAgent::isStopped>("isStopped")
        .field<&NavMeshAgent::obstacleAvoidance>("obstacleAvoidance");
}

void NavMeshAgent::onEnable() {
    if (auto* m = moduleOf(*this)) m->add(*this);
}

void NavMeshAgent::onDisable() {
    if (auto* m = moduleOf(*this)) m->remove(*this);
}

bool NavMeshAgent::setDestination(Vec3 target) {
    auto* m = moduleOf(*this);
    // The module moves the target onto the mesh and returns false if the mesh is missing or out of
    // reach.
    return m && m->setDestination(*this, target);
}

float NavMeshAgent::remainingDistance() const {
    auto* m = moduleOf(*this);
    // Without a module this is 0, the same as for an agent with no destination.
    return m ? m->remainingDistance(*this) : 0;
}

Vec3 NavMeshAgent::velocity() const {
    auto* m = moduleOf(*this);
    return m ? m->velocity(*this) : Vec3(0);
}

}  // namespace engine
