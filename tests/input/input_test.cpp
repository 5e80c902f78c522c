/*
 * Drives the input module with injected keys, mouse, touch and text events and checks what the
 * game-facing input calls answer. Each test builds its own World and InputModule, injects events,
 * then calls beginFrame, which turns what was queued since the last call into the state of the new
 * frame. The queries are free functions that find that state without being handed the module, so
 * the order inject, beginFrame, query matters throughout.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine_interface/input.h"

using namespace engine;

namespace {

// One step of the key test: the injected action, empty for none, and the three answers expected
// once beginFrame has run.
struct KeyFrame {
    const char* action;  // what is injected before the frame
    bool down, held, up;
};

// One key through a press, a held frame, a release and a quiet frame; then a tap within one
// frame, which is down and up in the same frame and never held.
TEST(Input, KeyDownHeldUpFollowTheFrames) {
    World world;
    InputModule& input = world.addModule(std::make_unique<InputModule>());
    const KeyFrame frames[] = {
        {"down", true, true, false}, {"", false, true, false},   {"up", false, false, true},
        {"", false, false, false},   {"tap", true, false, true}, {"", false, false, false},
    };
    for (const auto& f : frames) {
        // As a std::string the comparisons below test the characters; on the bare const char* they
        // would compare addresses.
        std::string action = f.action;
        if (action == "down") input::inject::keyDown("F");
        if (action == "up") input::inject::keyUp("F");
        if (action == "tap") input::inject::tapKey("f");
        input.beginFrame();
        SCOPED_TRACE(action);
        EXPECT_EQ(input::getKeyDown("F"), f.down);
        EXPECT_EQ(input::getKey("f"), f.held);
        EXPECT_EQ(input::getKeyUp("F"), f.up);
        EXPECT_FALSE(input::getKey("W")) << "another key stays untouched";
    }
}

// Injection reports an unknown name by returning false, while a query just reads false. Return is
// checked as a key other than the one tapped.
TEST(Input, KeyNamesIgnoreCaseAndUnknownNamesReadFalse) {
    World world;
    InputModule& input = world.addModule(std::make_unique<InputModule>());
    EXPECT_TRUE(input::inject::tapKey("escape"));
    EXPECT_FALSE(input::inject::tapKey("Hyper"));
    input.beginFrame();
    EXPECT_TRUE(input::getKeyDown("Escape"));
    EXPECT_FALSE(input::getKeyDown("Hyper"));
    EXPECT_FALSE(input::getKeyDown("Return"));
}

TEST(Input, MouseAxesReportThisFramesMotionOnly) {
    World world;
    InputModule& input = world.addModule(std::make_unique<InputModule>());
    // This frame sets the starting position, so the motion measured below begins at (100, 100).
    input::inject::mouseMove({100, 100});
    input.beginFrame();
    input::inject::mouseMove({130, 80});  // 30 right, 20 up
    input::inject::mouseMove({140, 80});
    input::inject::scroll(2);
    input.beginFrame();
    // Both moves add up: x goes 100 to 140, and 40 pixels read as 4.0, a tenth per pixel. Going
    // from y 100 to 80 reads as +2.0, since up is positive on the axis. The scroll of 2 reads as
    // 0.2 likewise.
    EXPECT_FLOAT_EQ(input::getAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(input::getAxis("Mouse Y"), 2.0f);
    EXPECT_FLOAT_EQ(input::getAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(input::mousePosition(), Vec2(140, 80));
    input.beginFrame();
    EXPECT_EQ(input::getAxis("Mouse X"), 0);
    EXPECT_EQ(input::getAxis("Mouse ScrollWheel"), 0);
    EXPECT_EQ(input::getAxis("Jump"), 0);
}

TEST(Input, TouchesGoThroughBeganMovedStationaryEnded) {
    World world;
    InputModule& input = world.addModule(std::make_unique<InputModule>());
    input::inject::pointerDown(3, {10, 10});
    input.beginFrame();
    ASSERT_EQ(input::touchCount(), 1);
    EXPECT_EQ(input::touch(0).phase, input::TouchPhase::Began);
    input::inject::pointerMove(3, {15, 12});
    input.beginFrame();
    EXPECT_EQ(input::touch(0).phase, input::TouchPhase::Moved);
    EXPECT_EQ(input::touch(0).deltaPosition, Vec2(5, 2));
    input.beginFrame();
    EXPECT_EQ(input::touch(0).phase, input::TouchPhase::Stationary);
    input::inject::pointerUp(3, {15, 12});
    // A lifted finger is still listed for this one frame, so that its end can be seen, and is gone
    // in the next.
    input.beginFrame();
    EXPECT_EQ(input::touch(0).phase, input::TouchPhase::Ended);
    input.beginFrame();
    EXPECT_EQ(input::touchCount(), 0);
    EXPECT_EQ(input::touch(0).fingerId, 0) << "out of range reads a default touch";
}

TEST(Input, PointerEventsKeepTheirOrderWithinAFrame) {
    World world;
    InputModule& input = world.addModule(std::make_unique<InputModule>());
    input::inject::click({50, 60});
    input::inject::pointerDown(0, {5, 5});
    input.beginFrame();
    auto events = input.pointerEvents();
    // Stops the test here on a wrong count, as the lines below index three events: the click's
    // down and up, then the finger's down.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].id, kMousePointer);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[1].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(events[1].position, Vec2(50, 60));
    EXPECT_EQ(events[2].id, 0);
    EXPECT_TRUE(input::getMouseButtonDown(0));
    EXPECT_TRUE(input::getMouseButtonUp(0));
    // Finger 0 is still down here, yet the mouse button does not read as held.
    EXPECT_FALSE(input::getMouseButton(0));
}

// W A S D add to the joystick's share; the sum never asks for more than full speed.
TEST(Input, WasdAndJoystickMakeOneMoveInput) {
    World world;
    InputModule& input = world.addModule(std::make_unique<InputModule>());
    input::inject::keyDown("W");
    input::inject::keyDown("D");
    input.beginFrame();
    Vec2 move = input::playerInput().move;
    // Two keys give (1, 1), about 1.41 long, which is cut to length 1: about 0.707 on each axis.
    EXPECT_NEAR(glm::length(move), 1.0f, 1e-5f);
    EXPECT_NEAR(move.x, move.y, 1e-5f);
    // Added after beginFrame and read without another one, because the next beginFrame drops these
    // shares.
    input.addTouchMove({-0.5f, 0});
    input.addTouchLook({1, 2});
    EXPECT_LT(input::playerInput().move.x, move.x);
    EXPECT_EQ(input::playerInput().look, Vec2(1, 2));
    input::inject::keyUp("W");
    input::inject::keyUp("D");
    input.beginFrame();
    EXPECT_EQ(input::playerInput().move, Vec2(0, 0)) << "the controls' share is per frame";
    EXPECT_EQ(input::playerInput().look, Vec2(0, 0));
}

TEST(Input, TypedTextIsThisFramesOnly) {
    World world;
    InputModule& input = world.addModule(std::make_unique<InputModule>());
    // Two pieces typed within one frame are joined in order, and the second is a character outside
    // ASCII.
    input::inject::text("4");
    input::inject::text("é");
    input.beginFrame();
    EXPECT_EQ(input::inputString(), "4é");
    input.beginFrame();
    EXPECT_EQ(input::inputString(), "");
}

}  // namespace
