#include "engine/navigation/navigation_module.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine_interface/log.h"

namespace engine {
namespace {

constexpr float kMaxAgentRadius = 1.0f;
// What each avoidance quality samples (DetourCrowd's adaptive sampling: divisions, rings,
// depth) and how far, in agent radii, it looks for others and walls. Measured on the gameplay
// scene and on 200 walkers (bench/navigation_bench.cpp): Good is what the queue needs to pass
// each other at the counter; Low, at about half the cost, still keeps walkers apart, and looking
// four radii ahead (1.2 m for a passer-by) rather than six takes a sixth off a walker's step
// with none left standing.
struct AvoidanceSettings {
    unsigned char divisions, rings, depth;
    float queryRadii;
};
constexpr AvoidanceSettings kAvoidance[] = {
    {0, 0, 0, 6}, {5, 1, 1, 4}, {5, 2, 1, 9}, {5, 2, 2, 12}};
// Closer than this (beyond the stopping distance) counts as arrived.
constexpr float kArrivedSlack = 0.05f;
// An arrived agent pushed this far off its place walks back.
constexpr float kDriftBack = 0.5f;
// A position further than this from where the agent put it was set by game code.
constexpr float kMovedByCode = 1e-3f;

Vec3 vec(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

NavigationModule::NavigationModule(std::string cacheFolder) : cache_(std::move(cacheFolder)) {}

NavigationModule::~NavigationModule() {
    dtFreeCrowd(crowd_);
}

NavigationModule* NavigationModule::of(World& world) {
    NavigationModule* m = world.module<NavigationModule>();
    if (!m)
        world.errorOnce(
            "NAVIGATION: the world has no navigation module; agents and paths do nothing");
    return m;
}

// [SECTION] the mesh

void NavigationModule::add(NavMeshSurface& s) {
    if (std::find(surfaces_.begin(), surfaces_.end(), &s) != surfaces_.end()) return;
    if (!surfaces_.empty())
        log::warning("NAVIGATION",
                     "more than one NavMeshSurface ('{}'); the first one's agent settings are used",
                     s.object().path());
    surfaces_.push_back(&s);
    stale_ = true;
}

void NavigationModule::remove(NavMeshSurface& s) {
    auto it = std::find(surfaces_.begin(), surfaces_.end(), &s);
    if (it == surfaces_.end()) return;
    surfaces_.erase(it);
    stale_ = true;
}

bool NavigationModule::ensureMesh() {
    if (stale_) rebuild();
    return mesh_.loaded();
}

void NavigationModule::collect(navigation::BakeGeometry& g, navigation::BakeSettings& s) const {
    const NavMeshSurface& first = *surfaces_.front();
    s.agentRadius = first.agentRadius;
    s.agentHeight = first.agentHeight;
    s.agentClimb = first.agentClimb;
    s.maxSlope = first.maxSlope;
    s.cellSize = std::max(first.agentRadius / 3, 0.05f);
    std::vector<Collider*> colliders;
    for (auto* surface : surfaces_)
        surface->object().getComponentsInChildren<Collider>(colliders);
    // Objects moved by code every step (agents, the player's character) are not ground.
    const PhysicsModule* physics = world().module<PhysicsModule>();
    for (Collider* c : colliders) {
        const Object& o = c->object();
        if (!c->isActiveAndEnabled() || c->isTrigger || o.getComponent<Rigidbody>() ||
            o.getComponent<NavMeshAgent>() || (physics && physics->isDriven(o)))
            continue;
        // Round shapes stand in as their boxes: good enough for furniture and pillars.
        Vec3 half = c->shape == ColliderShape::Box ? c->size * 0.5f
                    : c->shape == ColliderShape::Sphere
                        ? Vec3(c->radius)
                        : Vec3(c->radius, c->height * 0.5f, c->radius);
        g.addBox(glm::translate(o.transform().localToWorld(), c->center), glm::abs(half));
    }
}

void NavigationModule::rebuild() {
    stale_ = false;
    auto begin = std::chrono::steady_clock::now();
    for (auto& a : agents_)
        if (a.agent) unplace(a);
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    mesh_.clear();
    lastBake_ = {};
    if (surfaces_.empty()) return;

    ++meshVersion_;
    navigation::BakeGeometry geometry;
    navigation::BakeSettings settings;
    collect(geometry, settings);
    uint64_t hash = navigation::bakeHash(geometry, settings);
    navigation::BakedMesh baked = cache_.load(hash);
    lastBake_.fromCache = baked.data != nullptr;
    if (!baked.data) {
        baked = navigation::bake(geometry, settings);
        cache_.store(hash, baked);
    }
    if (!mesh_.load(std::move(baked))) {
        log::error("NAVIGATION", "no nav mesh for the surface on '{}'",
                   surfaces_.front()->object().path());
        return;
    }
    lastBake_.triangles = int(geometry.triangles.size() / 3);
    lastBake_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();

    const NavMeshSurface& surface = *surfaces_.front();
    crowdSize_ = surface.maxAgents;
    if (crowdSize_ < 1 || crowdSize_ > NavMeshSurface::kMaxCrowd) {
        log::error("NAVIGATION",
                   "maxAgents of the NavMeshSurface on '{}' must be 1..{}, got {}; using {}",
                   surface.object().path(), NavMeshSurface::kMaxCrowd, crowdSize_,
                   std::clamp(crowdSize_, 1, NavMeshSurface::kMaxCrowd));
        crowdSize_ = std::clamp(crowdSize_, 1, NavMeshSurface::kMaxCrowd);
    }
    crowd_ = dtAllocCrowd();
    if (!crowd_->init(crowdSize_, kMaxAgentRadius, mesh_.detour())) {
        log::error("NAVIGATION", "could not make the crowd");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    for (size_t q = 0; q < std::size(kAvoidance); ++q) {
        dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
        p.adaptiveDivs = kAvoidance[q].divisions;
        p.adaptiveRings = kAvoidance[q].rings;
        p.adaptiveDepth = kAvoidance[q].depth;
        crowd_->setObstacleAvoidanceParams(int(q), &p);
    }
    for (auto& a : agents_)
        if (a.agent) place(a);
}

// [SECTION] agents

void NavigationModule::add(NavMeshAgent& agent) {
    if (agent.slot_.value >= 0) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = int(agents_.size());
        agents_.emplace_back();
    }
    Agent& a = agents_[size_t(slot)];
    a = Agent{};
    a.agent = &agent;
    a.stopped = agent.isStopped;
    a.retarget = agent.hasDestination_;
    agent.slot_.value = slot;
    if (auto* physics = PhysicsModule::of(world())) physics->setDriven(agent.object(), true);
    // Without a fresh mesh the agent is placed when it is baked.
    if (!stale_ && crowd_) place(a);
}

void NavigationModule::remove(NavMeshAgent& agent) {
    int slot = agent.slot_.value;
    if (slot < 0) return;
    agent.slot_.value = -1;
    unplace(agents_[size_t(slot)]);
    agents_[size_t(slot)] = Agent{};
    freeSlots_.push_back(slot);
    if (auto* physics = PhysicsModule::of(world())) physics->setDriven(agent.object(), false);
}

void NavigationModule::place(Agent& a) {
    Transform& t = a.agent->object().transform();
    Vec3 onMesh;
    a.lastPosition = t.position();  // not retried until game code moves it
    if (!crowd_ || !mesh_.nearest(t.position(), navigation::kPlaceReach, onMesh)) {
        log::warning("NAVIGATION", "agent '{}' is not near the nav mesh", a.agent->object().path());
        return;
    }
    dtCrowdAgentParams params{};
    a.crowd = crowd_->addAgent(&onMesh.x, &params);
    if (a.crowd < 0) {
        log::error("NAVIGATION",
                   "the crowd is full (maxAgents {} on the NavMeshSurface '{}'); agent '{}' stands "
                   "still",
                   crowdSize_, surfaces_.front()->object().path(), a.agent->object().path());
        return;
    }
    applyParameters(a, true);
    t.setPosition(onMesh);
    a.lastPosition = t.position();
    a.retarget = a.agent->hasDestination_;
    a.arrived = false;
}

void NavigationModule::unplace(Agent& a) {
    if (a.crowd >= 0 && crowd_) crowd_->removeAgent(a.crowd);
    a.crowd = -1;
}

void NavigationModule::applyParameters(Agent& a, bool force) {
    const NavMeshAgent& g = *a.agent;
    if (!force && g.speed == a.speed && g.acceleration == a.acceleration && g.radius == a.radius &&
        g.height == a.height && g.obstacleAvoidance == a.avoidance)
        return;
    a.avoidance = g.obstacleAvoidance;
    a.speed = g.speed;
    a.acceleration = g.acceleration;
    a.radius = std::clamp(g.radius, 0.01f, kMaxAgentRadius);
    a.height = g.height;
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = std::max(g.height, 0.01f);
    p.maxAcceleration = std::max(g.acceleration, 0.0f);
    p.maxSpeed = std::max(g.speed, 0.0f);
    const int quality = std::clamp(int(g.obstacleAvoidance), 0, int(std::size(kAvoidance)) - 1);
    p.collisionQueryRange = a.radius * kAvoidance[quality].queryRadii;
    p.pathOptimizationRange = a.radius * 30;
    // No separation: it pushes walkers apart over the whole query range, which holds them short
    // of a goal beside someone waiting at the next one and jams two of them in a doorway.
    // Avoidance steers them round each other and collisions keep them from overlapping.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (quality > 0) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(quality);
    }
    crowd_->updateAgentParameters(a.crowd, &p);
}

bool NavigationModule::setDestination(NavMeshAgent& agent, Vec3 target) {
    if (!ensureMesh()) return false;
    // Game code sets the same destination every frame: the same target on the same mesh lands
    // on the same point, so it is answered before any query.
    if (agent.hasDestination_ && agent.asked_ == target && agent.askedMesh_ == meshVersion_)
        return true;
    Vec3 onMesh;
    if (!mesh_.nearest(target, navigation::kPlaceReach, onMesh)) {
        log::warning("NAVIGATION", "no nav mesh near the destination of '{}'",
                     agent.object().path());
        return false;
    }
    agent.asked_ = target;
    agent.askedMesh_ = meshVersion_;
    // A target near the last one lands on the same point; only a new one replans.
    if (agent.hasDestination_ && glm::length(onMesh - agent.destination_) < 1e-3f) return true;
    agent.destination_ = onMesh;
    agent.hasDestination_ = true;
    if (agent.slot_.value >= 0) agents_[size_t(agent.slot_.value)].retarget = true;
    return true;
}

// What game code asked for since the last step: moved by hand, stopped, walking on, a new goal.
void NavigationModule::steer(Agent& a) {
    NavMeshAgent& g = *a.agent;
    if (glm::length(g.object().transform().position() - a.lastPosition) > kMovedByCode) {
        unplace(a);
        place(a);
    }
    if (a.crowd < 0) return;
    applyParameters(a, false);
    bool stopNow = g.isStopped && !a.stopped;
    bool walkOn = !g.isStopped && (a.stopped || a.retarget);
    a.stopped = g.isStopped;
    if (stopNow) {
        crowd_->resetMoveTarget(a.crowd);
        dtCrowdAgent* c = crowd_->getEditableAgent(a.crowd);
        std::fill(std::begin(c->vel), std::end(c->vel), 0.0f);
        std::fill(std::begin(c->dvel), std::end(c->dvel), 0.0f);
        std::fill(std::begin(c->nvel), std::end(c->nvel), 0.0f);
    }
    if (walkOn && g.hasDestination_) {
        dtPolyRef ref = 0;
        Vec3 onMesh;
        if (mesh_.nearest(g.destination_, navigation::kPlaceReach, onMesh, &ref))
            crowd_->requestMoveTarget(a.crowd, ref, &onMesh.x);
        a.arrived = false;
        a.retarget = false;
    }
}

// Puts the object where the crowd moved the agent and turns it towards its walk.
void NavigationModule::follow(Agent& a, float dt) {
    NavMeshAgent& g = *a.agent;
    const dtCrowdAgent* c = crowd_->getAgent(a.crowd);
    Transform& t = g.object().transform();
    t.setPosition(vec(c->npos));
    a.lastPosition = t.position();
    Vec3 v = vec(c->vel);
    if (v.x * v.x + v.z * v.z > 0.01f) {
        float want = glm::degrees(std::atan2(v.x, v.z));
        float have = t.eulerAngles().y;
        float turn = std::remainder(want - have, 360.0f);
        float most = g.angularSpeed * dt;
        t.setEulerAngles({0, have + std::clamp(turn, -most, most), 0});
    }
    if (!g.hasDestination_ || a.stopped) return;
    float left = remaining(a);
    if (!a.arrived && c->targetState == DT_CROWDAGENT_TARGET_VALID &&
        left <= g.stoppingDistance + kArrivedSlack) {
        crowd_->resetMoveTarget(a.crowd);
        a.arrived = true;
    } else if (a.arrived && left > g.stoppingDistance + kDriftBack) {
        a.retarget = true;  // pushed off its place: walk back at the next step
    }
}

float NavigationModule::remaining(const Agent& a) const {
    const NavMeshAgent& g = *a.agent;
    if (!g.hasDestination_) return 0;
    Vec3 from = a.agent->object().transform().position();
    if (a.crowd < 0 || !crowd_) return glm::length(g.destination_ - from);
    const dtCrowdAgent* c = crowd_->getAgent(a.crowd);
    if (c->targetState != DT_CROWDAGENT_TARGET_VALID || c->ncorners == 0)
        return glm::length(g.destination_ - vec(c->npos));
    // Along the corners the crowd steers by, then straight on if they stop short of the goal.
    float sum = 0;
    Vec3 p = vec(c->npos);
    for (int i = 0; i < c->ncorners; ++i) {
        Vec3 corner = vec(&c->cornerVerts[3 * i]);
        sum += glm::length(corner - p);
        p = corner;
    }
    if (!(c->cornerFlags[c->ncorners - 1] & DT_STRAIGHTPATH_END))
        sum += glm::length(g.destination_ - p);
    return sum;
}

float NavigationModule::remainingDistance(const NavMeshAgent& agent) const {
    if (agent.slot_.value < 0)
        return agent.hasDestination_
                   ? glm::length(agent.destination_ - agent.object().transform().position())
                   : 0;
    return remaining(agents_[size_t(agent.slot_.value)]);
}

Vec3 NavigationModule::velocity(const NavMeshAgent& agent) const {
    int slot = agent.slot_.value;
    if (slot < 0 || !crowd_ || agents_[size_t(slot)].crowd < 0) return Vec3(0);
    return vec(crowd_->getAgent(agents_[size_t(slot)].crowd)->vel);
}

// [SECTION] the step and queries

void NavigationModule::physicsStep(float dt) {
    if (!ensureMesh() || !crowd_) return;
    for (auto& a : agents_)
        if (a.agent) steer(a);
    crowd_->update(dt, nullptr);
    for (auto& a : agents_)
        if (a.agent && a.crowd >= 0) follow(a, dt);
}

bool NavigationModule::calculatePath(Vec3 from, Vec3 to, int areaMask, std::vector<Vec3>& corners) {
    corners.clear();
    return ensureMesh() && mesh_.findPath(from, to, areaMask, corners);
}

}  // namespace engine
