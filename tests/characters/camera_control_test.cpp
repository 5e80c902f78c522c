/*
 * Checks the switch between the main camera and a story camera that is moved from place to place.
 * A fixture builds two camera positions, one that keeps its own rotation and one that looks at a
 * target, and the tests call the controller and then compare active flags, positions and forward
 * directions. Choosing a position takes effect at once, but the turn towards a target comes with
 * the next frame, so the tests step the world before they check it. Bad indices have to leave both
 * cameras as they were.
 */
#include <gtest/gtest.h>

#include "characters/camera_control.h"
#include "engine/core/world.h"
#include "engine_interface/scenes.h"
#include "level_play/game_manager.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Object;
using engine::Vec3;

// Builds the scene in code: the main camera is active and the story camera hidden when a test
// begins. Position 0 is "Still", which does not look at anything, and position 1 is "Watching",
// which looks at "Target".
class CameraControl : public ::testing::Test {
protected:
    CameraControl() {
        // The game manager only lends its main camera here: it never starts.
        Object& managerObject = engine::createObject("Game Manager");
        managerObject.setActive(false);
        auto& manager = managerObject.addComponent<GameManager>();
        // Set by hand, because the manager's object is inactive and the controller needs the main
        // camera that it holds.
        GameManager::Instance = &manager;
        manager.mainCamera = &mainCamera;

        storyCamera.setActive(false);
        look = &storyCamera.addComponent<CameraLookAtTarget>();
        controller =
            &engine::createObject("Camera Control").addComponent<CameraPositionController>();
        controller->objectiveCam = &storyCamera;
        controller->transformsWithTypes = {{&still, false, nullptr}, {&watching, true, &target}};
        still.transform().setPosition({0, 5, -10});
        still.transform().setEulerAngles({20, 0, 0});
        watching.transform().setPosition({10, 2, 0});
        // Turned 45 degrees away from the target, which lies straight ahead along z. The
        // position's own rotation and the look at the target therefore give different directions,
        // and a test can tell which one is in force.
        watching.transform().setEulerAngles({0, 45, 0});
        target.transform().setPosition({10, 2, 10});
        frame();
    }
    void frame() { world.frame(1 / 60.f); }
    // Compares directions at length one, so a caller may pass any vector but zero. A roll about
    // the forward axis would not be noticed.
    static void expectForward(const Object& o, Vec3 direction) {
        Vec3 f = o.transform().forward();
        Vec3 d = glm::normalize(direction);
        EXPECT_NEAR(f.x, d.x, 1e-4f);
        EXPECT_NEAR(f.y, d.y, 1e-4f);
        EXPECT_NEAR(f.z, d.z, 1e-4f);
    }

    // Has to stay the first member: the objects below are created in their initialisers and need a
    // world by then. It is also the last one destroyed.
    engine::World world;
    Object& mainCamera = engine::createObject("Main Camera");
    Object& storyCamera = engine::createObject("Story Camera");
    Object& still = engine::createObject("Still");
    Object& watching = engine::createObject("Watching");
    Object& target = engine::createObject("Target");
    CameraLookAtTarget* look = nullptr;
    CameraPositionController* controller = nullptr;
};

TEST_F(CameraControl, APositionWithoutLookingKeepsItsRotation) {
    look->target = &target;  // an old target stays set but is not followed
    controller->setCameraPosition(0);
    EXPECT_FALSE(mainCamera.activeSelf());
    EXPECT_TRUE(storyCamera.activeSelf());
    EXPECT_EQ(storyCamera.transform().position(), Vec3(0, 5, -10));
    // Several frames, so that a look at the old target would have had time to turn the camera.
    for (int i = 0; i < 3; ++i)
        frame();
    expectForward(storyCamera, still.transform().forward());
    EXPECT_FALSE(look->enabled());
    EXPECT_EQ(look->target.get(), &target);
}

TEST_F(CameraControl, ALookingPositionTurnsToTheTargetAndFollowsIt) {
    controller->setCameraPosition(1);
    expectForward(storyCamera, watching.transform().forward());  // the position's rotation first
    frame();
    // The target at (10, 2, 10) seen from (10, 2, 0) is (0, 0, 10) away, which is the direction
    // (0, 0, 1).
    expectForward(storyCamera, Vec3(0, 0, 1));
    // Now it is (10, 0, 0) away from the camera, so the view has to swing round to (1, 0, 0).
    target.transform().setPosition({20, 2, 0});
    frame();
    expectForward(storyCamera, Vec3(1, 0, 0));

    controller->setCameraPosition(0);  // the target survives a position without looking
    EXPECT_EQ(look->target.get(), &target);
}

TEST_F(CameraControl, LookAtTargetCamMovesTheStoryCameraWithoutSwitchingViews) {
    controller->setTarget(&target);
    // Either of the two may hold after setTarget(), but not both: a target alone must not put a
    // looking story camera on screen.
    EXPECT_FALSE(look->enabled() && storyCamera.activeSelf());
    controller->setLookAtTargetCam(&watching);
    EXPECT_EQ(storyCamera.transform().position(), Vec3(10, 2, 0));
    EXPECT_TRUE(look->enabled());
    EXPECT_FALSE(storyCamera.activeSelf());
    EXPECT_TRUE(mainCamera.activeSelf());
}

TEST_F(CameraControl, TurnOffShowsTheMainCameraWhateverWasActive) {
    controller->setCameraPosition(1);
    controller->turnOffCamera();
    EXPECT_FALSE(storyCamera.activeSelf());
    EXPECT_TRUE(mainCamera.activeSelf());

    // With both cameras off, the second call has to switch the main one on by itself and not
    // merely undo an earlier switch.
    mainCamera.setActive(false);
    controller->turnOffCamera();
    EXPECT_TRUE(mainCamera.activeSelf());
}

TEST_F(CameraControl, APositionOutsideTheListIsLoggedAndChangesNothing) {
    LogCapture log;
    // The list has two entries, so 2 is the first index past its end, and -1 lies before its
    // start.
    controller->setCameraPosition(2);
    controller->setCameraPosition(-1);
    EXPECT_TRUE(log.has({"CAMERA:", "Camera Control", "no camera position 2"}));
    EXPECT_TRUE(mainCamera.activeSelf());
    EXPECT_FALSE(storyCamera.activeSelf());
}

}  // namespace
