/*
 * Walks a character to a target object. moveToTarget collects the components, loads the tuning and
 * raises isFollowing; update then hands the target's position to the agent and, within
 * catchingDistance, stops the walk and turns the character. isFollowing gates update, so after a
 * stop it does nothing until the flag is raised again. A missing component is logged at the start
 * and skipped where it would be used.
 */
#include "characters/third_person_nav_mesh_follow.h"

#include <cmath>

#include "characters/game_extras_handler.h"
#include "engine_interface/log.h"
#include "engine_interface/time.h"

namespace {
constexpr float kForwardDampSeconds = 0.1f;
constexpr float kStopShortOfCatch = 0.5f;  // m the agent stops inside the catching distance
constexpr std::string_view kForward = "Forward";
}  // namespace

void ThirdPersonNavMeshFollow::moveToTarget(engine::Object* newTarget) {
    // Fetched before setValues, which writes the stopping distance and speed into it.
    agent = getComponent<engine::NavMeshAgent>();
    setValues();
    animator = getComponent<engine::Animator>();
    body = getComponent<engine::Rigidbody>();
    // Names only the first one missing, in the order agent, animator, body.
    if (!agent || !animator || !body)
        engine::log::error("FOLLOW", "'{}' has no {}; it walks without it", object().path(),
                           !agent      ? "NavMeshAgent"
                           : !animator ? "Animator"
                                       : "Rigidbody");
    targetTransform = newTarget;
    // The new target may be lost in its turn, so the message is armed again.
    toldTargetGone = false;
    setNavMeshAgent(true);
    isFollowing = true;
}

void ThirdPersonNavMeshFollow::setValues() {
    const GameExtrasHandler* extras = GameExtrasHandler::Instance.get();
    if (!extras)
        engine::log::error("FOLLOW",
                           "'{}': the scene has no GameExtrasHandler; it walks with the "
                           "default tuning",
                           object().path());
    rotatingSpeed = extras ? extras->rotatingSpeed : GameExtrasHandler::kRotatingSpeed;
    catchingDistance = extras ? extras->catchingDistance : GameExtrasHandler::kCatchingDistance;
    walkAnimationSpeed =
        2 * (extras ? extras->walkAnimationSpeed : GameExtrasHandler::kWalkAnimationSpeed);
    if (auto* a = agent.get()) {
        // With a catching distance of 2 the agent halts at 1.5, so the character crosses the line
        // update tests for instead of stopping just outside it.
        a->stoppingDistance = catchingDistance - kStopShortOfCatch;
        a->speed = 2 * (extras ? extras->navmeshSpeed : GameExtrasHandler::kNavmeshSpeed);
    }
}

void ThirdPersonNavMeshFollow::setNavMeshAgent(bool on) {
    if (auto* a = agent.get()) a->setEnabled(on);
}

void ThirdPersonNavMeshFollow::update() {
    if (!isFollowing) return;
    const engine::Object* target = targetTransform.get();
    if (!target) {  // removed during the walk: stand where it is
        if (!toldTargetGone)
            engine::log::error("FOLLOW", "'{}': its target is gone; it stops", object().path());
        toldTargetGone = true;
        stop();
        return;
    }
    const engine::Vec3 goal = target->transform().position();
    // Set again on every update, because the target may move.
    if (auto* a = agent.get()) a->setDestination(goal);
    // Straight-line distance, height included, not the length of the path left to walk.
    if (glm::distance(transform().position(), goal) <= catchingDistance) {
        stop();
        rotateTowardsTarget();
        return;
    }
    if (auto* b = body.get()) b->isKinematic = false;
    if (auto* anim = animator.get())
        anim->setFloat(kForward, walkAnimationSpeed, kForwardDampSeconds,
                       engine::time::deltaTime());
}

void ThirdPersonNavMeshFollow::stop() {
    // The overload without damping also clears the spring velocity, so the next walk blends in
    // from rest.
    if (auto* anim = animator.get()) anim->setFloat(kForward, 0);
    isFollowing = false;
    setNavMeshAgent(false);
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
    // On top of the target there is no direction, and normalizing a zero vector would give NaN.
    if (glm::length(to) < 1e-5f) return;
    to = glm::normalize(to);
    const engine::Vec3 forward = transform().forward();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(glm::clamp(glm::dot(forward, to), -1.f, 1.f));
    const float step = rotatingSpeed * engine::time::deltaTime();
    engine::Vec3 look = to;
    // At 2 radians per second and 0.02 s the step is 0.04: a target 1 radian to the side turns the
    // character by 0.04, one 0.03 away is faced exactly.
    if (angle > step) {
        engine::Vec3 axis = glm::cross(forward, to);
        // Facing straight away: any turn about up will do.
        axis = glm::length(axis) < 1e-5f ? engine::kUp : glm::normalize(axis);
        look = glm::angleAxis(step, axis) * forward;
    }
    transform().lookAt(transform().position() + look, engine::kUp);
    // A target higher or lower would tilt the character; keeping only the yaw holds it upright.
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
