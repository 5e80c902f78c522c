// A world-space canvas keeps its forward axis pointing away from the main camera, keeps its
// apparent size beyond the readable distance, and moves clear of nearer canvases on the screen.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/ui.h"
#include "shop_trading/canvas_pos.h"

namespace {

using namespace engine;

Object& mainCamera(Vec3 at) {
    Object& camera = createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition(at);
    return camera;
}

/// A bubble as the customers carry it: 150 x 92 canvas units at 8 mm each, its pivot at the
/// middle of its bottom edge, at `at` under a customer.
Object& bubble(const char* name, Vec3 at) {
    Object& customer = createObject(name);
    Object& canvas = createObject("Bubble", &customer);
    canvas.transform().setLocalPosition(at);
    canvas.transform().setLocalScale(Vec3(0.008f));
    auto& rect = canvas.addComponent<RectTransform>();
    rect.sizeDelta = {150, 92};
    rect.pivot = {0.5f, 0};
    canvas.addComponent<CanvasPos>();
    createObject("ThinkBox", &canvas);
    return canvas;
}

/// The canvas's box on the screen, in normalised units: its corners as placed now.
struct ScreenBox {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

ScreenBox boxOf(const Object& canvas) {
    const Camera& camera = *Camera::main();
    const Mat4 viewProjection =
        camera.projectionMatrix(float(screen::width()) / float(screen::height())) *
        camera.viewMatrix();
    const auto* rect = canvas.getComponent<RectTransform>();
    ScreenBox box;
    for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Vec2 local = (corner - rect->pivot) * rect->sizeDelta;
        const Vec4 c = viewProjection * Vec4(canvas.transform().transformPoint(Vec3(local, 0)), 1);
        box.left = std::min(box.left, c.x / c.w);
        box.right = std::max(box.right, c.x / c.w);
        box.bottom = std::min(box.bottom, c.y / c.w);
        box.top = std::max(box.top, c.y / c.w);
    }
    return box;
}

bool overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

void settle(World& world) {
    for (int i = 0; i < 90; ++i)
        world.frame(1.0f / 60);
}

TEST(CanvasPos, FacesAwayFromTheMainCameraAsItMoves) {
    World world;
    Object& other = createObject("Other camera");
    other.addComponent<Camera>();
    Object& camera = mainCamera({0, 0, -5});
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
        EXPECT_EQ(canvas.transform().position(), Vec3(1, 2, 3)) << "alone, it stays in place";
    }
}

// Up to the readable distance a canvas keeps its authored size; beyond it, it grows with the
// distance, so that it looks as big as it does from there.
TEST(CanvasPos, BeyondTheReadableDistanceItGrowsWithTheDistance) {
    World world;
    Object& camera = mainCamera({0, 2, 0});
    Object& canvas = bubble("Buyer", {0, 2, 0});
    const float readable = CanvasPos::kReadableDistance;
    for (float distance : {1.f, readable, readable * 1.5f, readable * 3}) {
        camera.transform().setPosition({0, 2, -distance});
        world.frame(1.0f / 60);
        EXPECT_NEAR(canvas.transform().localScale().x, 0.008f * std::max(1.f, distance / readable),
                    1e-6f)
            << distance << " m away";
    }
}

// Two bubbles seen from a camera looking along +z, the nearer one 5 m away. A bubble straight
// behind it cannot move aside far enough and rises above it, unless rising would take it off
// the top of the screen: then it goes aside as far as it takes. One that overlaps it a little
// moves aside; a nearer bubble whose children are all hidden (its customer is leaving) takes
// no room. The nearer one never moves, and the result is the same whichever of the two starts
// first.
TEST(CanvasPos, ABubbleBehindANearerOneMovesClearOfItOnTheScreen) {
    struct Case {
        const char* name;
        float cameraHeight;  ///< Metres; from low down the nearer bubble is near the top.
        float behindX;       ///< Metres aside of the farther bubble.
        bool hidden;         ///< The nearer bubble shows nothing.
        bool rises, movesAside;
    } cases[] = {
        {"straight behind", 2.8f, 0, false, true, false},
        {"straight behind, no room above", 0.5f, 0, false, false, true},
        {"a little aside", 2.8f, 1.2f, false, false, true},
        {"showing nothing", 2.8f, 0, true, false, false},
    };
    for (const Case& c : cases)
        for (bool nearerFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (nearerFirst ? ", nearer first" : ", farther first"));
            World world;
            mainCamera({0, c.cameraHeight, 0}).transform().setEulerAngles({10, 0, 0});
            Object* nearer = nullptr;
            Object* farther = nullptr;
            for (int i = 0; i < 2; ++i)
                if ((i == 0) == nearerFirst)
                    nearer = &bubble("Near", {0, 1.95f, 5});
                else
                    farther = &bubble("Far", {c.behindX, 1.95f, 7});
            nearer->child(0)->setActive(!c.hidden);
            settle(world);
            const Vec3 moved = farther->getComponent<CanvasPos>()->offset();
            EXPECT_EQ(nearer->getComponent<CanvasPos>()->offset(), Vec3(0));
            EXPECT_EQ(moved.y > 0.1f, c.rises) << moved.y;
            EXPECT_EQ(std::abs(moved.x) > 0.05f, c.movesAside) << moved.x;
            if (!c.hidden) {
                EXPECT_FALSE(overlap(boxOf(*nearer), boxOf(*farther)));
            }
        }
}

}  // namespace
