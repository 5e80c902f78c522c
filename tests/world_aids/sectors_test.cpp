// Scenery shown by sector: the player's walk through trigger volumes shows and hides the
// sectors they are wired to, and the handler's operations called directly.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/event.h"
#include "engine_interface/physics.h"
#include "engine_interface/scenes.h"
#include "tests/support/log_capture.h"
#include "tests/support/play.h"
#include "world_aids/performance_handler.h"
#include "world_aids/world_aids_types.h"

namespace {

using namespace engine;

// What the story's trigger volumes do for the player: events on entering and leaving.
struct ZoneEvents : Component {
    static constexpr const char* kTypeName = "TestZoneEvents";
    Event onEnter, onExit;
    // Only the player counts. Other colliders passing through the volume raise nothing.
    void onTriggerEnter(Collider& other) {
        if (other.object().compareTag("Player")) onEnter.raise();
    }
    void onTriggerExit(Collider& other) {
        if (other.object().compareTag("Player")) onExit.raise();
    }
    // Makes both events known by name, so that the scene can wire them to the handler. No code
    // here connects them.
    static void reflect(Reflect<ZoneEvents>& r) {
        r.field<&ZoneEvents::onEnter>("onEnter").field<&ZoneEvents::onExit>("onExit");
    }
};

class Sectors : public ::testing::Test {
protected:
    Sectors() {
        registerType<Collider>();
        registerType<Rigidbody>();
        registerType<ZoneEvents>();
        registerWorldAidsTypes();
        world.addModule(std::make_unique<PhysicsModule>());
        world.setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
        EXPECT_TRUE(world.loadSceneNow("sectors"));
        // Taken before the first frame: the handler has already set Instance when the load
        // returns.
        handler = PerformanceHandler::Instance.get();
        world.frame(kTestFrameSeconds);
    }
    /// Which of the four sectors are shown, street first.
    static std::vector<bool> shown() {
        // The order of the names is the order of the sector numbers, so Street is 0, Front 1,
        // Store 2 and Yard 3, and an index into the result is a sector number.
        std::vector<bool> s;
        for (const char* name : {"Street", "Front", "Store", "Yard"})
            s.push_back(findByPath(std::string("Scenery/") + name)->activeSelf());
        return s;
    }
    // The player is put at z in one jump, not moved along the way. The time played afterwards lets
    // physics steps notice which volumes were left and entered.
    void walkTo(float z) {
        findByPath("Player")->transform().setPosition({0, 0, z});
        play(world, 0.1);
    }

    World world{WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA}};
    PerformanceHandler* handler = nullptr;
};

TEST_F(Sectors, WalkingThroughTheZonesShowsAndHidesTheirSectors) {
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true})) << "as authored";
    walkTo(2);  // into the shop front
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(handler->lastEnteredSector, 1);
    // One jump both leaves the front's volume and enters the store's, so a single walk has to hide
    // sector 1 and show sector 2.
    walkTo(8);  // through to the store room: the front goes as it is left
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(handler->lastEnteredSector, 2);
    walkTo(-3);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(Sectors, TheLastEnteredSectorIsTheOneAPlainExitHides) {
    handler->exitSector();  // before any entry: sector 0
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));
    // Entering 2 and then 3 leaves 3 as the last entered, so the plain exit hides 3 and leaves 2
    // shown. The handler keeps one number and no list of earlier sectors, which is why 2 has to be
    // entered again before a plain exit can hide it.
    handler->enteredInSector(2);
    handler->enteredInSector(3);
    handler->exitSector();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false})) << "only 3 went";
    handler->enteredInSector(2);
    handler->exitSector();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));

    // Switching all sectors together leaves lastEnteredSector alone: it is still 2 from the last
    // entry.
    handler->sectorsSetActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
    handler->sectorsSetActive(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(handler->lastEnteredSector, 2) << "kept";

    LogCapture log;
    // Valid numbers run from 0 to 3, so 4 and -1 lie just outside on either side. Both are logged,
    // and neither changes what is shown or the number remembered.
    handler->enteredInSector(4);
    handler->exitSector(-1);
    EXPECT_TRUE(log.has({"SECTORS:", "'Sectors' has no sector 4 (4 sectors)"})) << log.all();
    EXPECT_TRUE(log.has({"no sector -1"}));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(handler->lastEnteredSector, 2) << "no sector is not remembered";
}

}  // namespace
