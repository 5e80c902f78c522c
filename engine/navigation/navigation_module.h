#pragma once
// The navigation module: bakes (or loads from the cache) the scene's nav mesh before it is
// first needed, and moves the agents with DetourCrowd in the physics step.
//
// The bake is lazy: a NavMeshSurface switched on or off marks the mesh stale, and the next
// physics step, path query or destination bakes it, so every collider of a freshly loaded scene
// is in place first. Add this module before the physics module, so bodies follow agents in
// the same step.
#include <string>
#include <vector>

#include "engine/core/module.h"
#include "engine/navigation/bake_cache.h"
#include "engine/navigation/nav_mesh.h"
#include "engine_interface/navigation.h"

class dtCrowd;

namespace engine {

class NavigationModule : public Module {
public:
    /// Baked meshes are kept in `cacheFolder` (the app uses <data folder>/navcache); empty
    /// keeps none.
    explicit NavigationModule(std::string cacheFolder);
    ~NavigationModule() override;

    /// The navigation module of `world`; nullptr, logged once per world, when it has none.
    static NavigationModule* of(World& world);

    void physicsStep(float dt) override;

    void add(NavMeshSurface& surface);
    void remove(NavMeshSurface& surface);
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);

    /// Bakes or loads the mesh if the marked geometry changed; false when there is no mesh.
    bool ensureMesh();
    bool setDestination(NavMeshAgent& agent, Vec3 target);
    float remainingDistance(const NavMeshAgent& agent) const;
    Vec3 velocity(const NavMeshAgent& agent) const;
    bool calculatePath(Vec3 from, Vec3 to, int areaMask, std::vector<Vec3>& corners);

    struct BakeReport {
        bool fromCache = false;
        double milliseconds = 0;  ///< Collecting, hashing and baking or loading.
        int triangles = 0;        ///< Of the collected geometry.
    };
    const BakeReport& lastBake() const { return lastBake_; }
    const navigation::NavMesh& mesh() const { return mesh_; }

private:
    struct Agent {
        NavMeshAgent* agent = nullptr;
        int crowd = -1;  // index in the crowd, -1 until placed on a mesh
        Vec3 lastPosition{0};
        bool stopped = false;
        bool retarget = false;  // the destination changed since the last step
        bool arrived = false;
        float speed = 0, acceleration = 0, radius = 0, height = 0;
        ObstacleAvoidance avoidance = ObstacleAvoidance::Good;
    };

    void rebuild();
    void collect(navigation::BakeGeometry& geometry, navigation::BakeSettings& settings) const;
    void place(Agent& a);
    void unplace(Agent& a);
    void applyParameters(Agent& a, bool force);
    void steer(Agent& a);
    void follow(Agent& a, float dt);
    float remaining(const Agent& a) const;

    navigation::BakeCache cache_;
    navigation::NavMesh mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<Agent> agents_;  // index = the agent's slot
    std::vector<int> freeSlots_;
    bool stale_ = false;
    int crowdSize_ = 0;         // the agents the crowd holds
    uint32_t meshVersion_ = 0;  // grows with every rebuild: earlier answers are stale then
    BakeReport lastBake_;
};

}  // namespace engine
