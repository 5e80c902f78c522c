#include "engine/core/world.h"
#include "engine/navigation/navigation_module.h"

namespace engine {

void NavMeshAgent::reflect(Reflect<NavMeshAgent>& r) {
    r.field<&NavMeshAgent::speed>("speed")
        .field<&NavMeshAgent::acceleration>("acceleration")
        .field<&NavMeshAgent::angularSpeed>("angularSpeed")
        .field<&NavMeshAgent::stoppingDistance>("stoppingDistance")
        .field<&NavMeshAgent::radius>("radius")
        .field<&NavMeshAgent::height>("height")
        .field<&NavMeshAgent::isStopped>("isStopped");
}

void NavMeshAgent::onEnable() {
    if (auto* m = NavigationModule::of(*World::of(object()))) m->add(*this);
}

void NavMeshAgent::onDisable() {
    if (auto* m = NavigationModule::of(*World::of(object()))) m->remove(*this);
}

bool NavMeshAgent::setDestination(Vec3 target) {
    auto* m = NavigationModule::of(*World::of(object()));
    return m && m->setDestination(*this, target);
}

float NavMeshAgent::remainingDistance() const {
    auto* m = NavigationModule::of(*World::of(object()));
    return m ? m->remainingDistance(*this) : 0;
}

Vec3 NavMeshAgent::velocity() const {
    auto* m = NavigationModule::of(*World::of(object()));
    return m ? m->velocity(*this) : Vec3(0);
}

}  // namespace engine
