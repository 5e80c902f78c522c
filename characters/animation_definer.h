#pragma once
// On a place of the animation double: the pose the double takes when a sequence puts it there.
#include "characters/animation_types.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class AnimationDefiner : public engine::Component {
public:
    static constexpr const char* kTypeName = "AnimationDefiner";

    bool isSitting = false;
    bool canExit = false;  ///< False holds the double in the state it is put in.
    Animation_Type animation_Type = Animation_Type::None;

    static void reflect(engine::Reflect<AnimationDefiner>& r);
};
