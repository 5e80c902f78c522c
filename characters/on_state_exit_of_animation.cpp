/*
 * Couples animator states to the story sequence, split by the tag of the animator's object. For
 * the double, an exit pulls the next step type from PlayerAnimationAndPositionHandler and hands it
 * back through setPlayerInteger. For other animators, each update compares the int parameter with
 * this state's own type.
 */
#include "characters/on_state_exit_of_animation.h"

#include "characters/player_animation_and_position_handler.h"
#include "engine_interface/log.h"

namespace {

constexpr std::string_view kDoubleTag = "Player";

}  // namespace

void OnStateExitOfAnimation::onStateExit(engine::Animator& animator,
                                         const engine::AnimatorStateInfo&) {
    if (!animator.object().compareTag(kDoubleTag)) return;
    auto* sequence = PlayerAnimationAndPositionHandler::Instance.get();
    if (!sequence) return;
    // getNextAnim moves the step index on, so it is called once per exit. Past the last step it
    // clears isAnimStarted, and later exits take the other branch.
    if (sequence->isAnimStarted)
        sequence->setPlayerInteger(sequence->getNextAnim());
    else
        sequence->setPlayerInteger();
}

void OnStateExitOfAnimation::onStateUpdate(engine::Animator& animator,
                                           const engine::AnimatorStateInfo& state) {
    if (animator.object().compareTag(kDoubleTag)) return;
    const auto* names = PlayerAnimationAndPositionHandler::Instance.get();
    const std::string_view animInt = names ? std::string_view(names->animInt) : kAnimIntParameter;
    const std::string_view canExit = names ? std::string_view(names->canExit) : kCanExitParameter;
    using Type = engine::AnimatorParameterType;
    if (!hasParameter(animator, animInt, Type::Int) ||
        !hasParameter(animator, canExit, Type::Bool)) {
        // This runs on every update, so the flag keeps it to one log line.
        if (!toldMissingParameters)
            engine::log::error("SEQUENCE",
                               "'{}' (state '{}') needs the int '{}' and the bool '{}' to hold "
                               "its state",
                               animator.object().path(), state.name, animInt, canExit);
        toldMissingParameters = true;
        return;
    }
    // In a state of type 3, AnimInt 3 gives false and AnimInt 5 gives true.
    animator.setBool(canExit, animator.getInt(animInt) != int(animation_Type));
}

void OnStateExitOfAnimation::reflect(engine::Reflect<OnStateExitOfAnimation>& r) {
    r.field<&OnStateExitOfAnimation::animation_Type>("animation_Type");
}
