#pragma once
// Tuning values of the characters that follow a target over the navigation mesh, in one place
// per scene. A world aid by its design, it sits beside the followers, its only readers, so that
// characters need no other subsystem of their layer.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class GameExtrasHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "GameExtrasHandler";

    /// The tuning a follower walks with when the scene holds no GameExtrasHandler.
    static constexpr float kRotatingSpeed = 1, kCatchingDistance = 2, kWalkAnimationSpeed = 0.5f,
                           kNavmeshSpeed = 1;

    static inline engine::Ref<GameExtrasHandler> Instance;
    float rotatingSpeed = kRotatingSpeed;        ///< Turning speed of a follower.
    float catchingDistance = kCatchingDistance;  ///< Units at which a follower has reached it.
    /// Walking animation speed of a follower (it doubles it).
    float walkAnimationSpeed = kWalkAnimationSpeed;
    float navmeshSpeed = kNavmeshSpeed;  ///< Navigation speed of a follower (it doubles it).

    void awake();
    static void reflect(engine::Reflect<GameExtrasHandler>& r);
};
