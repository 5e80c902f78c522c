/*
 * Carries the Animator from named parameters to moved limbs. Setters and getters work on a runtime
 * that is built from the authored parameters and layers on first use. Once per frame the animation
 * module calls advance, which steps the state machine, tells the state behaviours, blends the
 * poses of the layers, moves the object, writes the limbs and lastly bends the arms towards their
 * hand goals. Behaviours may set parameters from inside these calls, so the order of the phases
 * decides when a change takes effect.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation/animation_module.h"
#include "engine/animation/hand_ik.h"
#include "engine/animation/poses.h"
#include "engine/animation/state_machine.h"
#include "engine/core/world.h"
#include "engine_interface/animation.h"
#include "engine_interface/log.h"

namespace engine {

using animation::kLimbCount;
using animation::Limb;

// [SECTION] runtime state

struct Animator::Runtime {
    struct Behaviour {
        Ref<Component> component;  // the behaviour is used only while this is alive
        // The same object as `component`, seen through its other base. It does not keep the
        // component alive, so `component` is tested before each use.
        StateBehaviour* behaviour;
    };
    // A limb with its local transform at the time the runtime was built. Poses are applied on top
    // of these rest values, not on top of the last frame.
    struct BoundLimb {
        Ref<Object> object;
        Vec3 restPosition{0};
        Quat restRotation{1, 0, 0, 0};
    };
    // A target in world space for one hand. With both weights at 0 the hand is left to the
    // animation.
    struct Goal {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
    };

    animation::StateMachine machine;
    std::vector<std::vector<std::vector<Behaviour>>> behaviours;  // [layer][state]
    std::array<BoundLimb, kLimbCount> limbs;
    // Indexed by AvatarIKGoal and read side by side with the `arms` table in advance: entry 0 is
    // the left hand, 1 the right.
    std::array<Goal, 2> goals;
    animation::Pose pose, layerPose, fromPose, toPose;
    bool entered = false;  // the default states have heard their enter call
    bool warnedArm = false;
};

Animator::RuntimeSlot::RuntimeSlot() = default;
// Copies nothing on purpose of the rule that each Animator has its own runtime: the source's limb
// references point to the source's children, so the copy builds its own on first use.
Animator::RuntimeSlot::RuntimeSlot(const RuntimeSlot&) {}
Animator::RuntimeSlot::~RuntimeSlot() = default;

Animator::Animator() = default;
Animator::~Animator() = default;

namespace {

// Searches depth first without the root itself. If a name occurs twice, the first one met in that
// order wins.
Object* findDescendant(const Object& root, std::string_view name) {
    for (Object* child : root.children()) {
        if (child->name() == name) return child;
        if (Object* found = findDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Built on the first call, from whatever the parameters, layers and child objects are at that
// moment. The behaviour table is sized here and not again, so states must not be added to `layers`
// afterwards.
Animator::Runtime& Animator::runtime() const {
    if (runtime_.state) return *runtime_.state;
    runtime_.state = std::make_unique<Runtime>();
    Runtime& r = *runtime_.state;
    const std::string owner = object().path();
    r.machine.build(parameters, layers, owner);

    r.behaviours.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        r.behaviours[l].resize(layers[l].states.size());
        for (size_t s = 0; s < layers[l].states.size(); ++s)
            for (const Ref<Object>& holder : layers[l].states[s].behaviours) {
                Object* o = holder.get();
                // A state may name several holders that share one list, so growth of the list, not
                // its size, shows whether this holder brought a behaviour.
                size_t before = r.behaviours[l][s].size();
                if (o)
                    for (const auto& c : o->components())
                        if (auto* b = dynamic_cast<StateBehaviour*>(c.get()))
                            r.behaviours[l][s].push_back({Ref<Component>(c.get()), b});
                if (r.behaviours[l][s].size() == before)
                    log::error(
                        "ANIMATION", "'{}': state '{}' names a behaviour object {}", owner,
                        layers[l].states[s].name,
                        (o ? "'" + o->path() + "' without a state behaviour" : "that is gone"));
            }
    }

    // A limb the character does not have stays an empty reference, and the later passes skip it.
    for (int i = 0; i < kLimbCount; ++i)
        if (Object* o = findDescendant(object(), animation::limbName(Limb(i)))) {
            r.limbs[size_t(i)] = {Ref<Object>(o), o->transform().localPosition(),
                                  o->transform().localRotation()};
        }
    return r;
}

// [SECTION] parameters

namespace {

// The common lookup behind setters and getters. An unknown name or a wrong type is logged on each
// call and gives nullptr: setters then do nothing and getters return false or 0. Code that runs
// every frame on a parameter that may be missing should test for it first.
animation::ParameterValue* findTyped(const Animator& a, animation::StateMachine& m,
                                     std::string_view name, bool (*fits)(AnimatorParameterType),
                                     const char* wanted) {
    int i = m.findParameter(name);
    if (i < 0) {
        log::error("ANIMATION", "'{}': no parameter '{}'", a.object().path(), name);
        return nullptr;
    }
    auto& p = m.parameter(i);
    if (!fits(p.type)) {
        log::error("ANIMATION", "'{}': '{}' is a {} parameter, used here as {}", a.object().path(),
                   name, enumName(p.type), wanted);
        return nullptr;
    }
    return &p;
}

bool isBool(AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool;
}
// For getBool alone. A trigger is stored in the same `b` as a bool, so it can be read as one,
// while setBool refuses it.
bool isBoolOrTrigger(AnimatorParameterType t) {
    return isBool(t) || t == AnimatorParameterType::Trigger;
}
bool isInt(AnimatorParameterType t) {
    return t == AnimatorParameterType::Int;
}
bool isFloat(AnimatorParameterType t) {
    return t == AnimatorParameterType::Float;
}
bool isTrigger(AnimatorParameterType t) {
    return t == AnimatorParameterType::Trigger;
}

// A critically damped spring: reaches `target` in about `smoothTime` without overshooting.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // smoothTime must be above 0; the damped setFloat sees to that. With 0.1 s, omega is 20, and a
    // dt of 0.02 s gives x = 0.4.
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    // From 0 towards 1 at rest, with the numbers above: change is -1, temp is -0.4, and the result
    // is 1 - 1.4 * 0.67, about 0.06. The slow start comes from the velocity having to build up
    // first.
    float result = target + (change + temp) * decay;
    // Moving up, a result above the target has passed it; moving down, one at or below it has.
    // Clearing the velocity keeps the next call from swinging on.
    if ((target - current > 0) == (result > target)) {  // passed the target: stop on it
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

void Animator::setBool(std::string_view name, bool value) {
    if (auto* p = findTyped(*this, runtime().machine, name, isBool, "Bool")) p->b = value;
}

void Animator::setInt(std::string_view name, int value) {
    if (auto* p = findTyped(*this, runtime().machine, name, isInt, "Int")) p->i = value;
}

void Animator::setFloat(std::string_view name, float value) {
    if (auto* p = findTyped(*this, runtime().machine, name, isFloat, "Float")) {
        p->f = value;
        // A velocity left from damped calls would otherwise push the next damped call away from
        // the value set here.
        p->velocity = 0;
    }
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    auto* p = findTyped(*this, runtime().machine, name, isFloat, "Float");
    if (!p) return;
    // smoothDamp divides by the damping time, so 0 or less sets the value outright. With a
    // deltaTime of 0 the value and its velocity stay as they are.
    if (dampTime <= 0) {
        p->f = value;
        p->velocity = 0;
    } else if (deltaTime > 0) {
        p->f = smoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
    }
}

void Animator::setTrigger(std::string_view name) {
    if (auto* p = findTyped(*this, runtime().machine, name, isTrigger, "Trigger")) p->b = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (auto* p = findTyped(*this, runtime().machine, name, isTrigger, "Trigger")) p->b = false;
}

bool Animator::getBool(std::string_view name) const {
    auto* p = findTyped(*this, runtime().machine, name, isBoolOrTrigger, "Bool");
    return p && p->b;
}

int Animator::getInt(std::string_view name) const {
    auto* p = findTyped(*this, runtime().machine, name, isInt, "Int");
    return p ? p->i : 0;
}

float Animator::getFloat(std::string_view name) const {
    auto* p = findTyped(*this, runtime().machine, name, isFloat, "Float");
    return p ? p->f : 0;
}

// [SECTION] layers and state

int Animator::layerCount() const {
    return runtime().machine.layerCount();
}

namespace {
// Guards the layer calls, as the state machine is indexed directly after it. On false, the setter
// does nothing and the getters return 0 or an empty state.
bool layerExists(const Animator& a, int layer) {
    if (layer >= 0 && layer < a.layerCount()) return true;
    log::error("ANIMATION", "'{}': no layer {} (it has {})", a.object().path(), layer,
               a.layerCount());
    return false;
}
}  // namespace

void Animator::setLayerWeight(int layer, float weight) {
    if (layerExists(*this, layer))
        runtime().machine.layer(layer).weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::getLayerWeight(int layer) const {
    return layerExists(*this, layer) ? runtime().machine.layer(layer).weight : 0;
}

AnimatorStateInfo Animator::currentState(int layer) const {
    return layerExists(*this, layer) ? runtime().machine.info(layer) : AnimatorStateInfo{};
}

// [SECTION] hand goals

void Animator::setIKPosition(AvatarIKGoal goal, Vec3 position) {
    // Goals stay from frame to frame. Setting one shows no effect until its weight is above 0, and
    // the hand keeps reaching until the weight is back at 0.
    runtime().goals[size_t(goal)].position = position;
}
void Animator::setIKRotation(AvatarIKGoal goal, Quat rotation) {
    runtime().goals[size_t(goal)].rotation = rotation;
}
void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    runtime().goals[size_t(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    runtime().goals[size_t(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

// [SECTION] the step

namespace {

enum class Call { Enter, Update, Exit };

void tell(Animator& a, const std::vector<Animator::Runtime::Behaviour>& list, Call call,
          const AnimatorStateInfo& info) {
    for (const auto& b : list) {
        // Tested for each entry just before its call, since an earlier callback may have removed
        // the component.
        if (!b.component) continue;
        switch (call) {
            case Call::Enter:
                b.behaviour->onStateEnter(a, info);
                break;
            case Call::Update:
                b.behaviour->onStateUpdate(a, info);
                break;
            case Call::Exit:
                b.behaviour->onStateExit(a, info);
                break;
        }
    }
}

}  // namespace

// The phases build on each other: callbacks come before the poses so that these show the new
// states, and hand IK comes last because writing the limbs would undo it.
void Animator::advance(float deltaTime) {
    Runtime& r = runtime();
    auto& m = r.machine;
    const int layerCount = m.layerCount();
    auto heard = [&](int l, int state) -> const auto& {
        return r.behaviours[size_t(l)][size_t(state)];
    };

    // No transition leads into the default states, so their enter call is made here, ahead of
    // their first update.
    if (!r.entered) {
        r.entered = true;
        for (int l = 0; l < layerCount; ++l)
            if (m.layer(l).current >= 0)
                tell(*this, heard(l, m.layer(l).current), Call::Enter, m.info(l));
    }
    for (int l = 0; l < layerCount; ++l) {
        // The index of the state left in this step, or a negative value if there was no change.
        const int left = m.advance(l, deltaTime);
        const auto& layer = m.layer(l);
        if (layer.current < 0) continue;
        if (left >= 0) {
            // m.info already describes the new state, so the info for the exit call is put
            // together from the old one and the time it had reached.
            const auto& s = layer.states[size_t(left)];
            // This layer has already taken its step, so a parameter set by an exit callback can
            // affect its transitions next frame at the earliest. Layers further on have yet to
            // step and see it in this frame.
            tell(*this, heard(l, left), Call::Exit, {s.name, l, layer.exitedTime, s.length});
            tell(*this, heard(l, layer.current), Call::Enter, m.info(l));
        }
        tell(*this, heard(l, layer.current), Call::Update, m.info(l));
    }

    // Poses, layer over layer, onto the limbs.
    r.pose = animation::Pose{};
    for (int l = 0; l < layerCount; ++l) {
        const auto& layer = m.layer(l);
        if (layer.current < 0) continue;
        const auto& now = layer.states[size_t(layer.current)];
        // Seconds become a fraction of the state's length: 0.5 s into a state of 2 s gives 0.25.
        animation::evaluatePose(now.pose, layer.time / now.length, r.toPose);
        // A previous state means a fade is under way. Both states are evaluated at their own times
        // and mixed by the share of the fade done, 0.1 s of 0.4 s being 0.25; only the mix is laid
        // over the layers below.
        if (layer.previous >= 0) {
            const auto& before = layer.states[size_t(layer.previous)];
            animation::evaluatePose(before.pose, layer.previousTime / before.length, r.fromPose);
            animation::crossfade(r.fromPose, r.toPose, layer.fade / layer.fadeDuration,
                                 r.layerPose);
            animation::layerOver(r.pose, r.layerPose, layer.weight);
        } else {
            animation::layerOver(r.pose, r.toPose, layer.weight);
        }
    }
    // Root motion of the states that walk somewhere.
    for (int l = 0; l < layerCount; ++l) {
        const auto& layer = m.layer(l);
        if (layer.current < 0) continue;
        const auto& now = layer.states[size_t(layer.current)];
        // A moveSpeed of 2 at state speed 1.5, full weight and 0.02 s moves the object 0.06
        // forward. Only the current state counts, so the one fading out adds nothing.
        if (now.moveSpeed != 0)
            transform().translate(transform().forward() *
                                  (now.moveSpeed * now.speed * layer.weight * deltaTime));
    }
    for (int i = 0; i < kLimbCount; ++i) {
        const auto& limb = r.limbs[size_t(i)];
        Object* o = limb.object.get();
        if (!o) continue;
        // Set from the rest values each time, so nothing adds up over the frames. This also
        // replaces the turns that hand IK gave the limb in the last frame.
        o->transform().setLocalRotation(limb.restRotation * r.pose[size_t(i)].rotation);
        o->transform().setLocalPosition(limb.restPosition + r.pose[size_t(i)].offset);
    }

    // The hand IK pass, on the posed limbs.
    const Limb arms[2][3] = {{Limb::LeftArm, Limb::LeftForearm, Limb::LeftHand},
                             {Limb::RightArm, Limb::RightForearm, Limb::RightHand}};
    for (int g = 0; g < 2; ++g) {
        const auto& goal = r.goals[size_t(g)];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        Object* arm = r.limbs[size_t(arms[g][0])].object.get();
        Object* forearm = r.limbs[size_t(arms[g][1])].object.get();
        Object* hand = r.limbs[size_t(arms[g][2])].object.get();
        // A missing forearm is allowed and handled below; without the arm or the hand there is
        // nothing to aim.
        if (!arm || !hand) {
            if (!r.warnedArm)
                log::warning("ANIMATION", "'{}' has a hand goal but no {} to reach with",
                             object().path(), animation::limbName(arms[g][arm ? 2 : 0]));
            r.warnedArm = true;
            continue;
        }
        if (goal.positionWeight > 0) {
            const Vec3 shoulder = arm->transform().position();
            const Vec3 handAt = hand->transform().position();
            // The goal is blended in from the animated hand: a weight of 0.5 aims at the midpoint
            // between the two.
            const Vec3 target = glm::mix(handAt, goal.position, goal.positionWeight);
            if (forearm) {
                auto turns = animation::reachTwoBone(shoulder, forearm->transform().position(),
                                                     handAt, target, transform().forward());
                // The order matters where the forearm hangs below the arm: the elbow is bent
                // first, and the turn at the shoulder then carries the bent forearm along. The
                // other way round, setting the forearm would start from a rotation already changed
                // by the arm.
                forearm->transform().setRotation(turns.elbow * forearm->transform().rotation());
                arm->transform().setRotation(turns.shoulder * arm->transform().rotation());
            } else {
                // One turn about the shoulder cannot change how far the hand is from it, so the
                // hand meets the target only if that lies at arm's length.
                arm->transform().setRotation(animation::reachOneBone(shoulder, handAt, target) *
                                             arm->transform().rotation());
            }
        }
        // After the reach, because turning the arm can turn the hand with it. The blend starts
        // from the rotation the hand has then.
        if (goal.rotationWeight > 0)
            hand->transform().setRotation(
                glm::slerp(hand->transform().rotation(), goal.rotation, goal.rotationWeight));
    }
}

// [SECTION] lifecycle and reflection

void Animator::onEnable() {
    auto* module = World::of(object())->module<animation::AnimationModule>();
    // Without the module parameters can still be set and read, but nothing calls advance.
    if (module)
        module->add(*this);
    else
        log::warning("ANIMATION", "the world has no animation module; '{}' does not animate",
                     object().path());
}

void Animator::onDisable() {
    // An animator that was never added, because the module was missing when it was enabled, is
    // ignored by remove.
    if (auto* module = World::of(object())->module<animation::AnimationModule>())
        module->remove(*this);
}

void Animator::reflect(Reflect<Animator>& r) {
    // Only the authored data is listed; the runtime is made from it on first use. Of the setters,
    // just the two for triggers can be called by name.
    r.field<&Animator::parameters>("parameters")
        .field<&Animator::layers>("layers")
        .op<&Animator::setTrigger>("SetTrigger")
        .op<&Animator::resetTrigger>("ResetTrigger");
}

void AnimatorParameter::reflect(Reflect<AnimatorParameter>& r) {
    r.field<&AnimatorParameter::name>("name")
        .field<&AnimatorParameter::type>("type")
        .field<&AnimatorParameter::defaultFloat>("defaultFloat")
        .field<&AnimatorParameter::defaultInt>("defaultInt")
        .field<&AnimatorParameter::defaultBool>("defaultBool");
}

void AnimatorCondition::reflect(Reflect<AnimatorCondition>& r) {
    r.field<&AnimatorCondition::parameter>("parameter")
        .field<&AnimatorCondition::mode>("mode")
        .field<&AnimatorCondition::threshold>("threshold");
}

void AnimatorTransition::reflect(Reflect<AnimatorTransition>& r) {
    r.field<&AnimatorTransition::to>("to")
        .field<&AnimatorTransition::conditions>("conditions")
        .field<&AnimatorTransition::hasExitTime>("hasExitTime")
        .field<&AnimatorTransition::exitTime>("exitTime")
        .field<&AnimatorTransition::duration>("duration");
}

void AnimatorState::reflect(Reflect<AnimatorState>& r) {
    r.field<&AnimatorState::name>("name")
        .field<&AnimatorState::pose>("pose")
        .field<&AnimatorState::length>("length")
        .field<&AnimatorState::speed>("speed")
        .field<&AnimatorState::transitions>("transitions")
        .field<&AnimatorState::behaviours>("behaviours")
        .field<&AnimatorState::moveSpeed>("moveSpeed");
}

void AnimatorLayer::reflect(Reflect<AnimatorLayer>& r) {
    r.field<&AnimatorLayer::name>("name")
        .field<&AnimatorLayer::weight>("weight")
        .field<&AnimatorLayer::defaultState>("defaultState")
        .field<&AnimatorLayer::states>("states");
}

}  // namespace engine
