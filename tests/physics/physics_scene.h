#pragma once
// A world with the physics module and helpers to build tiny scenes of boxes and volumes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine_interface/physics.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"

namespace physics_test {

using namespace engine;

/// Counts physics steps.
struct StepClock : Component {
    static constexpr const char* kTypeName = "TestStepClock";
    static inline int steps = 0;
    void fixedUpdate() { ++steps; }
};

/// Writes every trigger and contact call it gets.
struct Recorder : Component {
    static constexpr const char* kTypeName = "TestRecorder";
    static inline std::vector<std::string>* calls = nullptr;
    void put(const char* what, Collider& other) {
        if (calls) calls->push_back(object().name() + " " + what + " " + other.object().name());
    }
    void onTriggerEnter(Collider& o) { put("enter", o); }
    void onTriggerStay(Collider& o) { put("stay", o); }
    void onTriggerExit(Collider& o) { put("exit", o); }
    void onCollisionEnter(Collider& o) { put("touch", o); }
    void onCollisionExit(Collider& o) { put("untouch", o); }
};

struct PhysicsScene : ::testing::Test {
    World world;
    PhysicsModule& physics = world.addModule(std::make_unique<PhysicsModule>());
    std::vector<std::string> calls;

    PhysicsScene() {
        Recorder::calls = &calls;
        StepClock::steps = 0;
        createObject("Clock").addComponent<StepClock>();
    }
    ~PhysicsScene() override { Recorder::calls = nullptr; }

    Object& box(std::string name, Vec3 position, Vec3 size, bool trigger = false) {
        Object& o = createObject(std::move(name));
        o.transform().setPosition(position);
        auto& c = o.addComponent<Collider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    /// A 1 m cube carried by code (a kinematic body), with a recorder.
    Object& mover(std::string name, Vec3 position) {
        Object& o = box(std::move(name), position, {1, 1, 1});
        o.addComponent<Rigidbody>().isKinematic = true;
        o.addComponent<Recorder>();
        return o;
    }
    /// Runs frames until `n` more physics steps have been made.
    void steps(int n) {
        int target = StepClock::steps + n;
        for (int guard = 0; StepClock::steps < target && guard < 10 * n + 10; ++guard)
            world.frame(1.0f / 60);
        ASSERT_GE(StepClock::steps, target) << "physics steps stopped coming";
    }
    int count(const std::string& call) const {
        return int(std::count(calls.begin(), calls.end(), call));
    }
};

}  // namespace physics_test
