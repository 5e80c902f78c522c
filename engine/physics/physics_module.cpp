/*
 * Mirrors each registered collider as a body in the physics world, through a record whose index is
 * the collider's slot. A new record waits in pending_ until the next step, ray or character move
 * builds its body. A step passes component changes and moved objects to the bodies, simulates,
 * copies dynamic poses back, then delivers touch calls to the components on both sides. The slot
 * is also the body's user value, which is how hits and touches find their collider again.
 */
#include "engine/physics/physics_module.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"

namespace engine {
namespace {

using physics::Motion;

// Absolute values keep mirrored objects valid: a box of size 2 under scale -3 gets a half extent
// of 3.
physics::ShapeDesc shapeOf(const Collider& c, Vec3 scale) {
    scale = glm::abs(scale);
    physics::ShapeDesc s;
    switch (c.shape) {
        case ColliderShape::Box:
            s.kind = physics::ShapeKind::Box;
            s.halfExtents = glm::abs(c.size) * scale * 0.5f;
            break;
        case ColliderShape::Sphere:
            s.kind = physics::ShapeKind::Sphere;
            // A sphere cannot stretch unevenly, so the largest axis decides: radius 0.5 under
            // scale (1, 2, 1) gives 1.
            s.radius = c.radius * std::max({scale.x, scale.y, scale.z});
            break;
        case ColliderShape::Capsule:
            s.kind = physics::ShapeKind::Capsule;
            s.radius = c.radius * std::max(scale.x, scale.z);
            // The height includes both round caps, so it is never below two radii; at that limit
            // the capsule is a sphere.
            s.height = std::max(c.height * scale.y, 2 * s.radius);
            break;
    }
    return s;
}

// Round trips through parent transforms are not exact; smaller differences are not moves.
bool samePose(Vec3 p, Quat q, Vec3 p2, Quat q2) {
    Vec3 d = p - p2;
    // The absolute value is needed because q and -q are the same rotation.
    return glm::dot(d, d) < 1e-8f && std::abs(glm::dot(q, q2)) > 1 - 1e-7f;
}

}  // namespace

PhysicsModule::PhysicsModule() {
    records_.reserve(64);
    touching_.reserve(64);
}

PhysicsModule::~PhysicsModule() = default;

PhysicsModule* PhysicsModule::of(World& world) {
    PhysicsModule* m = world.module<PhysicsModule>();
    if (!m)
        world.errorOnce("PHYSICS: the world has no physics module; colliders and rays do nothing");
    return m;
}

// [SECTION] colliders and bodies

void PhysicsModule::add(Collider& c) {
    if (c.slot_.value >= 0) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = int(records_.size());
        records_.emplace_back();
    }
    records_[size_t(slot)] = Record{};
    records_[size_t(slot)].collider = &c;
    c.slot_.value = slot;
    linkBody(records_[size_t(slot)]);
    // Built at the next step or query: the object's other components may not be on yet.
    pending_.push_back(slot);
}

void PhysicsModule::remove(Collider& c) {
    int slot = c.slot_.value;
    if (slot < 0) return;
    c.slot_.value = -1;  // a call below may hide this object again
    // The exit calls need the record intact, since deliver looks up both sides by slot. The
    // reference below is taken only afterwards, because a hook that adds a collider can reallocate
    // records_.
    tracker_.leave(uint32_t(slot),
                   [this](const physics::TouchTracker::Call& call) { deliver(call); });
    Record& r = records_[size_t(slot)];
    if (r.id != physics::kNoBody) world_.remove(r.id);
    r = Record{};
    // Freed last, so a collider added by an exit hook cannot take this slot while it is being
    // cleared.
    freeSlots_.push_back(slot);
}

void PhysicsModule::bodyChanged(Object& object) {
    for (auto& r : records_)
        if (r.collider && &r.collider->object() == &object) linkBody(r);
}

