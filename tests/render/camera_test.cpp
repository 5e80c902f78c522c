/*
 * Checks which camera is picked to render and where its matrices put points. Each test makes its
 * own World first, and addCamera then creates objects in it. The picking tests switch objects and
 * components on and off and ask Camera again after the changes; the last test multiplies
 * projection and view by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"

using namespace engine;

namespace {

Camera& addCamera(const char* name, float depth) {
    Object& o = createObject(name);
    Camera& c = o.addComponent<Camera>();
    c.depth = depth;
    return c;
}

}  // namespace

TEST(Camera, TheLiveCameraWithTheHighestDepthRendersAndHidingSwitches) {
    World world;
    EXPECT_EQ(Camera::current(), nullptr);
    Camera& main = addCamera("Main", 0);
    Camera& story = addCamera("Story", 1);
    story.object().setActive(false);
    EXPECT_EQ(Camera::current(), &main);

    story.object().setActive(true);  // showing the story camera takes over
    EXPECT_EQ(Camera::current(), &story);
    story.setEnabled(false);
    EXPECT_EQ(Camera::current(), &main);
    story.setEnabled(true);
    main.object().setActive(false);
    story.object().setActive(false);
    EXPECT_EQ(Camera::current(), nullptr);

    // Equal depths: the one shown first keeps rendering.
    story.depth = 0;
    main.object().setActive(true);
    story.object().setActive(true);
    EXPECT_EQ(Camera::current(), &main);
}

TEST(Camera, RemovedCameraStopsRenderingAndMainFollowsTheTag) {
    World world;
    Camera& a = addCamera("A", 0);
    Camera& b = addCamera("B", 5);
    EXPECT_EQ(Camera::main(), nullptr);
    a.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &a);
    // B has the higher depth, so A can only become current once B is really gone; the check
    // follows a frame run after destroy().
    destroy(b.object());
    world.frame(1.0f / 60);
    EXPECT_EQ(Camera::current(), &a);
}

TEST(Camera, ViewLooksAlongTheObjectsForwardWithXToTheRight) {
    World world;
    Camera& c = addCamera("Cam", 0);
    c.transform().setPosition({0, 0, -5});
    const Mat4 viewProjection = c.projectionMatrix(16.0f / 9) * c.viewMatrix();
    auto toNdc = [&](Vec3 p) {
        // Dividing by w gives coordinates in which the view's centre is 0, x grows to the right
        // and y upwards.
        const Vec4 clip = viewProjection * Vec4(p, 1);
        return Vec2(clip) / clip.w;
    };
    EXPECT_NEAR(glm::length(toNdc({0, 0, 0})), 0, 1e-5f);  // straight ahead, at the centre
    EXPECT_GT(toNdc({1, 0, 0}).x, 0);
    EXPECT_GT(toNdc({0, 1, 0}).y, 0);
    EXPECT_LT((c.viewMatrix() * Vec4(0, 0, 0, 1)).z, 0);    // in front of the camera
    EXPECT_GT((c.viewMatrix() * Vec4(0, 0, -10, 1)).z, 0);  // behind it

    // Turned to look along +x, world +z is on its left.
    c.transform().setEulerAngles({0, 90, 0});
    const Mat4 turned = c.projectionMatrix(16.0f / 9) * c.viewMatrix();
    // From the camera at (0, 0, -5) this point is 5 ahead along +x and 1 towards +z, so it must
    // land left of centre.
    const Vec4 left = turned * Vec4(5, 0, -4, 1);
    EXPECT_LT(left.x / left.w, 0);
}
