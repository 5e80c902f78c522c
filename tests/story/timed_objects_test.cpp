// Timed entries: events at their delays one after another, in the dark of a black-out when
// asked, with the game UI hidden while they run when asked.
#include <gtest/gtest.h>

#include <vector>

#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "level_play/ui_toggle_handler.h"
#include "story/timed_object_handler.h"
#include "tests/story/black_out_scene.h"
#include "tests/support/log_capture.h"

namespace story_test {
namespace {

// The handler's object stays hidden while a test adds its entries; begin() then hooks a recorder
// to each event and shows the object, which starts the waits. Each event notes its time, whether
// the game UI was hidden and how dark the screen was at that moment. Entries must be added before
// begin(), because listen() reaches only those already in the list.
class TimedObjects : public BlackOutScene {
protected:
    TimedObjects() {
        auto& toggle = engine::createObject("UI").addComponent<UIToggleHandler>();
        toggle.objectsToDisable = {&extra};
        handlerObject.setActive(false);  // authored hidden: shown when the test begins
        handler = &handlerObject.addComponent<AdsPackage::Utilities::TimedObjectHandler>();
    }

    /// An entry whose event records the game time it was raised at.
    void addEntry(float time, bool blackOut) {
        handler->objectsWithTime.push_back({time, blackOut, {}});
    }
    void listen() {
        // Taken by reference: a listener added to a copy of the entry would never hear the
        // handler's event.
        for (auto& entry : handler->objectsWithTime)
            entry.actionEvent.addListener([this] {
                raisedAt.push_back(engine::time::time() - t0);
                uiHiddenAtEvent.push_back(!extra.activeSelf());
                alphaAtEvent.push_back(image->fadeAlpha());
            });
    }
    void begin() {
        listen();
        // Runs one frame while the handler is still hidden, so that t0 is the time at which the
        // entries begin to wait.
        world.frame(1 / 60.f);
        t0 = engine::time::time();
        handlerObject.setActive(true);
    }
    /// Runs frames until `seconds` have passed since the test began.
    void after(double seconds) { until(t0 + seconds); }

    engine::Object& extra = engine::createObject("Extra");
    engine::Object& handlerObject = engine::createObject("Timed");
    AdsPackage::Utilities::TimedObjectHandler* handler = nullptr;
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
    after(0.9);
    EXPECT_TRUE(raisedAt.empty());
    after(5);
    ASSERT_EQ(raisedAt.size(), 2u);
    EXPECT_NEAR(raisedAt[0], 1, 2 * kFrame);
    // The waits add up, 1 + 3 = 4 s; counted from the start, the second would come at 3 s. The
    // tolerance is a frame wider than for the first because each wait ends on a frame boundary.
    EXPECT_NEAR(raisedAt[1], 4, 3 * kFrame);
    EXPECT_FALSE(uiHiddenAtEvent[0]) << "the UI is left alone unless asked";
}

TEST_F(TimedObjects, ABlackOutEntryRaisesItsEventInTheDarkTwoSecondsLater) {
    addEntry(1, true);
    begin();
    after(1.5);
    EXPECT_TRUE(image->enabled()) << "the fade began at 1 s";
    EXPECT_TRUE(raisedAt.empty());
    after(3.5);
    ASSERT_EQ(raisedAt.size(), 1u);
    // One second of waiting plus two for the screen to go dark makes 3 s.
    EXPECT_NEAR(raisedAt[0], 3, 3 * kFrame);
    EXPECT_GT(alphaAtEvent[0], 0.95f);
}

TEST_F(TimedObjects, TheUiIsHiddenFromTheFirstEntryAndBackAfterTheLast) {
    handler->isToDisableUI = true;
    addEntry(1, false);
    addEntry(1, false);
    begin();
    after(0.5);
    EXPECT_TRUE(extra.activeSelf()) << "visible during the first wait";
    after(1.5);
    EXPECT_FALSE(extra.activeSelf());
    after(2.5);
    ASSERT_EQ(raisedAt.size(), 2u);
    // The second event, at about 2 s, must still find the UI hidden: it comes back after the last
    // event is raised, not before.
    EXPECT_TRUE(uiHiddenAtEvent[0] && uiHiddenAtEvent[1]);
    EXPECT_TRUE(extra.activeSelf()) << "restored after the last entry";
}

TEST_F(TimedObjects, ABlackOutEntryInASceneWithoutOneKeepsItsTimeAndSaysSo) {
    engine::destroy(fade->object());
    // Lets the removal take effect before the handler looks for a black-out.
    world.frame(1 / 60.f);
    LogCapture log;
    addEntry(1, true);
    begin();
    after(3.5);
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_NEAR(raisedAt[0], 3, 3 * kFrame) << "the event still waits for the dark";
    EXPECT_TRUE(log.has({"black-out", "has none"})) << log.all();
}

TEST_F(TimedObjects, HidingTheObjectEndsTheEntries) {
    addEntry(1, false);
    addEntry(1, false);
    begin();
    // Halfway between the first event at 1 s and the second due at 2 s, so one wait is cut off
    // while it runs.
    after(1.5);
    handlerObject.setActive(false);
    after(3);
    EXPECT_EQ(raisedAt.size(), 1u);
}

}  // namespace
}  // namespace story_test
