#pragma once
// A state behaviour on a group of states with variants (two ways of looking around): entering
// them draws the variant, an int parameter from 1 to `range`.
#include <string>

#include "engine_interface/animation.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class RandomBehaviour : public engine::Component, public engine::StateBehaviour {
public:
    static constexpr const char* kTypeName = "RandomBehaviour";

    std::string parameter;  ///< An int parameter of the state machine.
    int range = 1;          ///< Variants, at least 1.

    void onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    static void reflect(engine::Reflect<RandomBehaviour>& r);

private:
    bool toldRange = false;
};
