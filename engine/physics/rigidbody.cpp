/*
 * Lists the settings stored by name and, on enabling and disabling alike, sends the world's
 * physics module the same notice that this object's body changed, if there is a module.
 */
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"

namespace engine {

void Rigidbody::reflect(Reflect<Rigidbody>& r) {
    r.field<&Rigidbody::isKinematic>("isKinematic")
        .field<&Rigidbody::useGravity>("useGravity")
        .field<&Rigidbody::freezeRotation>("freezeRotation")
        .field<&Rigidbody::mass>("mass");
}

void Rigidbody::onEnable() {
    if (auto* m = PhysicsModule::of(*World::of(object()))) m->bodyChanged(object());
}

void Rigidbody::onDisable() {
    if (auto* m = PhysicsModule::of(*World::of(object()))) m->bodyChanged(object());
}

}  // namespace engine
