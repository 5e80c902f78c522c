/*
 * Registers a collider with the physics module of its world while it is enabled, and lists the
 * fields that reflection exposes.
 */
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"

namespace engine {

void Collider::reflect(Reflect<Collider>& r) {
    r.field<&Collider::shape>("shape")
        .field<&Collider::center>("center")
        .field<&Collider::size>("size")
        .field<&Collider::radius>("radius")
        .field<&Collider::height>("height")
        .field<&Collider::isTrigger>("isTrigger")
        .field<&Collider::layer>("layer");
}

void Collider::onEnable() {
    // The layer later serves as a bit shift in the ray mask test, so it is checked before
    // registration: 32 becomes 0.
    if (layer < 0 || layer > 31) {
        log::error("PHYSICS", "collider layer must be 0..31 on '{}', got {}; using 0",
                   object().path(), layer);
        layer = 0;
    }
    if (auto* m = PhysicsModule::of(*World::of(object()))) m->add(*this);
}

void Collider::onDisable() {
    if (auto* m = PhysicsModule::of(*World::of(object()))) m->remove(*this);
}

}  // namespace engine
