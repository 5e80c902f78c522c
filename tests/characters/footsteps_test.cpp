// The footprint trail stepping along: the highlight passing within each group of footprints,
// the odd one out, and a fresh start each time the trail is shown.
#include <gtest/gtest.h>

#include <string>

#include "characters/characters_types.h"
#include "characters/footsteps_manager.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "tests/support/log_capture.h"
#include "tests/support/play.h"

namespace {

using namespace engine;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kGreen{0, 1, 0, 1};
// The white of a print that the manager has not coloured.
constexpr Color kUntouched{1, 1, 1, 1};

// Loads the "trail" scene and steps one frame. "Trail" is running from then on, while the other
// trails wait until their test shows them, so that their beats are counted from that moment.
class Footsteps : public ::testing::Test {
protected:
    Footsteps() {
        // Types are registered before the scene is loaded, as the loader has to know the
        // components that the file names.
        registerType<MeshRenderer>();
        registerCharactersTypes();
        world.setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
        EXPECT_TRUE(world.loadSceneNow("trail"));
        world.frame(kTestFrameSeconds);
    }
    /// The colours of a trail's footprints, in the order it took them.
    static std::vector<Color> colours(std::string_view trail) {
        std::vector<Color> c;
        // The path has to name an object with a FootstepsManager: neither lookup is checked for
        // null.
        for (const auto& print : findByPath(trail)->getComponent<FootstepsManager>()->footSteps)
            c.push_back(print->material.color);
        return c;
    }
    void wait(double seconds) { play(world, seconds); }

    World world{WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA}};
};

TEST_F(Footsteps, FivePrintsStepInPairsWithTheOddOneOnTheFirstBeat) {
    // Two pairs and one left over: prints 0 and 2 are lit first, then 1 and 3. The fifth has no
    // partner and is lit together with the first of each pair.
    const std::vector<Color> even = {kRed, kYellow, kRed, kYellow, kRed};
    const std::vector<Color> odd = {kYellow, kRed, kYellow, kRed, kYellow};
    auto& trail = *findByPath("Trail")->getComponent<FootstepsManager>();
    ASSERT_EQ(trail.footSteps.size(), 5u) << "the hidden one is not taken";
    EXPECT_EQ(trail.footSteps[2]->object().name(), "Print2") << "in hierarchy order";
    EXPECT_EQ(colours("Trail"), even);
    // One second is one beat of this trail.
    wait(1);
    EXPECT_EQ(colours("Trail"), odd);
    wait(1);
    EXPECT_EQ(colours("Trail"), even);

    wait(1);
    findByPath("Trail")->setActive(false);  // hidden on the second beat
    findByPath("Trail")->setActive(true);
    // No frame has run since it was shown again, so the first beat has to be set by the activation
    // itself.
    EXPECT_EQ(colours("Trail"), even) << "shown again, it starts over";
    // Half a beat on nothing may change yet, and the next half brings the second beat: the timer
    // starts over too, not just the colours.
    wait(0.5);
    EXPECT_EQ(colours("Trail"), even);
    wait(0.5);
    EXPECT_EQ(colours("Trail"), odd);
}

TEST_F(Footsteps, ASinglePrintBlinksAndGroupsOfThreeLeaveTheRestOut) {
    findByPath("Single")->setActive(true);
    EXPECT_EQ(colours("Single"), (std::vector<Color>{kGreen}));
    wait(1);
    EXPECT_EQ(colours("Single"), (std::vector<Color>{kYellow}));
    wait(1);
    EXPECT_EQ(colours("Single"), (std::vector<Color>{kGreen}));

    // One whole group of three; the fourth print belongs to none, and the fifth is the odd one.
    findByPath("Threes")->setActive(true);
    // The red moves through prints 0, 1 and 2 and is back at the first in the fourth row. The
    // fifth print is red only when print 0 is.
    const std::vector<std::vector<Color>> beats = {{kRed, kYellow, kYellow, kUntouched, kRed},
                                                   {kYellow, kRed, kYellow, kUntouched, kYellow},
                                                   {kYellow, kYellow, kRed, kUntouched, kYellow},
                                                   {kRed, kYellow, kYellow, kUntouched, kRed}};
    for (size_t beat = 0; beat < beats.size(); ++beat) {
        // Checked before the wait, so beat 0 is what shows the moment the trail appears. A beat
        // lasts half a second here.
        EXPECT_EQ(colours("Threes"), beats[beat]) << "beat " << beat;
        wait(0.5);
    }
}

TEST_F(Footsteps, GroupsOfNoPrintsAreToldAndLeaveTheTrailAsItIs) {
    // Captures from before the trail is shown, so that a message logged during the activation is
    // caught as well.
    LogCapture log;
    findByPath("Broken")->setActive(true);
    wait(1);
    EXPECT_TRUE(log.has({"FOOTSTEPS:", "'Broken'", "0 footprints a group"})) << log.all();
    EXPECT_EQ(colours("Broken"), (std::vector<Color>{kUntouched}));
}

}  // namespace

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to live in Color's namespace. A
// failed comparison then prints the four channels instead of raw bytes.
void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine
