#pragma once
// The state machine of an animator, compiled from its authored layers: parameter values, and
// per layer the current state, its time and the cross-fade from the state before.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/poses.h"
#include "engine_interface/animation.h"

namespace engine::animation {

struct ParameterValue {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float f = 0;
    int i = 0;
    bool b = false;      ///< Bools and triggers.
    float velocity = 0;  ///< Of a damped float, units per second.
};

struct Condition {
    int parameter;
    AnimatorConditionMode mode;
    float threshold;
};

struct Transition {
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime, duration;
};

struct State {
    std::string name;
    PoseKind pose = PoseKind::None;
    float length = 1, speed = 1;
    float moveSpeed = 0;  ///< m/s of root motion along the object's forward.
    std::vector<Transition> transitions;
};

struct LayerState {
    std::vector<State> states;
    float weight = 1;
    int current = -1;   ///< -1: a layer without states.
    float time = 0;     ///< Seconds in the current state (times its speed).
    int previous = -1;  ///< The state faded out of, -1 when no fade runs.
    float previousTime = 0;
    float fade = 0, fadeDuration = 0;  ///< Seconds.
    float exitedTime = 0;  ///< Normalised time of the state left by the last transition.
};

class StateMachine {
public:
    /// Compiles the authored data. Problems are logged naming `owner`; a transition that cannot
    /// work is left out, an unknown pose moves nothing.
    void build(const std::vector<AnimatorParameter>& parameters,
               const std::vector<AnimatorLayer>& layers, const std::string& owner);

    int findParameter(std::string_view name) const;  ///< -1 when there is none.
    ParameterValue& parameter(int index) { return parameters_[size_t(index)]; }
    const ParameterValue& parameter(int index) const { return parameters_[size_t(index)]; }

    int layerCount() const { return int(layers_.size()); }
    LayerState& layer(int index) { return layers_[size_t(index)]; }
    const LayerState& layer(int index) const { return layers_[size_t(index)]; }
    /// The current state of a layer, as behaviours and callers see it.
    AnimatorStateInfo info(int layer) const;

    /// Moves a layer on by `deltaTime` seconds and takes the first transition of its current
    /// state that holds. Returns the state it left, or -1 when it stayed.
    int advance(int layer, float deltaTime);

private:
    bool holds(const Condition& c) const;

    std::vector<ParameterValue> parameters_;
    std::vector<LayerState> layers_;
};

}  // namespace engine::animation
