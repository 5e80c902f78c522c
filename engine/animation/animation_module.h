#pragma once
// The animation module: after late update, every enabled animator takes its step.
#include <vector>

#include "engine/core/module.h"
#include "engine_interface/animation.h"

namespace engine::animation {

class AnimationModule final : public Module {
public:
    void afterLateUpdate(float deltaTime) override;
    void add(Animator& animator);
    void remove(Animator& animator);

private:
    std::vector<Animator*> animators_;  // enabled ones; removed in their onDisable
    bool holes_ = false;                // entries cleared during a pass, compacted after it
    bool passing_ = false;
};

}  // namespace engine::animation
