#pragma once
// The physics module: keeps a Bullet body for every switched-on Collider, steps the world in
// the physics step, writes bodies moved by physics back to their objects and makes the trigger
// and contact calls.
#include <vector>

#include "engine/core/module.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/touch_tracker.h"
#include "engine_interface/physics.h"

namespace engine {

class PhysicsModule : public Module {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    /// The physics module of `world`; nullptr, logged once per world, when it has none.
    static PhysicsModule* of(World& world);

    void physicsStep(float dt) override;

    void add(Collider& collider);
    void remove(Collider& collider);  ///< Makes its exit calls now.
    /// A Rigidbody or a driver (agent, player character) came or went on `object`.
    void bodyChanged(Object& object);
    /// Objects whose position is set by code every step (agents, the player): their bodies
    /// move like kinematic ones, whatever their Rigidbody says.
    void setDriven(Object& object, bool driven);
    bool isDriven(const Object& object) const;

    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                 bool includeTriggers);
    /// Moves the object of `collider` by `delta` (world units) without passing through solids;
    /// returns its new position and whether it stands on something.
    Vec3 moveCharacter(Collider& collider, Vec3 delta, bool& grounded);

private:
    struct Record {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        physics::BodyId id = physics::kNoBody;  // kNoBody until built
        physics::Motion motion = physics::Motion::Static;
        bool trigger = false, gravity = true;
        int layer = 0;
        Vec3 offset{0};        // collider centre in the object's frame, scaled
        Vec3 lastPosition{0};  // the object's pose as last given to or taken from the body
        Quat lastRotation{1, 0, 0, 0};
    };

    void buildPending();
    void build(Record& r);
    void refresh(Record& r);
    void linkBody(Record& r);
    physics::Motion motionOf(const Record& r) const;
    void pushPose(Record& r);
    void pullPose(Record& r);
    void deliver(const physics::TouchTracker::Call& call);
    static void callHooks(Collider& self, Collider& other, physics::TouchTracker::Kind kind,
                          bool trigger);

    physics::PhysicsWorld world_;
    physics::TouchTracker tracker_;
    std::vector<Record> records_;  // index = the collider's slot
    std::vector<int> freeSlots_;
    std::vector<int> pending_;
    std::vector<const Object*> driven_;
    std::vector<physics::TouchPair> touching_;
};

}  // namespace engine
