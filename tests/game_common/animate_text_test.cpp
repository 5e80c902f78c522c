/*
 * Runs a floating text through engine frames and checks its cycle: shown, rising and fading, then
 * hidden and put back for the next show. The fixture builds one hidden text under a canvas; the
 * tests start it with showAnimatedText, step the world by fixed frames and read the position,
 * colour and active state it leaves. Durations are measured in game time, so the speed of the
 * machine does not matter.
 */
#include "game_common/animate_text.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "tests/support/log_capture.h"
#include "tests/support/play.h"

namespace {

using AdsPackage::AnimateText;

class FloatingText : public ::testing::Test {
protected:
    // The world member is constructed before this body runs, so a world already exists when the
    // objects are created.
    FloatingText() {
        engine::time::setTimeScale(1);
        auto& canvas = engine::createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        auto& o = engine::createObject("Taken", &canvas);
        rect = &o.addComponent<engine::RectTransform>();
        rect->anchoredPosition = {10, -100};
        label = &o.addComponent<engine::Text>();
        // Red to begin with, so a green channel of 1 later proves the text was recoloured.
        label->color = {1, 0, 0, 1};
        floating = &o.addComponent<AnimateText>();
        o.setActive(false);
        world.frame(kTestFrameSeconds);
    }
    bool shown() const { return floating->object().activeSelf(); }
    /// Frames until `text` has hidden itself; the game seconds that took.
    double untilHidden(const AnimateText* text = nullptr) {
        if (!text) text = floating;
        const double from = engine::time::time();
        // The cap of 2000 frames ends the wait for a text that never hides, so the test fails on
        // its checks instead of hanging.
        for (int i = 0; i < 2000 && text->object().activeSelf(); ++i)
            world.frame(kTestFrameSeconds);
        return engine::time::time() - from;
    }

    engine::World world;
    engine::RectTransform* rect = nullptr;
    engine::Text* label = nullptr;
    AnimateText* floating = nullptr;
};

TEST_F(FloatingText, RisesFadesInWhiteHidesAndIsBackForTheNextShow) {
    floating->showAnimatedText("-500");
    EXPECT_TRUE(shown());
    EXPECT_EQ(label->text, "-500");

    play(world, 0.5);
    EXPECT_GT(rect->anchoredPosition.y, -100);
    EXPECT_EQ(rect->anchoredPosition.x, 10);
    EXPECT_LT(label->color.a, 1);
    EXPECT_GT(label->color.a, 0);
    EXPECT_EQ(label->color.r, 1);
    EXPECT_EQ(label->color.g, 1) << "the text floats in white";

    // Ticks at least 0.02 s apart fade by one frame each: at 60 frames a second a tick comes
    // every second frame, so a full fade takes about 2 s, not 1.
    const double took = 0.5 + untilHidden();
    EXPECT_FALSE(shown());
    EXPECT_NEAR(took, 2.0, 0.1);
    EXPECT_EQ(rect->anchoredPosition.y, -100);
    EXPECT_EQ(floating->alphaValue, 1);

    floating->showAnimatedText("-20");
    play(world, 0.1);
    EXPECT_GT(rect->anchoredPosition.y, -100);
    // The bound is -100 + 10 + 1 = -89 after 0.1 s, which a rise continuing from the first show's
    // height would exceed.
    EXPECT_LT(rect->anchoredPosition.y, -100 + 100 * 0.1f + 1);
}

TEST_F(FloatingText, ASecondShowStartsOverInsteadOfFadingTwiceAsFast) {
    floating->showAnimatedText("-100");
    play(world, 1);
    floating->showAnimatedText("-200");
    EXPECT_EQ(rect->anchoredPosition.y, -100);
    EXPECT_EQ(floating->alphaValue, 1);
    // The first show was already 1 s in, so a fade carried over from it would end well before 2 s.
    EXPECT_NEAR(untilHidden(), 2.0, 0.1);
}

TEST_F(FloatingText, HidingItMidwayPutsItBack) {
    floating->showAnimatedText("-100");
    play(world, 0.5);
    floating->object().setActive(false);
    EXPECT_EQ(rect->anchoredPosition.y, -100);
    EXPECT_EQ(floating->alphaValue, 1);
}

TEST_F(FloatingText, WithoutATextItSaysWhere) {
    auto& bare = engine::createObject("Bare").addComponent<AnimateText>();
    LogCapture log;
    bare.showAnimatedText("-1");
    EXPECT_TRUE(log.has({"FLOW:", "Bare", "Text"})) << log.all();
    EXPECT_NEAR(untilHidden(&bare), 2.0, 0.1);  // it fades all the same, and ends
}

}  // namespace
