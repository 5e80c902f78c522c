/*
 * Compiles authored animator layers into states that refer to each other and to parameters by
 * index, then steps each layer through them. Building reports bad data to the log and drops the
 * transitions it cannot use, so stepping can index without checks. A step moves the layer's clock
 * first and then takes at most one transition, keeping the state it left as the previous one for
 * the length of the fade. Parameter values are shared by the layers, so a trigger used up by one
 * is gone for a layer stepped after it.
 */
#include "engine/animation/state_machine.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/log.h"

namespace engine::animation {

namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Float takes only Greater and Less because holds() answers Equals and NotEqual from the integer
// value alone.
bool modeFits(Type type, Mode mode) {
    switch (type) {
        case Type::Bool:
            return mode == Mode::If || mode == Mode::IfNot;
        case Type::Trigger:
            return mode == Mode::If;
        case Type::Int:
            return mode != Mode::If && mode != Mode::IfNot;
        case Type::Float:
            return mode == Mode::Greater || mode == Mode::Less;
    }
    return false;
}

}  // namespace

void StateMachine::build(const std::vector<AnimatorParameter>& parameters,
                         const std::vector<AnimatorLayer>& layers, const std::string& owner) {
    auto problem = [&](const std::string& what) {
        log::error("ANIMATION", "'{}': {}", owner, what);
    };

    parameters_.clear();
    for (const auto& p : parameters) {
        // Looks only at the parameters kept so far, so indices count the kept ones, not the
        // authored ones.
        if (findParameter(p.name) >= 0) {
            problem("parameter '" + p.name + "' is declared twice; the first one counts");
            continue;
        }
        parameters_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool, 0});
    }

    layers_.clear();
    layers_.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& authored = layers[l];
        LayerState& layer = layers_[l];
        layer.weight = std::clamp(authored.weight, 0.0f, 1.0f);
        // Searches the authored list because a transition may lead to a state not compiled yet.
        // The index also fits layer.states, since each authored state is pushed there in order,
        // even one with a problem.
        auto stateIndex = [&](std::string_view name) {
            for (size_t s = 0; s < authored.states.size(); ++s)
                if (authored.states[s].name == name) return int(s);
            return -1;
        };
        for (const AnimatorState& s : authored.states) {
            const std::string where = "layer '" + authored.name + "' state '" + s.name + "'";
            State state;
            state.name = s.name;
            if (!poseByName(s.pose, state.pose)) problem(where + ": no pose '" + s.pose + "'");
            // The length divides the clock in info() and advance(), so zero, negative and NaN
            // lengths all become 1.
            state.length = s.length > 0 ? s.length : 1;
            if (!(s.length > 0)) problem(where + ": length must be above 0; it plays 1 s cycles");
            state.speed = s.speed;
            state.moveSpeed = s.moveSpeed;
            for (const AnimatorTransition& t : s.transitions) {
                const std::string tw = where + " transition to '" + t.to + "'";
                Transition compiled{
                    stateIndex(t.to), {}, t.hasExitTime, t.exitTime, std::max(0.0f, t.duration)};
                bool ok = compiled.to >= 0;
                if (!ok) problem(tw + ": no such state in the layer");
                for (const AnimatorCondition& c : t.conditions) {
                    int p = findParameter(c.parameter);
                    if (p < 0) {
                        problem(tw + ": no parameter '" + c.parameter + "'");
                        ok = false;
                    } else if (!modeFits(parameters_[size_t(p)].type, c.mode)) {
                        problem(tw + ": " + enumName(c.mode) + " cannot test the " +
                                enumName(parameters_[size_t(p)].type) + " '" + c.parameter + "'");
                        ok = false;
                    }
                    // The index may be -1 here, but then ok is false and the whole transition is
                    // dropped.
                    compiled.conditions.push_back({p, c.mode, c.threshold});
                }
                // With nothing to wait for, it would fire on the first step, as all_of is true for
                // an empty list.
                if (!t.hasExitTime && t.conditions.empty()) {
                    problem(tw + ": has neither conditions nor an exit time");
                    ok = false;
                }
                if (ok) state.transitions.push_back(std::move(compiled));
            }
            layer.states.push_back(std::move(state));
        }
        if (authored.states.empty()) continue;
        layer.current = authored.defaultState.empty() ? 0 : stateIndex(authored.defaultState);
        if (layer.current < 0) {
            problem("layer '" + authored.name + "': no default state '" + authored.defaultState +
                    "'; it starts in the first");
            layer.current = 0;
        }
    }
}

int StateMachine::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

AnimatorStateInfo StateMachine::info(int l) const {
    const LayerState& layer = layers_[size_t(l)];
    if (layer.current < 0) return {{}, l, 0, 0};
    const State& s = layer.states[size_t(layer.current)];
    // The time is in cycles and does not wrap: 3 s into a 2 s state gives 1.5.
    return {s.name, l, layer.time / s.length, s.length};
}

bool StateMachine::holds(const Condition& c) const {
    const ParameterValue& p = parameters_[size_t(c.parameter)];
    const float value = p.type == Type::Float ? p.f : float(p.i);
    // Ints compare with the nearest whole threshold: 2.4 becomes 2, so Greater holds from 3 up.
    const int threshold = int(std::lround(c.threshold));
    switch (c.mode) {
        case Mode::If:
            return p.b;
        case Mode::IfNot:
            return !p.b;
        case Mode::Greater:
            return p.type == Type::Float ? value > c.threshold : p.i > threshold;
        case Mode::Less:
            return p.type == Type::Float ? value < c.threshold : p.i < threshold;
        case Mode::Equals:
            return p.i == threshold;
        case Mode::NotEqual:
            return p.i != threshold;
    }
    return false;
}

// Returns the index of the state just left, or -1 if the layer stayed where it was.
int StateMachine::advance(int l, float deltaTime) {
    LayerState& layer = layers_[size_t(l)];
    if (layer.current < 0) return -1;
    const State& state = layer.states[size_t(layer.current)];
    layer.time += deltaTime * state.speed;
    if (layer.previous >= 0) {
        layer.previousTime += deltaTime * layer.states[size_t(layer.previous)].speed;
        // The fade runs on plain time, unscaled by either state's speed.
        layer.fade += deltaTime;
        if (layer.fade >= layer.fadeDuration) layer.previous = -1;
    }

    const float played = layer.time / state.length;
    // The first transition that passes wins, so their authored order is their priority.
    for (const Transition& t : state.transitions) {
        if (t.hasExitTime && played < t.exitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [&](const Condition& c) { return holds(c); }))
            continue;
        // Triggers are cleared only once every condition holds; a transition that fails leaves
        // them set for others.
        for (const Condition& c : t.conditions)
            if (parameters_[size_t(c.parameter)].type == Type::Trigger)
                parameters_[size_t(c.parameter)].b = false;
        const int from = layer.current;
        layer.exitedTime = played;
        // A zero duration cuts straight over. Leaving in the middle of a fade replaces the older
        // outgoing state.
        layer.previous = t.duration > 0 ? from : -1;
        // Must be copied before the clock is reset below, so the outgoing state plays on from
        // where it was.
        layer.previousTime = layer.time;
        layer.fade = 0;
        layer.fadeDuration = t.duration;
        layer.current = t.to;
        layer.time = 0;
        return from;
    }
    return -1;
}

}  // namespace engine::animation
