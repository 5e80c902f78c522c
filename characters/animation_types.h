#pragma once
// The step model of the story's animation sequences: the step types written into a character's
// "AnimInt", one step of a sequence, and the names of the parameters the steps write.
#include <string_view>

#include "engine_interface/animation.h"
#include "engine_interface/event.h"
#include "engine_interface/reflect.h"

/// What a step plays, written as the value of "AnimInt". The state machines of the characters
/// go to the state of a type when "AnimInt" equals its value; None is the rest.
enum class Animation_Type {
    None = 0,
    Walking = 1,
    SitDown = 2,
    Sitting = 3,
    StandUp = 4,
    PickUp = 5,
    HandOver = 6,
    Knock = 7,
    LookAround = 8,
    Point = 9,
    Carry = 10,
};

template <>
inline const engine::EnumInfo& engine::enumOf<Animation_Type>() {
    static const auto& e = engine::makeEnum("Animation_Type", {{"None", 0},
                                                               {"Walking", 1},
                                                               {"SitDown", 2},
                                                               {"Sitting", 3},
                                                               {"StandUp", 4},
                                                               {"PickUp", 5},
                                                               {"HandOver", 6},
                                                               {"Knock", 7},
                                                               {"LookAround", 8},
                                                               {"Point", 9},
                                                               {"Carry", 10}});
    return e;
}

/// One step of a sequence.
struct AnimationTypes {
    static constexpr const char* kTypeName = "AnimationTypes";
    bool canExit = true;
    bool isSitting = false;
    Animation_Type animation_Type = Animation_Type::None;
    engine::Event onReachIndexEvent;  ///< Raised when the step begins (see its users).
    static void reflect(engine::Reflect<AnimationTypes>& r);
};

/// The parameters' names when no PlayerAnimationAndPositionHandler gives its own.
inline constexpr std::string_view kAnimIntParameter = "AnimInt";
inline constexpr std::string_view kIsSittingParameter = "IsSitting";
inline constexpr std::string_view kCanExitParameter = "CanExit";
/// Written from the steps of an AnimationSequenceDefiner only; not the same as "CanExit".
inline constexpr std::string_view kStepCanExitParameter = "canExit";

/// Does a state of `animator` play `type`: does one of its transitions test the int
/// `parameter` for being equal to it? None, the rest, is always played.
bool playsAnimationType(const engine::Animator& animator, std::string_view parameter,
                        Animation_Type type);
/// Does `animator` declare a parameter of that name and type?
bool hasParameter(const engine::Animator& animator, std::string_view name,
                  engine::AnimatorParameterType type);
