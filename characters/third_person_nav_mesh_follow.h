#pragma once
// Walks a character to a target over the navigation mesh for a story moment, with its walk
// animation ("Forward"), and stops it facing the target once it is close enough. A target that
// is removed during the walk stops it where it is.
#include "engine_interface/animation.h"
#include "engine_interface/component.h"
#include "engine_interface/navigation.h"
#include "engine_interface/object.h"
#include "engine_interface/physics.h"
#include "engine_interface/reflect.h"

class ThirdPersonNavMeshFollow : public engine::Component {
public:
    static constexpr const char* kTypeName = "ThirdPersonNavMeshFollow";

    bool isFollowing = false;  ///< Walking to the target.
    engine::Ref<engine::Object> targetTransform;

    void moveToTarget(engine::Object* newTarget);  ///< Replaces the target of a walk under way.
    void reachedTarget();                          ///< Stops now, turned towards the target.
    void setNavMeshAgent(bool on);
    void setValues();            ///< Takes the tuning of the scene's GameExtrasHandler.
    void rotateTowardsTarget();  ///< One turning step; runs once at each stop.

    void update();
    static void reflect(engine::Reflect<ThirdPersonNavMeshFollow>& r);

private:
    void stop();  ///< "Forward" 0 at once, not following, the agent off.

    float rotatingSpeed = 1;       // radians per second
    float catchingDistance = 2;    // m
    float walkAnimationSpeed = 1;  // "Forward" while walking
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> body;  ///< Let physics move it while walking.
    bool toldTargetGone = false;
};
