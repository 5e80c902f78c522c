#include <gtest/gtest.h>

#include "engine_interface/time.h"
#include "tests/story/black_out_scene.h"

namespace story_test {
namespace {

using BlackOut = BlackOutScene;

TEST_F(BlackOut, StartsClearAndOneBlackOutTakesFourPointOneSeconds) {
    world.frame(1 / 60.f);
    EXPECT_EQ(BlackOutFadeInOut::Instance.get(), fade);
    EXPECT_TRUE(image->object().activeSelf());
    EXPECT_FALSE(image->enabled());  // switched off while its opacity fades to 0
    until(3);
    EXPECT_FLOAT_EQ(image->fadeAlpha(), 0);

    const double t0 = engine::time::time();
    fade->fadeIn();
    EXPECT_TRUE(image->enabled());
    struct Moment {
        double at;
        float alpha;
        bool drawn;
    };
    const Moment moments[] = {
        {1.0, 0.5f, true},     // half way to black
        {2.05, 1.0f, true},    // fully black, held
        {3.1, 0.5f, true},     // the fade out began at 2.1 s
        {4.05, 0.025f, true},  // almost clear, still drawn
        {4.15, 0.0f, false},   // clear and switched off at 4.1 s
    };
    for (const Moment& m : moments) {
        until(t0 + m.at);
        EXPECT_NEAR(image->fadeAlpha(), m.alpha, 0.02f) << "at " << m.at << " s";
        EXPECT_EQ(image->enabled(), m.drawn) << "at " << m.at << " s";
    }
}

TEST_F(BlackOut, FadesFollowGameTime) {
    until(3);
    engine::time::setTimeScale(0.5f);
    const double r0 = engine::time::unscaledTime();
    fade->fadeIn();
    while (engine::time::unscaledTime() < r0 + 2 - 1e-6)
        world.frame(1 / 60.f);
    EXPECT_NEAR(image->fadeAlpha(), 0.5f, 0.02f);  // 2 s of real time is 1 s of game time
    engine::time::setTimeScale(1);
}

}  // namespace
}  // namespace story_test
