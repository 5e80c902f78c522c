// The pulse of a UI element, the spring's switches and the flip-book's order and steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "story/spring_handler.h"
#include "story/texture_sequence_anim.h"
#include "story/ui_pop_up_animation_handler.h"
#include "tests/support/log_capture.h"
#include "tests/support/play.h"

namespace story_test {
namespace {

// Objects are built by hand in a world that has only the UI module. A component starts in the
// first frame after it is added, so each test sets its fields before calling world.frame().
class ScreenEffects : public ::testing::Test {
protected:
    engine::World world;
    // Members are initialised in the order declared, so world has to stay above the module it
    // takes in.
    engine::UiModule& ui = world.addModule(std::make_unique<engine::UiModule>());
    LogCapture log;
};

TEST_F(ScreenEffects, APulseGrowsElevenFramesToItsPeakAndShrinksElevenBack) {
    auto& canvas = engine::createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& element = engine::createObject("Badge", &canvas);
    element.addComponent<engine::RectTransform>();
    auto& pulse = element.addComponent<UIPopUpAnimationHandler>();
    world.frame(kTestFrameSeconds);  // starts, and its first frame
    // The first frame has already grown the element to 1.05, so frame n sits at index n - 1. With
    // 0.05 a frame, frame 11 reaches 1.55 at index 10, frame 22 is back at 1 at index 21 and frame
    // 23 shows 1.05 at index 22.
    std::vector<float> xs{element.transform().localScale().x};
    for (int i = 0; i < 40; ++i) {
        world.frame(kTestFrameSeconds);
        xs.push_back(element.transform().localScale().x);
    }
    const auto peak = std::max_element(xs.begin(), xs.end());
    EXPECT_NEAR(*peak, 1.55f, 1e-4f);
    EXPECT_EQ(peak - xs.begin(), 10) << "11 frames from 1 to the peak (one before the list)";
    EXPECT_NEAR(xs[21], 1.0f, 1e-4f) << "11 frames back down";
    EXPECT_NEAR(xs[22], 1.05f, 1e-4f) << "and up again";
    EXPECT_EQ(element.transform().localScale().y, element.transform().localScale().x);

    // Stopped while shrinking: back at 1; started again it goes on shrinking, then grows.
    float last = element.transform().localScale().x;
    // A full pulse takes 22 frames, so 40 are enough to meet a shrinking one from any phase.
    for (int i = 0; i < 40; ++i) {
        world.frame(kTestFrameSeconds);
        const float x = element.transform().localScale().x;
        // The height condition keeps the stop away from the turn at 1, where the phase would be
        // about to change. The loop normally ends one frame past the peak, at about 1.5.
        if (x > 1.3f && x < last) break;  // shrinking, well above 1
        last = x;
    }
    pulse.stopMoving();
    EXPECT_EQ(element.transform().localScale(), engine::Vec3(1, 1, 1));
    world.frame(kTestFrameSeconds);
    EXPECT_EQ(element.transform().localScale(), engine::Vec3(1, 1, 1)) << "still while stopped";
    pulse.startMoving();
    world.frame(kTestFrameSeconds);
    // The restart begins from 1 but still shrinking, so it dips one step below 1 before it turns.
    // A restart that also reset the phase would show 1.05 here.
    EXPECT_NEAR(element.transform().localScale().x, 0.95f, 1e-4f) << "in the phase it was in";
    world.frame(kTestFrameSeconds);
    EXPECT_NEAR(element.transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(ScreenEffects, TheSpringSwitchesAtOneSecondThenEveryGap) {
    auto& spring = engine::createObject("Spring").addComponent<SpringHandler>();
    struct Moment {
        double at;
        float z;
    };
    // Each switch is caught between two moments: 1 s, then 4 s and 7 s, which makes the gap 3 s.
    // The times are absolute game times, counted from the start of this test's fresh world.
    const Moment moments[] = {{0.9, 1}, {1.05, 0}, {3.9, 0}, {4.05, 1}, {6.9, 1}, {7.05, 0}};
    for (const Moment& m : moments) {
        playUntil(world, m.at);
        EXPECT_EQ(spring.transform().localScale(), engine::Vec3(1, 1, m.z)) << m.at << " s";
    }
    EXPECT_TRUE(log.has({"in check"}));
}

// All pictures are the same white pixel, so the tests can tell them apart only by path.
engine::AssetRef<engine::Texture> picture(const char* path) {
    return {engine::Texture::fromPixels(1, 1, {255, 255, 255, 255}), path};
}

TEST_F(ScreenEffects, AFlipBookSortsItsPicturesByNameAndHoldsEachForWholeSteps) {
    auto& o = engine::createObject("Flip");
    auto& renderer = o.addComponent<engine::MeshRenderer>();
    renderer.material.mainTexture = picture("pictures/own.png");
    auto& book = o.addComponent<TextureSequenceAnim>();
    book.sequence = {picture("pictures/frame_2.png"), picture("pictures/frame_10.png"),
                     picture("other/frame_1.png")};
    world.frame(kTestFrameSeconds);  // starts: sorted as text, "10" before "2"
    std::vector<std::string> names;
    for (const auto& p : book.sequence)
        names.push_back(TextureSequenceAnim::nameOf(p));
    EXPECT_EQ(names, (std::vector<std::string>{"frame_1", "frame_10", "frame_2"}));
    EXPECT_EQ(renderer.material.mainTexture.path, "pictures/own.png") << "until the first change";

    // At 30 pictures a second and 0.02 s steps: a change every second step.
    std::vector<std::string> shown;
    // Counts physics steps rather than frames. The eight names expected below also need each frame
    // to hold exactly one step.
    const long first = engine::time::fixedStepCount();
    while (engine::time::fixedStepCount() < first + 8) {
        world.frame(engine::time::kFixedDeltaTime);
        shown.push_back(TextureSequenceAnim::nameOf(renderer.material.mainTexture));
    }
    // The book moves on before it shows, so the first change brings the second picture in order,
    // frame_10, and frame_1 appears only after the wrap. Changes fall on steps 2, 4, 6 and 8: one
    // picture lasts 1/30 s, which is more than one step of 0.02 s and less than two.
    EXPECT_EQ(shown, (std::vector<std::string>{"own", "frame_10", "frame_10", "frame_2", "frame_2",
                                               "frame_1", "frame_1", "frame_10"}));
}

TEST_F(ScreenEffects, AFlipBookWithoutPicturesSaysSoAndLeavesItsMaterial) {
    auto& o = engine::createObject("Empty Flip");
    auto& renderer = o.addComponent<engine::MeshRenderer>();
    o.addComponent<TextureSequenceAnim>();
    // Half a second is long enough for about 15 changes at 30 pictures a second, so stepping
    // through an empty list would have shown itself.
    play(world, 0.5);
    EXPECT_TRUE(log.has({"has no pictures"})) << log.all();
    EXPECT_FALSE(renderer.material.mainTexture);
}

}  // namespace
}  // namespace story_test
