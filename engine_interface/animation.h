#pragma once
// Animation state machines for the shape-built characters: parameters, layers of states with
// transitions on conditions, state behaviours, procedural poses on named limbs, and hand IK.
//
// Poses move the limbs found by name among the animator's descendants: "Body", "Head",
// "LeftArm", "LeftForearm", "LeftHand", "RightArm", "RightForearm", "RightHand", "LeftLeg",
// "LeftShin", "RightLeg", "RightShin". Limbs hang down (-y) from their pivots at rest, the
// character faces +z; missing limbs are skipped. Every frame, after late update, each layer
// advances and poses its limbs over the layers below by its weight, then the hand IK pass runs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/object.h"

namespace engine {

class Animator;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// Bools and triggers test If / IfNot (triggers If only); ints Equals, NotEqual, Greater,
/// Less against the threshold; floats Greater or Less.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

enum class AvatarIKGoal { LeftHand, RightHand };

/// A parameter of the state machine and the value it starts with.
struct AnimatorParameter {
    static constexpr const char* kTypeName = "AnimatorParameter";
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    static void reflect(Reflect<AnimatorParameter>& r);
};

struct AnimatorCondition {
    static constexpr const char* kTypeName = "AnimatorCondition";
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;  ///< Ints compare with it rounded.
    static void reflect(Reflect<AnimatorCondition>& r);
};

/// A way out of a state, taken when all its conditions hold (and, with an exit time, once the
/// state has played that far). The first of a state's transitions that holds wins; a
/// transition that uses a trigger clears it.
struct AnimatorTransition {
    static constexpr const char* kTypeName = "AnimatorTransition";
    std::string to;  ///< A state of the same layer.
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;      ///< In plays of the state since it was entered: 1 is its length.
    float duration = 0.15f;  ///< Seconds of cross-fade from the old pose to the new.
    static void reflect(Reflect<AnimatorTransition>& r);
};

/// A state: a procedural pose played in cycles of `length` seconds, and its ways out.
struct AnimatorState {
    static constexpr const char* kTypeName = "AnimatorState";
    std::string name;
    /// Loops: "idle", "walk", "sit", "carry", "seated", "knock", "lookAround". Played once and
    /// held at their end: "sitDown", "standUp" (onto and off a seat 0.5 m high, under the
    /// hips), "pickUp", "handOver", "point". Empty: the layer moves nothing.
    std::string pose;
    float length = 1;  ///< Seconds of one cycle.
    float speed = 1;   ///< Multiplies the time the state plays at.
    std::vector<AnimatorTransition> transitions;
    /// Objects whose StateBehaviour components hear this state's enter, update and exit.
    std::vector<Ref<Object>> behaviours;
    /// m/s the state carries the animator's object along its forward axis while it plays, by the
    /// layer's weight (a walk that goes somewhere); 0 keeps it in place.
    float moveSpeed = 0;
    static void reflect(Reflect<AnimatorState>& r);
};

/// A layer poses the limbs its state's pose moves, over the layers before it, by its weight.
struct AnimatorLayer {
    static constexpr const char* kTypeName = "AnimatorLayer";
    std::string name;
    float weight = 1;          ///< 0..1 at start; setLayerWeight changes it.
    std::string defaultState;  ///< Empty: the first state.
    std::vector<AnimatorState> states;
    static void reflect(Reflect<AnimatorLayer>& r);
};

struct AnimatorStateInfo {
    std::string_view name;
    int layer = 0;
    float normalizedTime = 0;  ///< Plays since it was entered: 1.5 is halfway through the second.
    float length = 0;          ///< Seconds of one cycle.
};

/// Hears the states it is wired to (AnimatorState::behaviours); implemented by components.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
    /// Every frame the state is current, the frame it was entered included (after enter).
    virtual void onStateUpdate(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void onStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

/// Runs the state machine authored in its fields; built when first used.
class Animator : public Component {
public:
    static constexpr const char* kTypeName = "Animator";
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    Animator();
    ~Animator() override;

    // Parameters, by name; an unknown name or a wrong type is logged and ignored.
    void setBool(std::string_view name, bool value);
    void setInt(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    /// Moves the float towards `value`, arriving in about `dampTime` seconds; call it every
    /// frame with that frame's `deltaTime` (seconds).
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void setTrigger(std::string_view name);  ///< Stays set until a transition uses it.
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;  ///< Also reads a trigger.
    int getInt(std::string_view name) const;
    float getFloat(std::string_view name) const;

    int layerCount() const;
    void setLayerWeight(int layer, float weight);  ///< 0..1
    float getLayerWeight(int layer) const;
    AnimatorStateInfo currentState(int layer = 0) const;

    // Hand goals in world space, kept until changed; a weight of 0 leaves the hand to the pose.
    void setIKPosition(AvatarIKGoal goal, Vec3 position);
    void setIKRotation(AvatarIKGoal goal, Quat rotation);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);  ///< 0..1
    void setIKRotationWeight(AvatarIKGoal goal, float weight);  ///< 0..1

    /// One animation step of `deltaTime` game seconds (the animation module calls it).
    void advance(float deltaTime);

    void onEnable();
    void onDisable();
    static void reflect(Reflect<Animator>& r);

    struct Runtime;  ///< The compiled machine, bound limbs and goals (engine/animation/).

private:
    struct RuntimeSlot {  // a copy of a template starts with no runtime state of its own
        std::unique_ptr<Runtime> state;
        RuntimeSlot();
        RuntimeSlot(const RuntimeSlot&);
        ~RuntimeSlot();
    };
    Runtime& runtime() const;
    mutable RuntimeSlot runtime_;
};

template <>
inline const EnumInfo& enumOf<AnimatorParameterType>() {
    static const EnumInfo& info =
        makeEnum("AnimatorParameterType", {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}});
    return info;
}

template <>
inline const EnumInfo& enumOf<AnimatorConditionMode>() {
    static const EnumInfo& info = makeEnum(
        "AnimatorConditionMode",
        {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}});
    return info;
}

}  // namespace engine
