#pragma once
// A state behaviour of the characters' state machines, on the states that play a step. On the
// animation double (tagged "Player") leaving such a state starts the sequence's next step; on
// every other character, "CanExit" holds the state until "AnimInt" asks for another type.
#include "characters/animation_types.h"
#include "engine_interface/animation.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class OnStateExitOfAnimation : public engine::Component, public engine::StateBehaviour {
public:
    static constexpr const char* kTypeName = "OnStateExitOfAnimation";

    Animation_Type animation_Type = Animation_Type::None;  ///< The step type this state plays.

    void onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void onStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    static void reflect(engine::Reflect<OnStateExitOfAnimation>& r);

private:
    bool toldMissingParameters = false;
};
