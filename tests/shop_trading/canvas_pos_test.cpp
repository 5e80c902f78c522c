// A world-space canvas keeps its forward axis pointing away from the main camera.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "shop_trading/canvas_pos.h"

namespace {

using namespace engine;

TEST(CanvasPos, FacesAwayFromTheMainCameraAsItMoves) {
    World world;
    Object& other = createObject("Other camera");
    other.addComponent<Camera>();
    Object& camera = createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 0, -5});
    Object& canvas = createObject("Bubble");
    canvas.transform().setPosition({1, 2, 3});
    canvas.addComponent<CanvasPos>();
    struct Case {
        Vec3 cameraAt;
        Vec3 forward;
    };
    for (const Case& c :
         {Case{{1, 2, -5}, {0, 0, 1}}, Case{{6, 2, 3}, {-1, 0, 0}}, Case{{1, 2, 13}, {0, 0, -1}}}) {
        camera.transform().setPosition(c.cameraAt);
        world.frame(1.0f / 60);
        EXPECT_NEAR(glm::length(canvas.transform().forward() - c.forward), 0, 1e-4)
            << c.cameraAt.x << " " << c.cameraAt.z;
        EXPECT_EQ(canvas.transform().position(), Vec3(1, 2, 3)) << "it only turns";
    }
}

}  // namespace
