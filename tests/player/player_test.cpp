// The player's capsule against the counter, walking relative to the view, and the camera rig.
#include <cmath>

#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine_interface/animation.h"
#include "engine_interface/player.h"
#include "tests/physics/physics_scene.h"

namespace player_test {
namespace {

using namespace engine;
using physics_test::PhysicsScene;

constexpr float kRadius = 0.3f;
constexpr float kCounterX = 3.0f, kCounterZ = 0.4f;  // half sizes

// Adds keyboard input, a floor and a counter to the physics scene. The input module is a member
// initialiser, so it joins the world before the constructor body makes the boxes.
struct PlayerScene : PhysicsScene {
    InputModule& input = world.addModule(std::make_unique<InputModule>());
    Object* player = nullptr;

    PlayerScene() {
        box("Floor", {0, -0.5f, 0}, {30, 1, 30});
        // The constants are half sizes and are doubled for the box. Centred at 0.5 and 1 high, the
        // counter stands on the floor's top at y = 0.
        box("Counter", {0, 0.5f, 0}, {2 * kCounterX, 1, 2 * kCounterZ});
    }
    // Makes a player whose origin is at its feet: a capsule 1.8 high with its centre at 0.9
    // reaches down to y = 0. Each call overwrites the pointer without destroying the previous
    // player, which is left to the test.
    Object& spawn(Vec3 at) {
        player = &createObject("Player");
        player->transform().setPosition(at);
        auto& c = player->addComponent<Collider>();
        c.shape = ColliderShape::Capsule;
        c.radius = kRadius;
        c.height = 1.8f;
        c.center = {0, 0.9f, 0};
        player->addComponent<PlayerCharacter>();
        return *player;
    }
    /// How deep the capsule is inside the counter's footprint (0 when clear).
    static float intoCounter(Vec3 p) {
        // How far the point lies outside the footprint along each axis, or 0 where it is within
        // the counter's extent.
        float dx = std::max(std::abs(p.x) - kCounterX, 0.0f),
              dz = std::max(std::abs(p.z) - kCounterZ, 0.0f);
        // At (0, 0, -0.6) the distances are 0 and 0.2, so a radius of 0.3 is 0.1 deep. Using
        // hypot() treats corners as a round capsule meets them. A centre inside the footprint
        // gives the full 0.3.
        return std::max(kRadius - std::hypot(dx, dz), 0.0f);
    }
};

TEST_F(PlayerScene, TheCapsuleCannotBeWalkedThroughTheCounterFromAnySide) {
    struct Approach {
        const char* name;
        Vec3 start;
        std::vector<const char*> keys;
    } approaches[] = {
        {"from the south", {0, 0, -3}, {"W"}},    {"from the north", {0, 0, 3}, {"S"}},
        {"from the west", {-6, 0, 0.2f}, {"D"}},  {"from the east", {6, 0, -0.2f}, {"A"}},
        {"at a corner", {-5, 0, -2}, {"W", "D"}}, {"along the edge", {-5, 0, -0.55f}, {"D"}},
    };
    // The edge approach starts at z = -0.55, only 0.15 beyond the counter's side, so the capsule
    // catches the end of the counter and has to slide round it.
    for (auto& a : approaches) {
        SCOPED_TRACE(a.name);
        Object& p = spawn(a.start);
        for (auto* k : a.keys)
            input::inject::keyDown(k);
        float deepest = 0;
        for (int i = 0; i < 60 * 4; ++i) {
            world.frame(1.0f / 60);
            // The worst depth of any frame is kept, because a capsule that sinks in and is pushed
            // out again would look fine at the end.
            deepest = std::max(deepest, intoCounter(p.transform().position()));
        }
        for (auto* k : a.keys)
            input::inject::keyUp(k);
        // One frame without the keys lets their release be taken in.
        world.frame(1.0f / 60);
        EXPECT_LT(deepest, 0.03f);
        EXPECT_NEAR(p.transform().position().y, 0, 0.03f) << "stays on the floor";
        EXPECT_TRUE(p.getComponent<PlayerCharacter>()->isGrounded());
        destroy(p);
        // The old capsule is given a frame to go away before the next one is made in the same
        // scene.
        world.frame(1.0f / 60);
    }
}

TEST_F(PlayerScene, TheStickWalksRelativeToTheViewAndTheCharacterFacesItsWay) {
    Object& p = spawn({0, 0, -5});
    Object& view = createObject("View");
    // The downward tilt is there to show that it does not shorten the walk: W must still cover the
    // full 3 m in a second, level and along +X.
    view.transform().setEulerAngles({20, 90, 0});  // looking along +X, a little down
    p.getComponent<PlayerCharacter>()->view = view.ref();
    input::inject::keyDown("W");
    for (int i = 0; i < 60; ++i)
        world.frame(1.0f / 60);
    input::inject::keyUp("W");
    world.frame(1.0f / 60);
    Vec3 at = p.transform().position();
    EXPECT_NEAR(at.x, 3.0f, 0.15f) << "one second at 3 m/s";
    EXPECT_NEAR(at.z, -5.0f, 0.01f);
    // The character has turned to the view's heading of 90 degrees, the way it walks.
    EXPECT_NEAR(p.transform().eulerAngles().y, 90, 1);
}

// Runs the same walk with the default parameter name and with an empty one, which must leave the
// animator's value alone.
TEST_F(PlayerScene, AnAnimatorOnTheCharacterHearsWhetherItWalks) {
    struct Case {
        const char* name;
        std::string parameter;
        bool walkWhileHeld;
    } cases[] = {{"the default", "Walk", true}, {"no parameter named", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& p = spawn({0, 0, -5});
        p.getComponent<PlayerCharacter>()->walkParameter = c.parameter;
        auto& animator = p.addComponent<Animator>();
        animator.parameters = {{.name = "Walk", .type = AnimatorParameterType::Bool}};
        world.frame(1.0f / 60);
        EXPECT_FALSE(animator.getBool("Walk"));
        input::inject::keyDown("W");
        // Two frames are allowed for the key to pass through the input and the character to the
        // animator.
        world.frame(1.0f / 60);
        world.frame(1.0f / 60);
        // In the second case the character walks as well, but with no name to set, "Walk" stays
        // false.
        EXPECT_EQ(animator.getBool("Walk"), c.walkWhileHeld);
        input::inject::keyUp("W");
        world.frame(1.0f / 60);
        world.frame(1.0f / 60);
        EXPECT_FALSE(animator.getBool("Walk")) << "standing again";
        destroy(p);
        world.frame(1.0f / 60);
    }
}

// Turns the view from inside the frame, as the on-screen look pad does.
struct LookPad : Component {
    static constexpr const char* kTypeName = "TestLookPad";
    Vec2 turn{0, 0};
    // The turn is added on every update, so it goes on until a test sets it back to zero.
    void update() { World::of(object())->module<InputModule>()->addTouchLook(turn); }
};

TEST_F(PlayerScene, TheCameraRigFollowsTurnsByTheLookInputAndStaysInFrontOfWalls) {
    Object& p = spawn({0, 0, -5});
    Object& rig = createObject("CameraRig");
    auto& cam = rig.addComponent<ThirdPersonCamera>();
    cam.target = p.ref();
    cam.pitch = 0;
    world.frame(1.0f / 60);
    Vec3 pivot = p.transform().position() + Vec3(0, cam.pivotHeight, 0);
    // With yaw and pitch at 0 the camera looks along +Z, so it belongs its full distance behind
    // the pivot, towards -Z.
    EXPECT_LT(glm::length(rig.transform().position() - (pivot - Vec3(0, 0, cam.distance))), 1e-3f);
    EXPECT_LT(glm::length(rig.transform().forward() - kForward), 1e-3f);

    auto& pad = createObject("Pad").addComponent<LookPad>();
    pad.turn = {9, 0};  // degrees this frame
    for (int i = 0; i < 10; ++i)
        world.frame(1.0f / 60);
    pad.turn = {0, 0};
    world.frame(1.0f / 60);
    // Ten frames of 9 degrees make 90. The extra frame with no turn shows that the rig stops there
    // and does not drift on.
    EXPECT_NEAR(cam.yaw, 90, 1e-3f);
    EXPECT_LT(glm::length(rig.transform().forward() - kRight), 1e-3f);
    EXPECT_NEAR(rig.transform().position().x, -cam.distance, 1e-3f) << "behind, to the west";

    box("Wall", {-2, 1, -5}, {0.2f, 3, 3});  // 1.9 m west of the player
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    // The wall is centred at -2 and 0.2 thick, so its near face is at -1.9. The camera must stop
    // on the player's side of it, but no nearer than 1.5.
    float x = rig.transform().position().x;
    EXPECT_GT(x, -1.9f) << "pulled in front of the wall";
    EXPECT_LT(x, -1.5f);
}

}  // namespace
}  // namespace player_test
