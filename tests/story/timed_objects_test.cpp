// Timed entries: events at their delays one after another, in the dark of a black-out when
// asked, with the game UI hidden while they run when asked.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "level_play/ui_toggle_handler.h"
#include "story/black_out_fade_in_out.h"
#include "story/timed_object_handler.h"

namespace {

class TimedObjects : public ::testing::Test {
protected:
    TimedObjects() {
        world.addModule(std::make_unique<engine::InputModule>());
        world.addModule(std::make_unique<engine::UiModule>());
        auto& canvas = engine::createObject("Canvas");
        canvas.addComponent<engine::RectTransform>();
        canvas.addComponent<engine::Canvas>();
        auto& black = engine::createObject("Black", &canvas);
        black.setActive(false);
        black.addComponent<engine::Image>().color = {0, 0, 0, 1};
        image = black.getComponent<engine::Image>();
        auto& fade = engine::createObject("Fader").addComponent<BlackOutFadeInOut>();
        fade.blackScreenImage = image;
        auto& toggle = engine::createObject("UI").addComponent<UIToggleHandler>();
        toggle.objectsToDisable = {&extra};
        handlerObject.setActive(false);  // authored hidden: shown when the test begins
        handler = &handlerObject.addComponent<TimedObjectHandler>();
    }

    /// An entry whose event records the game time it was raised at.
    void addEntry(float time, bool blackOut) {
        handler->objectsWithTime.push_back({time, blackOut, {}});
    }
    void listen() {
        for (auto& entry : handler->objectsWithTime)
            entry.actionEvent.addListener([this] {
                raisedAt.push_back(engine::time::time() - t0);
                uiHiddenAtEvent.push_back(!extra.activeSelf());
                alphaAtEvent.push_back(image->fadeAlpha());
            });
    }
    void begin() {
        listen();
        world.frame(1 / 60.f);
        t0 = engine::time::time();
        handlerObject.setActive(true);
    }
    void until(double seconds) {
        while (engine::time::time() - t0 < seconds - 1e-6)
            world.frame(1 / 60.f);
    }

    engine::World world;
    engine::Object& extra = engine::createObject("Extra");
    engine::Object& handlerObject = engine::createObject("Timed");
    engine::Image* image = nullptr;
    TimedObjectHandler* handler = nullptr;
    double t0 = 0;
    std::vector<double> raisedAt;
    std::vector<bool> uiHiddenAtEvent;
    std::vector<float> alphaAtEvent;
};

constexpr double kFrame = 1 / 60.0;

TEST_F(TimedObjects, EachEntryWaitsItsTimeAfterThePrevious) {
    addEntry(1, false);
    addEntry(3, false);
    begin();
    until(0.9);
    EXPECT_TRUE(raisedAt.empty());
    until(5);
    ASSERT_EQ(raisedAt.size(), 2u);
    EXPECT_NEAR(raisedAt[0], 1, 2 * kFrame);
    EXPECT_NEAR(raisedAt[1], 4, 3 * kFrame);
    EXPECT_FALSE(uiHiddenAtEvent[0]) << "the UI is left alone unless asked";
}

TEST_F(TimedObjects, ABlackOutEntryRaisesItsEventInTheDarkTwoSecondsLater) {
    addEntry(1, true);
    begin();
    until(1.5);
    EXPECT_TRUE(image->enabled()) << "the fade began at 1 s";
    EXPECT_TRUE(raisedAt.empty());
    until(3.5);
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_NEAR(raisedAt[0], 3, 3 * kFrame);
    EXPECT_GT(alphaAtEvent[0], 0.95f);
}

TEST_F(TimedObjects, TheUiIsHiddenFromTheFirstEntryAndBackAfterTheLast) {
    handler->isToDisableUI = true;
    addEntry(1, false);
    addEntry(1, false);
    begin();
    until(0.5);
    EXPECT_TRUE(extra.activeSelf()) << "visible during the first wait";
    until(1.5);
    EXPECT_FALSE(extra.activeSelf());
    until(2.5);
    ASSERT_EQ(raisedAt.size(), 2u);
    EXPECT_TRUE(uiHiddenAtEvent[0] && uiHiddenAtEvent[1]);
    EXPECT_TRUE(extra.activeSelf()) << "restored after the last entry";
}

TEST_F(TimedObjects, HidingTheObjectEndsTheEntries) {
    addEntry(1, false);
    addEntry(1, false);
    begin();
    until(1.5);
    handlerObject.setActive(false);
    until(3);
    EXPECT_EQ(raisedAt.size(), 1u);
}

}  // namespace
