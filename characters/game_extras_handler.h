#pragma once
// Tuning values of the characters that follow a target over the navigation mesh, in one place
// per scene. A world aid by its design, it sits beside the followers, its only readers, so that
// characters need no other subsystem of their layer.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class GameExtrasHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "GameExtrasHandler";

    static inline engine::Ref<GameExtrasHandler> Instance;
    float rotatingSpeed = 1;          ///< Turning speed of a follower.
    float catchingDistance = 2;       ///< Units at which a follower has reached its target.
    float walkAnimationSpeed = 0.5f;  ///< Walking animation speed of a follower (it doubles it).
    float navmeshSpeed = 1;           ///< Navigation speed of a follower (it doubles it).

    void awake();
    static void reflect(engine::Reflect<GameExtrasHandler>& r);
};
