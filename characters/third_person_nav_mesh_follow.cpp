#include "characters/third_person_nav_mesh_follow.h"

#include <cmath>

#include "characters/game_extras_handler.h"
#include "engine_interface/time.h"

namespace {
constexpr float kForwardDampSeconds = 0.1f;
constexpr float kStopShortOfCatch = 0.5f;  // m the agent stops inside the catching distance
}  // namespace

void ThirdPersonNavMeshFollow::moveToTarget(engine::Object* newTarget) {
    agent = getComponent<engine::NavMeshAgent>();
    setValues();
    animator = getComponent<engine::Animator>();
    targetTransform = newTarget;
    setNavMeshAgent(true);
    isFollowing = true;
}

void ThirdPersonNavMeshFollow::setValues() {
    if (const GameExtrasHandler* extras = GameExtrasHandler::Instance.get()) {
        rotatingSpeed = extras->rotatingSpeed;
        catchingDistance = extras->catchingDistance;
        walkAnimationSpeed = 2 * extras->walkAnimationSpeed;
        if (auto* a = agent.get()) {
            a->stoppingDistance = catchingDistance - kStopShortOfCatch;
            a->speed = 2 * extras->navmeshSpeed;
        }
    }
}

void ThirdPersonNavMeshFollow::setNavMeshAgent(bool on) {
    if (auto* a = agent.get()) a->setEnabled(on);
}

void ThirdPersonNavMeshFollow::update() {
    if (!isFollowing) return;
    const engine::Object* target = targetTransform.get();
    if (!target) return;
    const engine::Vec3 goal = target->transform().position();
    if (auto* a = agent.get()) a->setDestination(goal);
    if (glm::distance(transform().position(), goal) <= catchingDistance) {
        if (auto* anim = animator.get()) anim->setFloat("Forward", 0);
        isFollowing = false;
        setNavMeshAgent(false);
        rotateTowardsTarget();
        return;
    }
    if (auto* anim = animator.get())
        anim->setFloat("Forward", walkAnimationSpeed, kForwardDampSeconds,
                       engine::time::deltaTime());
}

void ThirdPersonNavMeshFollow::reachedTarget() {
    isFollowing = false;
    setNavMeshAgent(false);
    rotateTowardsTarget();
}

void ThirdPersonNavMeshFollow::rotateTowardsTarget() {
    const engine::Object* target = targetTransform.get();
    if (!target) return;
    engine::Vec3 to = target->transform().position() - transform().position();
    if (glm::length(to) < 1e-5f) return;
    to = glm::normalize(to);
    const engine::Vec3 forward = transform().forward();
    const float angle = std::acos(glm::clamp(glm::dot(forward, to), -1.f, 1.f));
    const float step = rotatingSpeed * engine::time::deltaTime();
    engine::Vec3 look = to;
    if (angle > step) {
        engine::Vec3 axis = glm::cross(forward, to);
        // Facing straight away: any turn about up will do.
        axis = glm::length(axis) < 1e-5f ? engine::kUp : glm::normalize(axis);
        look = glm::angleAxis(step, axis) * forward;
    }
    transform().lookAt(transform().position() + look, engine::kUp);
    const engine::Vec3 euler = transform().eulerAngles();
    transform().setEulerAngles({0, euler.y, 0});
}

void ThirdPersonNavMeshFollow::reflect(engine::Reflect<ThirdPersonNavMeshFollow>& r) {
    r.field<&ThirdPersonNavMeshFollow::isFollowing>("isFollowing")
        .field<&ThirdPersonNavMeshFollow::targetTransform>("targetTransform")
        .op<&ThirdPersonNavMeshFollow::moveToTarget>("moveToTarget")
        .op<&ThirdPersonNavMeshFollow::reachedTarget>("reachedTarget")
        .op<&ThirdPersonNavMeshFollow::setNavMeshAgent>("setNavMeshAgent")
        .op<&ThirdPersonNavMeshFollow::setValues>("setValues")
        .op<&ThirdPersonNavMeshFollow::rotateTowardsTarget>("rotateTowardsTarget");
}
