// The map's guiding line on a small fixture: a raised floor with a wall in the middle, the player
// at one end and tagged goals at the other. The path once a second, its corners just above the
// player's height, moving on to the next goal and switching off when none is left, the sprite
// sheet's steps, and a goal the nav mesh has no path to.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/navigation.h"
#include "engine_interface/physics.h"
#include "engine_interface/prefs.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "level_play/game_manager.h"
#include "level_play/level_play_types.h"
#include "tests/support/log_capture.h"
#include "tests/support/play.h"
#include "tests/support/temp_folder.h"
#include "world_aids/map_live_navigation_system.h"
#include "world_aids/world_aids_types.h"

namespace {

using namespace engine;

// The constructor only prepares the world and loads nothing. Each test calls load() itself, so
// that it can store settings before the scene starts.
class MapLine : public ::testing::Test {
protected:
    MapLine() {
        registerType<Collider>();
        registerType<NavMeshSurface>();
        registerType<LineRenderer>();
        registerLevelPlayTypes();
        registerWorldAidsTypes();
        world.addModule(std::make_unique<PrefsStore>(folder.path()));
        world.addModule(std::make_unique<NavigationModule>(std::string()));
        world.addModule(std::make_unique<PhysicsModule>());
        world.setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
    }
    // Points GameManager::Instance at the loaded scene's manager, which the tests call through it,
    // then runs one frame. That frame already makes the first path query, so the line is drawn
    // when load() returns and the next query is a second away.
    void load() {
        ASSERT_TRUE(world.loadSceneNow("map"));
        GameManager::Instance = object("Game Manager").getComponent<GameManager>();
        map = object("Player/MapLine").getComponent<MapLiveNavigationSystem>();
        line = object("Player/MapLine").getComponent<LineRenderer>();
        frame();
    }
    static Object& object(std::string_view path) {
        Object* o = findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void frame() { world.frame(kTestFrameSeconds); }
    /// The path the nav mesh gives from the player to `goal`, as the line must draw it.
    static std::vector<Vec3> expectedLine(std::string_view goal) {
        std::vector<Vec3> corners;
        const Vec3 from = object("Player").transform().position();
        EXPECT_TRUE(navigation::calculatePath(from, object(goal).transform().position(),
                                              navigation::kAllAreas, corners));
        // The goal's corner keeps the height the mesh gave it. Written as i + 1 < size() the
        // condition also holds for an empty path, where size() - 1 would wrap round to a huge
        // number.
        for (size_t i = 0; i + 1 < corners.size(); ++i)
            corners[i].y = from.y + 0.1f;
        // Only the starting corner is drawn half a unit back in z. A path of one corner gets
        // neither this shift nor the new height.
        if (corners.size() > 1) corners[0].z -= 0.5f;
        return corners;
    }

    // Declared before the world and so destroyed after it: the folder is still there while the
    // PrefsStore working in it goes.
    TempFolder folder;
    World world;
    // Both point to components owned by the loaded scene and are null until load() has run.
    MapLiveNavigationSystem* map = nullptr;
    LineRenderer* line = nullptr;
};

TEST_F(MapLine, TheLineRunsJustAboveThePlayersHeightToTheGoalsCornerOnTheMesh) {
    load();
    EXPECT_EQ(map->target.get(), &object("Goals/North"));
    std::vector<Vec3> path;
    ASSERT_TRUE(navigation::calculatePath(object("Player").transform().position(),
                                          object("Goals/North").transform().position(),
                                          navigation::kAllAreas, path));
    // Two corners would be just the start and the goal, and the loop over the middle ones below
    // would then check nothing.
    ASSERT_GE(path.size(), 3u) << "round the wall";
    ASSERT_EQ(line->positions.size(), path.size()) << "drawn in the first frame";
    EXPECT_EQ(line->positions[0], Vec3(path[0].x, 2.1f, path[0].z - 0.5f));
    for (size_t i = 1; i + 1 < path.size(); ++i)
        EXPECT_EQ(line->positions[i], Vec3(path[i].x, 2.1f, path[i].z)) << "corner " << i;
    EXPECT_EQ(line->positions.back(), path.back()) << "the goal's corner as the mesh gave it";
    EXPECT_EQ(map->corners, line->positions);
}

TEST_F(MapLine, ThePathIsAskedForOnceASecond) {
    load();
    const std::vector<Vec3> first = line->positions;
    // The move changes the path at once, but the line may follow only at the next query. Counted
    // from the query in load(), 0.9 s is still before it and 0.9 + 0.15 = 1.05 s is just past it.
    object("Player").transform().setPosition({1, 2, -4});
    play(world, 0.9);
    EXPECT_EQ(line->positions, first) << "the last corners stay between queries";
    play(world, 0.15);
    EXPECT_EQ(line->positions, expectedLine("Goals/North"));
    // Shows that the move really gave another path. Without this, a line that was never redrawn
    // could pass the check above.
    EXPECT_NE(line->positions, first);
}

TEST_F(MapLine, AHiddenGoalPassesTheLineOnAndTheLastOneSwitchesItAndTheHelpOff) {
    // Stored before the scene loads, so that the 0 read after the last goal has gone is a change
    // made by the line itself.
    engine::prefs::setInt("ShowHelp", 1);
    load();
    const std::vector<Vec3> toNorth = line->positions;
    object("Goals/North").setActive(false);
    // The target and the drawn path change at different times: one frame is enough to pick the
    // next active goal, while the old corners stay until the query that follows.
    frame();
    EXPECT_EQ(map->target.get(), &object("Goals/East")) << "within the frame";
    EXPECT_EQ(line->positions, toNorth) << "drawn at the next query";
    play(world, 1);
    EXPECT_EQ(line->positions, expectedLine("Goals/East"));

    LogCapture log;
    object("Goals/East").setActive(false);
    frame();
    EXPECT_TRUE(log.has({"No Target Found"}));
    EXPECT_EQ(engine::prefs::getInt("ShowHelp"), 0);
    EXPECT_FALSE(object("Player/MapLine").activeSelf());

    // The help stays off for later uses until something switches it on again.
    GameManager::Instance->setActiveMapNavigation(true);
    // A request alone does not bring the line back, as ShowHelp is still 0 from the switch-off.
    EXPECT_FALSE(object("Player/MapLine").activeSelf());
    engine::prefs::setInt("ShowHelp", 1);
    object("Goals/North").setActive(true);
    GameManager::Instance->setActiveMapNavigation(true);
    EXPECT_TRUE(object("Player/MapLine").activeSelf());
    // No frame has run since the request, so the goal is found while the object is being switched
    // on, not in a later update.
    EXPECT_EQ(map->target.get(), &object("Goals/North")) << "found again when shown";
    GameManager::Instance->setActiveMapNavigation(false);
    EXPECT_FALSE(object("Player/MapLine").activeSelf());
}

TEST_F(MapLine, TheGameManagerShowsTheLineOnlyWhenAskedAndTheHelpIsOn) {
    load();
    struct Case {
        bool asked;
        int help;
        bool shown;
    };
    // help -1: never stored, as on a new install, where the help is on.
    for (const Case& c : {Case{true, -1, true}, Case{false, -1, false}, Case{true, 1, true},
                          Case{true, 0, false}, Case{false, 1, false}, Case{true, 2, false}}) {
        // The -1 cases leave the key unstored and have to stay first in the table, since nothing
        // removes it once a later case has stored it. The last case shows that only 1 counts as
        // on: a stored 2 hides the line.
        if (c.help >= 0) engine::prefs::setInt("ShowHelp", c.help);
        GameManager::Instance->setActiveMapNavigation(c.asked);
        EXPECT_EQ(object("Player/MapLine").activeSelf(), c.shown)
            << c.asked << " with ShowHelp " << c.help;
    }
    // Taken out from under the player, the line can no longer be found by the manager, which has
    // to report this and carry on.
    object("Player/MapLine").setParent(nullptr);
    LogCapture log;
    GameManager::Instance->setActiveMapNavigation(true);
    EXPECT_TRUE(log.has({"GAME:", "no map navigation under the playable character 'Player'"}))
        << log.all();
}

TEST_F(MapLine, TheSpriteSheetStepsFiveTimesASecondThroughItsCellsAndWraps) {
    load();
    // Started with the component: the first step is taken at once.
    for (int step = 1; step <= 33; ++step) {
        // The sheet has 8 columns and 4 rows. Step 13 is cell 13, column 5 of row 1, with offset
        // (5/8, 1/4) = (0.625, 0.25). Step 32 wraps to cell 0, and step 33 shows that the count
        // goes on from there.
        const int cell = step % 32;
        EXPECT_EQ(map->index, cell) << "step " << step;
        EXPECT_EQ(line->material.mainTextureOffset, Vec2(float(cell % 8) / 8, float(cell / 8) / 4))
            << "cell " << cell;
        play(world, 0.2);
    }
    // Hidden and shown again (the game manager does so), the line animates on.
    object("Player/MapLine").setActive(false);
    object("Player/MapLine").setActive(true);
    // Read after the object is shown again, so a change made by the switching itself does not
    // count. The 0.25 s that follow are longer than one step of 0.2 s.
    const int before = map->index;
    play(world, 0.25);
    EXPECT_NE(map->index, before);
}

TEST_F(MapLine, AGoalWithNoPathDrawsNoLineAndSaysSoOnce) {
    load();
    // There has to be a line first, or finding it empty later would prove nothing.
    ASSERT_FALSE(line->positions.empty());
    LogCapture log;
    map->setTarget(&object("Goals/Far"));
    // Long enough for several queries, each of which fails, while the message may come only once.
    play(world, 3.5);
    EXPECT_TRUE(line->positions.empty());
    EXPECT_TRUE(map->corners.empty());
    size_t told = 0;
    for (const auto& l : log.lines)
        told += l.find("no path to the goal 'Goals/Far'") != std::string::npos;
    EXPECT_EQ(told, 1u) << log.all();

    map->setTarget(&object("Goals/North"));  // a goal with a path draws again
    play(world, 1.05);
    EXPECT_EQ(line->positions, expectedLine("Goals/North"));
}

TEST_F(MapLine, AOneCornerPathIsDrawnAsTheMeshGivesIt) {
    load();
    Object& here = createObject("Here");
    // With the goal exactly where the player stands, the path has a single corner, which is start
    // and goal in one. It is drawn unchanged, neither raised nor moved back.
    here.transform().setPosition(object("Player").transform().position());
    map->setTarget(&here);
    play(world, 1.05);
    std::vector<Vec3> path;
    ASSERT_TRUE(navigation::calculatePath(here.transform().position(), here.transform().position(),
                                          navigation::kAllAreas, path));
    ASSERT_EQ(path.size(), 1u) << "the fixture's one-corner path";
    EXPECT_EQ(line->positions, path);
}

}  // namespace
