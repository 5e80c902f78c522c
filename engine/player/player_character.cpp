/*
 * Walks a capsule character by stick input, relative to the view object, and turns it towards its
 * path. start() has to find a solid capsule before update() moves anything. Each update hands one
 * displacement to the physics module, and grounded_ carries the outcome into the next frame's fall
 * speed.
 */
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine_interface/animation.h"
#include "engine_interface/input.h"
#include "engine_interface/log.h"
#include "engine_interface/player.h"
#include "engine_interface/time.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;  // m/s²
// Pressed into the floor while standing, so the push-out keeps saying "grounded".
constexpr float kStandingPress = 1.0f;  // m/s
}  // namespace

void PlayerCharacter::reflect(Reflect<PlayerCharacter>& r) {
    r.field<&PlayerCharacter::walkSpeed>("walkSpeed")
        .field<&PlayerCharacter::turnSpeed>("turnSpeed")
        .field<&PlayerCharacter::view>("view")
        .field<&PlayerCharacter::walkParameter>("walkParameter");
}

void PlayerCharacter::onEnable() {
    if (auto* m = PhysicsModule::of(*World::of(object()))) m->setDriven(object(), true);
}

void PlayerCharacter::onDisable() {
    if (auto* m = PhysicsModule::of(*World::of(object()))) m->setDriven(object(), false);
    // No update() runs while disabled, so the walking parameter is cleared here.
    showWalking(false);
}

void PlayerCharacter::start() {
    capsule_ = getComponent<Collider>();
    if (!capsule_ || capsule_->shape != ColliderShape::Capsule || capsule_->isTrigger) {
        log::error("PLAYER", "PlayerCharacter on '{}' needs a solid capsule Collider",
                   object().path());
        capsule_ = nullptr;
    }
    if (!walkParameter.empty()) animator_ = getComponent<Animator>();
}

// Only on a change: an animator without the parameter logs once, not every frame.
void PlayerCharacter::showWalking(bool walking) {
    if (walking == walking_) return;
    walking_ = walking;
    if (Animator* a = animator_.get()) a->setBool(walkParameter, walking);
}

void PlayerCharacter::update() {
    auto* physics = PhysicsModule::of(*World::of(object()));
    float dt = time::deltaTime();
    if (!physics || !capsule_ || !capsule_->isActiveAndEnabled() || !(dt > 0)) return;

    Vec2 stick = input::playerInput().move;
    // Only longer input is shortened: a diagonal (1, 1) walks no faster than straight ahead, while
    // a half-pushed stick keeps half speed.
    if (glm::length(stick) > 1) stick = glm::normalize(stick);
    Vec3 ahead = kForward;
    if (Object* v = view.get()) {
        Vec3 f = v->transform().forward();
        f.y = 0;
        // A view looking straight up or down has no flat direction, so kForward stays.
        if (glm::length(f) > 1e-4f) ahead = glm::normalize(f);
    }
    Vec3 right{ahead.z, 0, -ahead.x};
    Vec3 walk = (ahead * stick.y + right * stick.x) * walkSpeed;

    // Speed builds up only in the air; stepping off an edge starts the fall from kStandingPress.
    fallSpeed_ = grounded_ ? kStandingPress : fallSpeed_ + kGravity * dt;
    physics->moveCharacter(*capsule_, walk * dt + Vec3(0, -fallSpeed_ * dt, 0), grounded_);

    const bool walking = walk.x * walk.x + walk.z * walk.z > 1e-4f;
    showWalking(walking);
    if (walking) {
        Transform& t = transform();
        float want = glm::degrees(std::atan2(walk.x, walk.z));
        float have = t.eulerAngles().y;
        float most = turnSpeed * dt;
        // The remainder takes the short way round: from 350 to 10 degrees the difference is -340,
        // which becomes +20, then is limited to this frame's share of turnSpeed.
        t.setEulerAngles(
            {0, have + std::clamp(std::remainder(want - have, 360.0f), -most, most), 0});
    }
}

}  // namespace engine
