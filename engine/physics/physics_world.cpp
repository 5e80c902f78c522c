#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/shape_contact.h"
#include "engine_interface/log.h"

namespace engine::physics {
namespace {

// Bullet's default groups leave kinematic bodies and triggers unpaired, so every body gets
// its own group and says which groups it meets. Static solids never meet each other or
// kinematic solids (nothing to report); triggers on static objects meet only moving things.
// Kinematic solids (the customers, the player) meet only volumes and dynamic bodies: the
// player's own push-out and the aiming ray find them without a pair.
enum Group : int {
    kStaticSolid = 1 << 0,
    kStaticTrigger = 1 << 1,
    kKinematicSolid = 1 << 2,
    kMovingTrigger = 1 << 3,
    kDynamicSolid = 1 << 4,
    kAllGroups = (1 << 5) - 1,
};

int groupOf(Motion m, bool trigger) {
    if (m == Motion::Static) return trigger ? kStaticTrigger : kStaticSolid;
    if (trigger) return kMovingTrigger;
    return m == Motion::Kinematic ? kKinematicSolid : kDynamicSolid;
}

int maskOf(int group) {
    switch (group) {
        case kStaticSolid:
            return kDynamicSolid | kMovingTrigger;
        case kStaticTrigger:
            return kKinematicSolid | kMovingTrigger | kDynamicSolid;
        case kKinematicSolid:
            return kStaticTrigger | kMovingTrigger | kDynamicSolid;
        default:
            return kAllGroups;  // moving triggers and dynamic solids meet everything
    }
}

// Solids closer than this count as touching, so a body resting on the floor does not flicker
// between contact and no contact from one step to the next.
constexpr float kContactSlop = 0.01f;

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quat quat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return std::make_unique<btBoxShape>(bt(glm::max(s.halfExtents, Vec3(1e-3f))));
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, 1e-3f));
        case ShapeKind::Capsule: {
            float r = std::max(s.radius, 1e-3f);
            return std::make_unique<btCapsuleShape>(r, std::max(s.height - 2 * r, 0.0f));
        }
    }
    return nullptr;
}

}  // namespace

struct Body {
    ShapeDesc desc;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    Motion motion = Motion::Static;
    bool trigger = false;
    bool gravity = true;
    bool freezeRotation = false;
    float mass = 1;
    int layer = 0;
    uint32_t user = 0;
};

namespace {

void nearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
              const btDispatcherInfo& info);

// Bullet's dispatcher, with the pairs that involve a trigger measured by shape_contact.h.
struct Dispatcher : btCollisionDispatcher {
    PhysicsWorld::Impl* impl;
    Dispatcher(btCollisionConfiguration* configuration, PhysicsWorld::Impl* owner)
        : btCollisionDispatcher(configuration), impl(owner) {
        setNearCallback(&nearPair);
    }
};