void PhysicsModule::setDriven(Object& object, bool driven) {
    auto it = std::find(driven_.begin(), driven_.end(), &object);
    // An object is listed once however often it is set, so a single call with false clears it.
    if (driven && it == driven_.end()) driven_.push_back(&object);
    if (!driven && it != driven_.end()) driven_.erase(it);
}

bool PhysicsModule::isDriven(const Object& o) const {
    return std::find(driven_.begin(), driven_.end(), &o) != driven_.end();
}

void PhysicsModule::linkBody(Record& r) {
    Rigidbody* b = r.collider->object().getComponent<Rigidbody>();
    // A disabled Rigidbody counts as none, which makes the collider static unless its object is
    // driven.
    r.body = b && b->isActiveAndEnabled() ? b : nullptr;
}

Motion PhysicsModule::motionOf(const Record& r) const {
    const Object& o = r.collider->object();
    if (isDriven(o)) return Motion::Kinematic;
    if (!r.body) return Motion::Static;
    return r.body->isKinematic ? Motion::Kinematic : Motion::Dynamic;
}

void PhysicsModule::buildPending() {
    for (int slot : pending_) {
        Record& r = records_[size_t(slot)];
        // Removing a collider leaves its entry in pending_, and reusing the slot adds another.
        // Empty records are skipped, and the second entry finds the body already built.
        if (r.collider && r.id == physics::kNoBody) build(r);
    }
    pending_.clear();
}

void PhysicsModule::build(Record& r) {
    const Collider& c = *r.collider;
    const Transform& t = c.object().transform();
    Vec3 scale = t.lossyScale();
    physics::BodyDesc d;
    d.shape = shapeOf(c, scale);
    d.motion = r.motion = motionOf(r);
    d.trigger = r.trigger = c.isTrigger;
    d.layer = r.layer = c.layer;
    d.gravity = r.gravity = r.body ? r.body->useGravity : true;
    d.freezeRotation = r.body && r.body->freezeRotation;
    d.mass = r.body ? r.body->mass : 1.0f;
    d.user = uint32_t(&r - records_.data());
    // Scaled but not rotated: centre (0, 1, 0) under scale 2 gives (0, 2, 0). The body sits at
    // position + rotation * offset, and pullPose subtracts the same term.
    r.offset = c.center * scale;
    r.lastPosition = t.position();
    r.lastRotation = t.rotation();
    r.id = world_.add(d, r.lastPosition + r.lastRotation * r.offset, r.lastRotation);
}

// Picks up what game code changed on the components since the last step.
void PhysicsModule::refresh(Record& r) {
    const Collider& c = *r.collider;
    Motion m = motionOf(r);
    // Compared first because setKind takes the body out of the world and inserts it again.
    if (m != r.motion || c.isTrigger != r.trigger) {
        r.motion = m;
        r.trigger = c.isTrigger;
        world_.setKind(r.id, m, c.isTrigger);
    }
    bool gravity = r.body ? r.body->useGravity : true;
    if (gravity != r.gravity) world_.setGravity(r.id, r.gravity = gravity);
    if (c.layer != r.layer) world_.setLayer(r.id, r.layer = c.layer);
}

void PhysicsModule::pushPose(Record& r) {
    const Transform& t = r.collider->object().transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    // Setting a pose zeroes a dynamic body's velocity, so an unmoved object must be skipped or a
    // falling body would restart from rest every step.
    if (samePose(p, q, r.lastPosition, r.lastRotation)) return;
    r.lastPosition = p;
    r.lastRotation = q;
    world_.setPose(r.id, p + q * r.offset, q);
}

void PhysicsModule::pullPose(Record& r) {
    Vec3 p;
    Quat q;
    world_.pose(r.id, p, q);
    Transform& t = r.collider->object().transform();
    t.setPosition(p - q * r.offset);
    t.setRotation(q);
    // Read back from the transform instead of storing p and q, so the next pushPose compares like
    // with like and sees no move.
    r.lastPosition = t.position();
    r.lastRotation = t.rotation();
}

// [SECTION] the step

