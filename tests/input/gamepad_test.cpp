// Gamepads through the input module: buttons frame by frame across several pads, the east
// button as the back key, unplugging in the middle of a press, the sticks' dead zone, and the
// sticks' share of the player's walk and turn under the look settings.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine_interface/input.h"

using namespace engine;
using input::PadButton;
using input::PadStick;

namespace {

constexpr float kFrame = 1 / 60.f;

class Gamepad : public ::testing::Test {
protected:
    void frame() { world.frame(kFrame); }
    World world;
    InputModule& module = world.addModule(std::make_unique<InputModule>());
};

TEST_F(Gamepad, AButtonIsHeldWhileAnyPadHoldsItAndGoesUpWithTheLast) {
    input::inject::padConnected(1, true);
    input::inject::padConnected(2, true);
    frame();
    EXPECT_EQ(input::padCount(), 2);
    struct Step {
        int pad;
        bool down;
        bool wentDown, held, wentUp;
    };
    const Step steps[] = {
        {1, true, true, true, false},    // pad 1 presses South
        {2, true, false, true, false},   // pad 2 too: still one press
        {1, false, false, true, false},  // pad 1 lets go: pad 2 holds it
        {2, false, false, false, true},  // both let go
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "pad " << s.pad << (s.down ? " down" : " up"));
        input::inject::padButton(s.pad, PadButton::South, s.down);
        frame();
        EXPECT_EQ(input::getPadButtonDown(PadButton::South), s.wentDown);
        EXPECT_EQ(input::getPadButton(PadButton::South), s.held);
        EXPECT_EQ(input::getPadButtonUp(PadButton::South), s.wentUp);
        EXPECT_FALSE(input::getPadButton(PadButton::North));
        frame();
        EXPECT_FALSE(input::getPadButtonDown(PadButton::South)) << "an edge lasts one frame";
    }
}

TEST_F(Gamepad, TheEastButtonIsTheBackKey) {
    input::inject::padButton(0, PadButton::East, true);
    frame();
    EXPECT_TRUE(input::getKeyDown("Escape"));
    EXPECT_TRUE(input::getPadButtonDown(PadButton::East));
    frame();
    EXPECT_TRUE(input::getKey("Escape"));
    EXPECT_FALSE(input::getKeyDown("Escape"));
    input::inject::padButton(0, PadButton::East, false);
    frame();
    EXPECT_TRUE(input::getKeyUp("Escape"));
}

// A pad pulled out with a button held and a stick pushed lets go of both in that frame: nothing
// stays pressed or walking. A pad plugged in later works at once.
TEST_F(Gamepad, UnpluggingLetsGoOfItsButtonsAndSticksAndANewPadWorksAtOnce) {
    input::inject::padConnected(7, true);
    input::inject::padButton(7, PadButton::Start, true);
    input::inject::padStick(7, PadStick::Left, {0, 1});
    frame();
    EXPECT_TRUE(input::getPadButton(PadButton::Start));
    EXPECT_NEAR(input::playerInput().move.y, 1, 1e-5f);
    input::inject::padConnected(7, false);
    frame();
    EXPECT_EQ(input::padCount(), 0);
    EXPECT_EQ(module.padsRemoved(), 1);
    EXPECT_TRUE(input::getPadButtonUp(PadButton::Start));
    EXPECT_FALSE(input::getPadButton(PadButton::Start));
    EXPECT_EQ(input::playerInput().move, Vec2(0, 0));
    frame();
    EXPECT_EQ(module.padsRemoved(), 0);

    input::inject::padConnected(8, true);
    input::inject::padButton(8, PadButton::DpadDown, true);
    frame();
    EXPECT_EQ(input::padCount(), 1);
    EXPECT_TRUE(input::getPadButtonDown(PadButton::DpadDown));
}

TEST_F(Gamepad, SticksRestInsideTheDeadZoneAndReachFullTravelAtTheEdge) {
    struct Case {
        Vec2 raw, expected;
    };
    const float half = (0.6f - input::kPadDeadZone) / (1 - input::kPadDeadZone);
    const Case cases[] = {
        {{0.15f, 0.1f}, {0, 0}},  // a worn stick at rest
        {{0.6f, 0}, {half, 0}},
        {{0, -1}, {0, -1}},
        {{1, 1}, {0.70710677f, 0.70710677f}},  // a corner is still full travel, not more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw.x << ", " << c.raw.y);
        input::inject::padStick(0, PadStick::Right, c.raw);
        frame();
        EXPECT_NEAR(input::padStick(PadStick::Right).x, c.expected.x, 1e-5f);
        EXPECT_NEAR(input::padStick(PadStick::Right).y, c.expected.y, 1e-5f);
        EXPECT_EQ(input::padStick(PadStick::Left), Vec2(0, 0));
    }
}

// The left stick walks with W A S D (within full speed together); the right stick turns the
// view at its rate per second of real time, by the player's sensitivity and, inverted, the other
// way up and down, as it does the track pads' turn.
TEST_F(Gamepad, SticksWalkAndTurnUnderTheLookSettings) {
    input::inject::padStick(0, PadStick::Left, {1, 0});
    input::inject::keyDown("W");
    input::inject::padStick(0, PadStick::Right, {1, 1});
    frame();
    const PlayerInput in = input::playerInput();
    EXPECT_NEAR(glm::length(in.move), 1, 1e-5f);
    EXPECT_NEAR(in.move.x, in.move.y, 1e-5f);
    const float full = input::kPadLookDegreesPerSecond * kFrame * 0.70710677f;
    EXPECT_NEAR(in.look.x, full, 1e-4f);
    EXPECT_NEAR(in.look.y, full, 1e-4f);

    input::setLookSettings(2, true);
    module.addTouchLook({1, 1});
    EXPECT_NEAR(input::playerInput().look.x, (full + 1) * 2, 1e-4f);
    EXPECT_NEAR(input::playerInput().look.y, -(full + 1) * 2, 1e-4f);
    input::setLookSettings(0, false);  // held to the least sensitivity, not a dead view
    EXPECT_GT(input::playerInput().look.x, 0);
}

}  // namespace
