// A gamepad in the real gameplay scene, through injected controller events: the left stick walks
// the shopkeeper the way the view faces, the right stick turns the view (faster with a higher
// look sensitivity, the other way up and down when inverted), and a pad pulled out mid-play lets
// go of everything it held and pauses, while one plugged in works at once.
#include <cmath>

#include "engine/input/input_injection.h"
#include "engine_interface/input.h"
#include "engine_interface/player.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "game_common/player_settings.h"
#include "gameplay_scene_fixture.h"

namespace {

using namespace gameplay_scene_test;
using engine::input::PadStick;

class GamepadPlay : public GameplayScene {
protected:
    void SetUp() override {
        load();
        engine::input::inject::padConnected(0, true);
        play(0.5);  // the shopkeeper has landed
    }
    ~GamepadPlay() override { PlayerSettings::setLookSensitivity(100); }
    engine::ThirdPersonCamera& camera() {
        return *engine::findByPath("Main Camera")->getComponent<engine::ThirdPersonCamera>();
    }
    static Vec3 feet() { return tagged("Player").transform().position(); }
    /// Holds a stick for `seconds` of play, then lets go.
    void hold(PadStick stick, engine::Vec2 at, double seconds, int pad = 0) {
        engine::input::inject::padStick(pad, stick, at);
        play(seconds);
        engine::input::inject::padStick(pad, stick, {0, 0});
        play(0.2);
    }
};

TEST_F(GamepadPlay, TheLeftStickWalksTheWayTheViewFaces) {
    const Vec3 start = feet();
    const float yaw = glm::radians(camera().yaw);
    const Vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
    hold(PadStick::Left, {0, 1}, 0.6);
    const Vec3 moved = feet() - start;
    const float along = moved.x * forward.x + moved.z * forward.z;
    EXPECT_GT(along, 0.4f) << "walked " << moved.x << ", " << moved.z;
    EXPECT_LT(std::abs(moved.x * forward.z - moved.z * forward.x), 0.3f * along)
        << "and not sideways";
    const Vec3 rest = feet();
    play(0.5);
    EXPECT_LT(glm::length(feet() - rest), 0.05f) << "a stick let go stands still";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GamepadPlay, TheRightStickTurnsTheViewByTheLookSettings) {
    auto turnFor = [&](engine::Vec2 at) {
        camera().pitch = 20;  // clear of the pitch's limits either way
        const float yaw = camera().yaw, pitch = camera().pitch;
        hold(PadStick::Right, at, 0.25);
        return engine::Vec2{camera().yaw - yaw, camera().pitch - pitch};
    };
    const float right = turnFor({1, 0}).x;
    EXPECT_NEAR(std::abs(right), engine::input::kPadLookDegreesPerSecond * 0.25f, 6)
        << "a quarter second at full tilt";
    PlayerSettings::setLookSensitivity(200);
    EXPECT_NEAR(turnFor({-1, 0}).x, -right * 2, 12) << "twice as fast, the other way";
    PlayerSettings::setLookSensitivity(100);
    const float up = turnFor({0, 0.3f}).y;
    EXPECT_NE(up, 0);
    PlayerSettings::setInvertLook(true);
    const float inverted = turnFor({0, -0.3f}).y;
    PlayerSettings::setInvertLook(false);
    EXPECT_NEAR(inverted, up, 2) << "inverted, down on the stick looks the way up did";
}

TEST_F(GamepadPlay, APadPulledOutLetsGoAndPausesAndOnePluggedInWorksAtOnce) {
    engine::input::inject::padStick(0, PadStick::Left, {0, 1});
    play(0.3);
    engine::input::inject::padConnected(0, false);
    world->frame(kFrame);
    world->frame(kFrame);
    EXPECT_TRUE(engine::findByPath("GameplayUI/PauseScreen")->activeSelf());
    EXPECT_FLOAT_EQ(engine::time::timeScale(), 0.01f);
    engine::input::inject::padConnected(3, true);
    engine::input::inject::padButton(3, engine::input::PadButton::Start, true);
    world->frame(kFrame);
    engine::input::inject::padButton(3, engine::input::PadButton::Start, false);
    world->frame(kFrame);
    EXPECT_FALSE(engine::findByPath("GameplayUI/PauseScreen")->activeSelf());
    const Vec3 stopped = feet();
    play(0.5);
    EXPECT_LT(glm::length(feet() - stopped), 0.05f) << "nothing walks on for the gone pad";
    hold(PadStick::Left, {0, -1}, 0.5, 3);  // back, away from the counter ahead
    EXPECT_GT(glm::length(feet() - stopped), 0.3f) << "the new pad walks";
}

}  // namespace
