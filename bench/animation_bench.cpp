// The animation pass of a shop full of shape-built characters: state machine, poses on 12
// limbs and, for half of them, a hand goal.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/animation/animation_module.h"
#include "engine/core/world.h"
#include "engine_interface/animation.h"
#include "engine_interface/scenes.h"

using namespace engine;

namespace {

// Builds one character from bare objects: body and head, then arm, forearm, hand, leg and shin on
// each side, which makes the 12 limbs below the root. The names and the nesting are the skeleton
// the animator has to work with, so they matter more than the offsets.
Animator& walker(int index) {
    Object& root = createObject("Customer" + std::to_string(index));
    Object& body = createObject("Body", &root);
    createObject("Head", &body);
    for (std::string side : {"Left", "Right"}) {
        Object& arm = createObject(side + "Arm", &body);
        Object& forearm = createObject(side + "Forearm", &arm);
        forearm.transform().setLocalPosition({0, -0.3f, 0});
        createObject(side + "Hand", &forearm).transform().setLocalPosition({0, -0.3f, 0});
        Object& leg = createObject(side + "Leg", &root);
        createObject(side + "Shin", &leg).transform().setLocalPosition({0, -0.45f, 0});
    }
    auto& a = root.addComponent<Animator>();
    using M = AnimatorConditionMode;
    a.parameters = {{"Walk", AnimatorParameterType::Bool},
                    {"Forward", AnimatorParameterType::Float}};
    AnimatorLayer base{"Base", 1, "", {}};
    // The two states lead to each other on the same parameter: Idle leaves when Walk is true, Walk
    // leaves when it is false.
    base.states = {{"Idle", "idle", 1, 1, {{"Walk", {{"Walk", M::If, 0}}, false, 1, 0.2f}}, {}},
                   {"Walk", "walk", 1, 1, {{"Idle", {{"Walk", M::IfNot, 0}}, false, 1, 0.2f}}, {}}};
    AnimatorLayer carry{"Carry", 0.5f, "", {{"Carry", "carry", 1, 1, {}, {}}}};
    a.layers = {base, carry};
    // Makes the Idle state's condition hold from the start, so the machine has a transition to
    // take and does not just rest in Idle.
    a.setBool("Walk", true);
    // Odd indexes get the right-hand goal: 6 of 12 characters, but none in the run with a single
    // one, whose index is 0.
    if (index % 2) {
        a.setIKPosition(AvatarIKGoal::RightHand, {0.3f, 1.2f, 0.4f});
        a.setIKPositionWeight(AvatarIKGoal::RightHand, 1);
    }
    return a;
}

void BM_AnimationPass(benchmark::State& state) {
    World world;
    auto& module = world.addModule(std::make_unique<animation::AnimationModule>());
    for (int i = 0; i < state.range(0); ++i)
        walker(i);
    // Run once outside the timed loop, so the cost of building is not counted in the passes.
    module.afterLateUpdate(1.0f / 60);  // builds every machine
    for (auto _ : state)
        module.afterLateUpdate(1.0f / 60);
    // Counts characters, not passes: 1000 iterations with 12 characters are 12000 items, so the
    // item rates of both runs can be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// One character shows the cost of a nearly empty pass, twelve how it grows with a crowd.
BENCHMARK(BM_AnimationPass)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
