#pragma once
// The guiding line on the ground from the player character to the level's current goal, on a
// child of the character with a LineRenderer whose picture is a sprite sheet. Once a second it
// asks the nav mesh for the path and lays the line along its corners just above the player's
// height; several times a second it steps the picture through the sheet's cells. The goal is the
// active object with a tag: when it is hidden the line moves on to the next one, and when none is
// left it switches itself off and the player's help with it.
#include <string>
#include <vector>

#include "engine_interface/math.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/render.h"
#include "engine_interface/routine.h"
#include "game_common/map_navigation.h"

class MapLiveNavigationSystem : public MapNavigation {
public:
    static constexpr const char* kTypeName = "MapLiveNavigationSystem";
    static constexpr float kQuerySeconds = 1;        ///< Game seconds between path queries.
    static constexpr float kAbovePlayer = 0.1f;      ///< m the line runs above the player's feet.
    static constexpr float kFirstCornerBack = 0.5f;  ///< m the first corner moves towards -z.

    std::string destinationPointTag;  ///< Marks the goal objects.
    int columns = 8;                  ///< Of the sprite sheet.
    int rows = 4;
    float framesPerSecond = 5;  ///< Steps through the sheet per second.
    engine::Ref<engine::Object> target;
    std::vector<engine::Vec3> path;     ///< Corners of the last path query.
    float elapsed = 1;                  ///< Game seconds since the last query.
    int index = 0;                      ///< Current cell of the sheet.
    std::vector<engine::Vec3> corners;  ///< The path's corners as drawn.
    engine::Ref<engine::LineRenderer> lr;
    engine::Ref<engine::Object> player;

    /// Makes the first active object tagged destinationPointTag the goal, if there is one.
    void findTargetByTag();
    void setTarget(engine::Object* targetTransform);
    /// The path query and the line laid along it (once a second from update). A goal the nav
    /// mesh has no path to draws no line, with one log line until a path is found again.
    void updatePath();

    void onEnable();
    void start();
    void update();
    static void reflect(engine::Reflect<MapLiveNavigationSystem>& r);

private:
    engine::Routine stepTexture();
    void startTexture();
    void aimAt(engine::Object* goal);
    bool goalShown() const { return target && target->activeInHierarchy(); }

    bool aimed = false;  ///< A goal was set: gone or hidden, the line moves on.
    bool started = false;
    bool toldNoPath = false;
};
