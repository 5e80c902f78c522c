/*
 * Answers questions about a character's state machine by searching the Animator's layers and
 * parameters, without changing it. AnimationSequenceDefiner::setInteger relies on the first search
 * to refuse a type before writing it.
 */
#include "characters/animation_types.h"

#include <cmath>

void AnimationTypes::reflect(engine::Reflect<AnimationTypes>& r) {
    r.field<&AnimationTypes::canExit>("canExit")
        .field<&AnimationTypes::isSitting>("isSitting")
        .field<&AnimationTypes::animation_Type>("animation_Type")
        .field<&AnimationTypes::onReachIndexEvent>("onReachIndexEvent");
}

// The authored machine, not its compiled form: a type is played where a transition leads to it.
bool playsAnimationType(const engine::Animator& animator, std::string_view parameter,
                        Animation_Type type) {
    // Only Equals conditions on this parameter count, with the threshold rounded to the nearest
    // whole number, so 2.0 matches SitDown. None needs no transition at all.
    if (type == Animation_Type::None) return true;
    for (const auto& layer : animator.layers)
        for (const auto& state : layer.states)
            for (const auto& transition : state.transitions)
                for (const auto& condition : transition.conditions)
                    if (condition.parameter == parameter &&
                        condition.mode == engine::AnimatorConditionMode::Equals &&
                        std::lround(condition.threshold) == long(type))
                        return true;
    return false;
}

// A parameter of the right name but another type gives false.
bool hasParameter(const engine::Animator& animator, std::string_view name,
                  engine::AnimatorParameterType type) {
    for (const auto& p : animator.parameters)
        if (p.name == name && p.type == type) return true;
    return false;
}
