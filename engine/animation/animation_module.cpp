/*
 * Steps the registered animators in the order they were added, and copes with animators that come
 * and go during the pass.
 */
#include "engine/animation/animation_module.h"

#include <algorithm>

namespace engine::animation {

void AnimationModule::afterLateUpdate(float deltaTime) {
    passing_ = true;
    // Index loop: a state behaviour may enable or disable animators.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->advance(deltaTime);
    passing_ = false;
    if (holes_) std::erase(animators_, nullptr);
    holes_ = false;
}

void AnimationModule::add(Animator& animator) {
    // Added during a pass, an animator is still reached by the running loop and steps in the same
    // frame.
    animators_.push_back(&animator);
}

void AnimationModule::remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing now would shift the next animator into the slot just visited, and it would miss its
    // step.
    if (passing_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

}  // namespace engine::animation