void PhysicsModule::physicsStep(float dt) {
    buildPending();
    for (auto& r : records_) {
        if (!r.collider) continue;
        // Before pushPose, because setPose treats static and dynamic bodies differently and needs
        // the current motion.
        refresh(r);
        pushPose(r);
    }
    world_.step(dt);
    // Kinematic and static bodies follow their objects, so only dynamic ones are written back.
    for (auto& r : records_)
        if (r.collider && r.motion == Motion::Dynamic) pullPose(r);
    world_.touchingPairs(touching_);
    tracker_.update(touching_);
    physics::TouchTracker::Call call;
    // Calls are taken one at a time, as a hook may disable a collider and enter the tracker
    // through remove.
    while (tracker_.next(call))
        deliver(call);
}

void PhysicsModule::deliver(const physics::TouchTracker::Call& call) {
    Collider* a = records_[call.a].collider;
    Collider* b = records_[call.b].collider;
    // An earlier hook may have removed either side since this call was queued.
    if (!a || !b) return;
    callHooks(*a, *b, call.kind, call.trigger);
    // The calls on one side may have switched the other side off, with its exit made then.
    if (records_[call.b].collider != b || records_[call.a].collider != a) return;
    callHooks(*b, *a, call.kind, call.trigger);
}

void PhysicsModule::callHooks(Collider& self, Collider& other, physics::TouchTracker::Kind kind,
                              bool trigger) {
    using Kind = physics::TouchTracker::Kind;
    Object& o = self.object();
    // Index loop: a call may add components to the object.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        // Tested right before each call, since a hook earlier in the loop may have disabled this
        // component.
        if (!c.isActiveAndEnabled()) continue;
        const ComponentType& t = c.type();
        ColliderHookFn fn = nullptr;
        if (trigger)
            fn = kind == Kind::Enter  ? t.onTriggerEnter
                 : kind == Kind::Stay ? t.onTriggerStay
                                      : t.onTriggerExit;
        else if (kind != Kind::Stay)
            fn = kind == Kind::Enter ? t.onCollisionEnter : t.onCollisionExit;
        // Stays null for a lasting contact between solids, which has no hook; only triggers report
        // Stay.
        if (fn) fn(c, other);
    }
}

// [SECTION] queries

bool PhysicsModule::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                            int layerMask, bool includeTriggers) {
    // Lets a ray hit colliders enabled since the last step. Moved objects are not pushed here, so
    // their bodies are tested where they were last placed.
    buildPending();
    physics::WorldRayHit h;
    if (!world_.raycast(origin, direction, maxDistance, uint32_t(layerMask), includeTriggers, h))
        return false;
    hit.collider = records_[h.user].collider;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    return true;
}

Vec3 PhysicsModule::moveCharacter(Collider& c, Vec3 delta, bool& grounded) {
    grounded = false;
    Transform& t = c.object().transform();
    buildPending();
    // A collider without a slot has no body to push out, so the object moves freely and is
    // reported as not grounded.
    if (c.slot_.value < 0) {
        t.translate(delta);
        return t.position();
    }
    Record& r = records_[size_t(c.slot_.value)];
    Quat q = t.rotation();
    Vec3 body = t.position() + q * r.offset;
    // Short moves only: no step may carry the capsule past a wall's near face.
    float radius = c.radius * std::max(std::abs(t.lossyScale().x), std::abs(t.lossyScale().z));
    float reach = std::max(radius * 0.5f, 0.01f);
    // Radius 0.5 gives a reach of 0.25, so a move of 1 takes 4 steps. A zero move still takes one,
    // which resolves overlaps and finds the ground.
    int steps = std::clamp(int(std::ceil(glm::length(delta) / reach)), 1, 64);
    for (int i = 0; i < steps; ++i) {
        bool down = false;
        body = world_.pushOut(r.id, body + delta / float(steps), q, down);
        grounded = grounded || down;
    }
    t.setPosition(body - q * r.offset);
    // pushOut has already placed the body, so recording the pose keeps the next pushPose from
    // placing it again.
    r.lastPosition = t.position();
    r.lastRotation = q;
    return r.lastPosition;
}

}  // namespace engine
