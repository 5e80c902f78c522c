#pragma once
// The navigation mesh: baked from the static colliders under a NavMeshSurface when the scene
// loads (cached by content), walked by NavMeshAgents in the physics step, and asked for paths.
#include <cstdint>
#include <vector>

#include "engine_interface/math.h"
#include "engine_interface/object.h"
#include "engine_interface/physics.h"

namespace engine {

/// Marks its object and children for navigation: their static solid colliders (no Rigidbody,
/// no agent, no player character) are baked into the scene's nav mesh, for this agent size.
/// One per scene.
class NavMeshSurface : public Component {
public:
    static constexpr const char* kTypeName = "NavMeshSurface";
    /// The most agents any surface may walk at once.
    static constexpr int kMaxCrowd = 1024;

    float agentRadius = 0.3f;  ///< m; the mesh keeps this far from walls.
    float agentHeight = 1.8f;  ///< m; lower openings are not walkable.
    float agentClimb = 0.3f;   ///< m; highest step walked up.
    float maxSlope = 45.0f;    ///< degrees
    /// Agents walking at once [Limit: 1..kMaxCrowd]; one more stands still with an error naming
    /// this setting. Size it from the scene: it is the crowd's memory, made when the mesh is.
    int maxAgents = 64;

    static void reflect(Reflect<NavMeshSurface>& r);
    void onEnable();
    void onDisable();
};

/// How carefully an agent steers round the others: more samples of possible velocities cost
/// more time per step (Good costs about twice Low).
enum class ObstacleAvoidance { None, Low, Medium, Good };

/// Walks its object along the nav mesh to a destination, avoiding the other agents. While it
/// is switched on it owns its object's position: a Rigidbody there is carried like a
/// kinematic one. Its object turns towards where it walks.
class NavMeshAgent : public Component {
public:
    static constexpr const char* kTypeName = "NavMeshAgent";

    float speed = 3.5f;             ///< m/s, top walking speed.
    float acceleration = 8.0f;      ///< m/s².
    float angularSpeed = 360.0f;    ///< Degrees per second of turning.
    float stoppingDistance = 0.0f;  ///< m; stops this short of the destination.
    float radius = 0.3f;            ///< m, for avoiding other agents.
    float height = 1.8f;            ///< m
    bool isStopped = false;         ///< Halts where it is; walking on resumes the same way.
    ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::Good;

    static void reflect(Reflect<NavMeshAgent>& r);
    void onEnable();
    void onDisable();

    /// Walks to the point of the mesh nearest `target`; false when nothing is near it.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    /// Metres left along the path (0 without a destination).
    float remainingDistance() const;
    Vec3 velocity() const;  ///< m/s

private:
    friend class NavigationModule;
    Vec3 destination_{0, 0, 0};
    Vec3 asked_{0, 0, 0};     ///< The target last given, before it was put on the mesh...
    uint32_t askedMesh_ = 0;  ///< ...on this version of the mesh.
    bool hasDestination_ = false;
    detail::ModuleSlot slot_;
};

template <>
inline const EnumInfo& enumOf<ObstacleAvoidance>() {
    static const EnumInfo& e =
        makeEnum("ObstacleAvoidance", {{"None", int(ObstacleAvoidance::None)},
                                       {"Low", int(ObstacleAvoidance::Low)},
                                       {"Medium", int(ObstacleAvoidance::Medium)},
                                       {"Good", int(ObstacleAvoidance::Good)}});
    return e;
}

namespace navigation {

inline constexpr int kAllAreas = -1;

/// Corners of a walkable path from `from` to `to` over the areas in `areaMask`, the start first
/// and the goal last. False, with no corners, when there is no mesh or no path.
bool calculatePath(Vec3 from, Vec3 to, int areaMask, std::vector<Vec3>& corners);

}  // namespace navigation
}  // namespace engine
