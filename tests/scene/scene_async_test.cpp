// Loading a scene over the next frames: the progress climbs from 0 to 1 and the done flag is
// set only once the new scene has replaced the old one.
#include <gtest/gtest.h>

#include "engine_interface/scenes.h"
#include "scene_fixture.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

TEST(SceneAsync, ProgressClimbsAndDoneComesWithTheSwap) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("plain"));
    t.world.frame(kFrame);
    const int awakes = Counter::awakes;

    auto load = engine::scenes::loadAsync("shop");
    EXPECT_EQ(load->progress, 0);
    EXPECT_FALSE(load->done);
    float last = load->progress;
    int frames = 0;
    while (!load->done && !load->failed && frames < 100) {
        // Until done, the old scene is the one in play and the new one has not woken.
        EXPECT_EQ(engine::scenes::activeName(), "plain");
        EXPECT_NE(engine::findByPath("Floor"), nullptr);
        EXPECT_EQ(engine::findByPath("Shop"), nullptr);
        EXPECT_EQ(Counter::awakes, awakes);
        t.world.frame(kFrame);
        ++frames;
        EXPECT_GE(load->progress, last);
        last = load->progress;
    }
    ASSERT_TRUE(load->done);
    EXPECT_FALSE(load->failed);
    EXPECT_GT(frames, 1);  // built aside first, swapped in later
    EXPECT_EQ(load->progress, 1);
    EXPECT_EQ(engine::scenes::activeName(), "shop");
    EXPECT_EQ(engine::findByPath("Floor"), nullptr);
    EXPECT_NE(engine::findByPath("Shop"), nullptr);
    EXPECT_EQ(Counter::awakes, awakes + 2);
}

TEST(SceneAsync, ABadSceneFailsAndKeepsTheCurrentOne) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("plain"));
    LogCapture logs;
    auto load = engine::scenes::loadAsync("nowhere");
    for (int i = 0; i < 3; ++i)
        t.world.frame(kFrame);
    EXPECT_TRUE(load->failed);
    EXPECT_FALSE(load->done);
    EXPECT_EQ(engine::scenes::activeName(), "plain");
    EXPECT_NE(engine::findByPath("Floor"), nullptr);
    EXPECT_NE(logs.all().find("SCENE: no scene 'nowhere'"), std::string::npos) << logs.all();
}

TEST(SceneAsync, ALaterRequestWins) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("plain"));
    auto first = engine::scenes::loadAsync("shop");
    t.world.frame(kFrame);
    auto second = engine::scenes::loadAsync("events");
    for (int i = 0; i < 3; ++i)
        t.world.frame(kFrame);
    EXPECT_FALSE(first->done);
    EXPECT_TRUE(first->failed);
    EXPECT_TRUE(second->done);
    EXPECT_EQ(engine::scenes::activeName(), "events");
    EXPECT_EQ(engine::findByPath("Shop"), nullptr);
}

}  // namespace