PlacedShape placed(const Body& b, const btCollisionObject& o) {
    const btTransform& t = o.getWorldTransform();
    return place(b.desc, vec(t.getOrigin()), quat(t.getRotation()));
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration, this};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<Body> bodies;  // index = BodyId; a free slot has no rigid body
    std::vector<BodyId> freeIds;
    size_t live = 0;
    std::vector<TouchPair> triggerTouches;         // found in the last step's pairs
    std::vector<const btCollisionObject*> nearby;  // a push-out's solids

    Body* find(BodyId id) {
        if (id < 0 || size_t(id) >= bodies.size() || !bodies[size_t(id)].rigid) {
            log::error("PHYSICS", "no body {}", id);
            return nullptr;
        }
        return &bodies[size_t(id)];
    }
    const Body* find(BodyId id) const { return const_cast<Impl*>(this)->find(id); }

    // (Re)applies motion, trigger and gravity to a body outside the world, then adds it.
    void insert(Body& b) {
        btRigidBody& r = *b.rigid;
        int flags = r.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (b.motion == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (b.motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        r.setCollisionFlags(flags);
        if (b.motion == Motion::Dynamic) {
            btVector3 inertia(0, 0, 0);
            if (!b.freezeRotation) b.shape->calculateLocalInertia(b.mass, inertia);
            r.setMassProps(b.mass, inertia);
            r.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
        } else {
            r.setMassProps(0, btVector3(0, 0, 0));
            r.setLinearVelocity(btVector3(0, 0, 0));
            r.setAngularVelocity(btVector3(0, 0, 0));
        }
        r.updateInertiaTensor();
        if (b.gravity)
            r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        else
            r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(b.gravity && b.motion == Motion::Dynamic ? world.getGravity()
                                                              : btVector3(0, 0, 0));
        // Sleeping bodies would stop reporting the volumes they sit in.
        r.forceActivationState(b.motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        int group = groupOf(b.motion, b.trigger);
        world.addRigidBody(&r, group, maskOf(group));
    }
};

namespace {

// A volume only needs to know whether it overlaps: no contact points, no manifold.
void nearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
              const btDispatcherInfo& info) {
    auto& self = static_cast<Dispatcher&>(dispatcher);
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const Body& a = self.impl->bodies[size_t(o0->getUserIndex())];
    const Body& b = self.impl->bodies[size_t(o1->getUserIndex())];
    if (!(a.trigger || b.trigger))
        return btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    PlacedShape pa = placed(a, *o0), pb = placed(b, *o1);
    if (!canMeasure(pa, pb))
        return btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (dispatcher.needsCollision(o0, o1) && overlap(pa, pb))
        self.impl->triggerTouches.push_back(
            {std::min(a.user, b.user), std::max(a.user, b.user), true});
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    // After a step in which something moved, every pair is checked for bodies gone apart, not
    // a tenth of them: a contact point kept by a pair left standing may read as touching for
    // ever (a body moved on along the contact's normal keeps a valid negative distance), and
    // the volume would never hear that body leave.
    impl_->broadphase.m_cupdates = 100;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : impl_->bodies)
        if (b.rigid) impl_->world.removeRigidBody(b.rigid.get());
}

BodyId PhysicsWorld::add(const BodyDesc& d, Vec3 position, Quat rotation) {
    BodyId id;
    if (!impl_->freeIds.empty()) {
        id = impl_->freeIds.back();
        impl_->freeIds.pop_back();
    } else {
        id = BodyId(impl_->bodies.size());
        impl_->bodies.emplace_back();
    }
    Body& b = impl_->bodies[size_t(id)];
    b.desc = d.shape;
    b.shape = makeShape(d.shape);
    b.motion = d.motion;
    b.trigger = d.trigger;
    b.gravity = d.gravity;
    b.freezeRotation = d.freezeRotation;
    b.mass = d.mass > 0 ? d.mass : 1.0f;
    b.layer = d.layer;
    b.user = d.user;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape.get());
    info.m_startWorldTransform = btTransform(bt(rotation), bt(position));
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserIndex(id);
    impl_->insert(b);
    ++impl_->live;
    return id;
}

void PhysicsWorld::remove(BodyId id) {
    Body* b = impl_->find(id);
    if (!b) return;
    impl_->world.removeRigidBody(b->rigid.get());
    b->rigid.reset();
    b->shape.reset();
    impl_->freeIds.push_back(id);
    --impl_->live;
}

void PhysicsWorld::setKind(BodyId id, Motion motion, bool trigger) {
    Body* b = impl_->find(id);
    if (!b || (b->motion == motion && b->trigger == trigger)) return;
    impl_->world.removeRigidBody(b->rigid.get());
    b->motion = motion;
    b->trigger = trigger;
    impl_->insert(*b);
}

void PhysicsWorld::setGravity(BodyId id, bool on) {
    Body* b = impl_->find(id);
    if (!b || b->gravity == on) return;
    impl_->world.removeRigidBody(b->rigid.get());
    b->gravity = on;
    impl_->insert(*b);
}

void PhysicsWorld::setLayer(BodyId id, int layer) {
    if (Body* b = impl_->find(id)) b->layer = layer;
}

void PhysicsWorld::setPose(BodyId id, Vec3 position, Quat rotation) {
    Body* b = impl_->find(id);
    if (!b) return;
    btTransform t(bt(rotation), bt(position));
    b->rigid->setWorldTransform(t);
    b->rigid->setInterpolationWorldTransform(t);
    if (b->motion == Motion::Dynamic) {
        b->rigid->setLinearVelocity(btVector3(0, 0, 0));
        b->rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Static bodies are not refreshed in the broadphase by the step.
    if (b->motion == Motion::Static) impl_->world.updateSingleAabb(b->rigid.get());
}

void PhysicsWorld::pose(BodyId id, Vec3& position, Quat& rotation) const {
    const Body* b = impl_->find(id);
    if (!b) return;
    const btTransform& t = b->rigid->getWorldTransform();
    position = vec(t.getOrigin());
    rotation = quat(t.getRotation());
}

Motion PhysicsWorld::motion(BodyId id) const {
    const Body* b = impl_->find(id);
    return b ? b->motion : Motion::Static;
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    const Body* b = impl_->find(id);
    return b ? vec(b->rigid->getLinearVelocity()) : Vec3(0);
}

void PhysicsWorld::step(float seconds) {
    impl_->triggerTouches.clear();
    impl_->world.stepSimulation(seconds, 0);
}

void PhysicsWorld::touchingPairs(std::vector<TouchPair>& out) const {
    out.clear();
    btDispatcher& d = const_cast<Dispatcher&>(impl_->dispatcher);
    for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const Body& a = impl_->bodies[size_t(m->getBody0()->getUserIndex())];
        const Body& b = impl_->bodies[size_t(m->getBody1()->getUserIndex())];
        bool trigger = a.trigger || b.trigger;
        float limit = trigger ? 0.0f : kContactSlop;
        bool touching = false;
        for (int j = 0; j < m->getNumContacts() && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() < limit;
        if (touching) out.push_back({std::min(a.user, b.user), std::max(a.user, b.user), trigger});
    }
    out.insert(out.end(), impl_->triggerTouches.begin(), impl_->triggerTouches.end());
    std::sort(out.begin(), out.end());
}

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    const std::vector<Body>& bodies;
    uint32_t layerMask;
    bool includeTriggers;
    RayCallback(btVector3 from, btVector3 to, const std::vector<Body>& b, uint32_t mask,
                bool triggers)
        : ClosestRayResultCallback(from, to),
          bodies(b),
          layerMask(mask),
          includeTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Body& b = bodies[size_t(o->getUserIndex())];
        return (layerMask >> b.layer & 1u) && (includeTriggers || !b.trigger);
    }
};

// The solids whose boxes reach into a box, but one body.
struct NearbySolids : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    const std::vector<Body>& bodies;
    std::vector<const btCollisionObject*>& out;
    NearbySolids(const btCollisionObject* s, const std::vector<Body>& b,
                 std::vector<const btCollisionObject*>& o)
        : self(s), bodies(b), out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o != self && !bodies[size_t(o->getUserIndex())].trigger) out.push_back(o);
        return true;
    }
};

// Gathers the deepest overlap of one body with the solids around it.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const std::vector<Body>& bodies;
    btVector3 push{0, 0, 0};
    float depth = 0;
    DeepestContact(const btCollisionObject* s, const std::vector<Body>& b) : self(s), bodies(b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && !bodies[size_t(o->getUserIndex())].trigger;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = -cp.getDistance();
        if (d <= depth) return 0;
        depth = d;
        // The normal points from the second object to the first.
        push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                           bool includeTriggers, WorldRayHit& hit) const {
    float len = glm::length(direction);
    if (!(len > 1e-6f) || !(maxDistance > 0)) return false;
    btVector3 from = bt(origin), to = bt(origin + direction / len * maxDistance);
    RayCallback cb(from, to, impl_->bodies, layerMask, includeTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.user = impl_->bodies[size_t(cb.m_collisionObject->getUserIndex())].user;
    hit.point = vec(cb.m_hitPointWorld);
    hit.normal = vec(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

Vec3 PhysicsWorld::pushOut(BodyId id, Vec3 position, Quat rotation, bool& grounded) {
    grounded = false;
    Body* b = impl_->find(id);
    if (!b) return position;
    btRigidBody& r = *b->rigid;
    btTransform t(bt(rotation), bt(position));
    if (b->desc.kind != ShapeKind::Box) {
        t.setOrigin(bt(pushOutRound(*b, position, rotation, grounded)));
        r.setWorldTransform(t);
        r.setInterpolationWorldTransform(t);
        return vec(t.getOrigin());
    }
    // One overlap at a time, deepest first: a corner resolves wall by wall.
    for (int i = 0; i < 8; ++i) {
        r.setWorldTransform(t);
        DeepestContact cb(&r, impl_->bodies);
        impl_->world.contactTest(&r, cb);
        if (cb.depth <= 1e-4f) break;
        if (cb.push.y() > 0.7f) grounded = true;
        t.setOrigin(t.getOrigin() + cb.push * cb.depth);
    }
    r.setWorldTransform(t);
    r.setInterpolationWorldTransform(t);
    return vec(t.getOrigin());
}

// As the contact test above, measured by shape_contact.h against the solids nearby.
Vec3 PhysicsWorld::pushOutRound(const Body& body, Vec3 position, Quat rotation, bool& grounded) {
    PlacedShape self = place(body.desc, position, rotation);
    // Far enough for every push a short move needs: each is at most about a diameter.
    Vec3 reach(2 * (self.radius + self.halfSegment));
    impl_->nearby.clear();
    NearbySolids gather(body.rigid.get(), impl_->bodies, impl_->nearby);
    impl_->broadphase.aabbTest(bt(position - reach), bt(position + reach), gather);
    for (int i = 0; i < 8; ++i) {
        self.center = position;
        float depth = 0;
        Vec3 push(0);
        for (const btCollisionObject* o : impl_->nearby) {
            Vec3 out;
            float d = penetration(self, placed(impl_->bodies[size_t(o->getUserIndex())], *o), out);
            if (d > depth) {
                depth = d;
                push = out;
            }
        }
        if (depth <= 1e-4f) break;
        if (push.y > 0.7f) grounded = true;
        position += push * depth;
    }
    return position;
}

size_t PhysicsWorld::bodyCount() const {
    return impl_->live;
}

}  // namespace engine::physics
