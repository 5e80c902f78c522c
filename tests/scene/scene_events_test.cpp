// Editor-wired events from scene data: the authored calls in order with their constant
// arguments, the object's own SetActive, then the listeners added by code.
#include <gtest/gtest.h>

#include "engine/scene/dump.h"
#include "engine_interface/scenes.h"
#include "scene_fixture.h"

namespace {

TEST(SceneEvents, RaiseMakesTheAuthoredCallsInOrderThenTheListeners) {
    // Recorder::calls and the Counter totals are statics shared by the tests. TestWorld's
    // constructor resets them, so it has to come before anything the test counts.
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("events"));
    engine::Object* popup = engine::findByPath("Panel/Popup");
    engine::Object* log = engine::findByPath("Panel/Log");
    ASSERT_TRUE(popup && log);
    EXPECT_FALSE(popup->activeSelf());
    // Popup starts hidden and nothing has woken yet, so the single wake checked below can only
    // come after this point.
    EXPECT_EQ(Counter::awakes, 0);

    Probe& button = *engine::findByPath("Button")->getComponent<Probe>();
    // Writes into the list the authored calls use, so one comparison also proves that the listener
    // runs last.
    button.onUse.addListener([] { Recorder::calls.push_back("listener"); });
    button.onUse.raise();

    EXPECT_EQ(Recorder::calls,
              (std::vector<std::string>{"Panel:Ping", "Log:Add 3", "Panel:Scale 1.5",
                                        "Log:Flag true", "Panel:Say hello", "Panel:Point Button",
                                        "Panel:Point place 2", "listener"}));
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_EQ(Counter::awakes, 1);  // shown for the first time: it wakes
    EXPECT_FALSE(log->activeSelf());
}

TEST(SceneEvents, AnIntEventHandsItsValueToTheCallsThatNameNoArgument) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("events"));
    Probe& button = *engine::findByPath("Button")->getComponent<Probe>();
    std::vector<int> heard;
    button.onCount.addListener([&](int value) { heard.push_back(value); });
    button.onCount.raise(5);
    button.onCount.raise(-2);
    // Panel's Add names no argument and gets the raised 5, then -2; Log's Add keeps its own 7 both
    // times, and Ping takes nothing.
    EXPECT_EQ(Recorder::calls,
              (std::vector<std::string>{"Panel:Add 5", "Log:Add 7", "Panel:Ping", "Panel:Add -2",
                                        "Log:Add 7", "Panel:Ping"}));
    EXPECT_EQ(heard, (std::vector<int>{5, -2}));
}

// playAudio(int) beside playAudio(Audio_Type): a number calls the one, a member's name the other.
TEST(SceneEvents, AnArgumentPicksAmongOperationsOfOneNameAndDumpsAsAuthored) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("overloads"));
    engine::Object& button = *engine::findByPath("Button");
    button.getComponent<Probe>()->onUse.raise();
    // 7 is also the value of Mood::Closed, so "Feel 7" beside "Feel Closed" shows that a number
    // goes to the int overload and is not turned into a Mood.
    EXPECT_EQ(Recorder::calls,
              (std::vector<std::string>{"Panel:Feel Busy", "Panel:Feel 7", "Panel:Feel Closed"}));
    const std::string dumped = engine::dumpObject(button).dump();
    EXPECT_NE(dumped.find(R"("argument":"Busy")"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find(R"("argument":7)"), std::string::npos) << dumped;
}

TEST(SceneEvents, CallsWhoseTargetIsGoneAreSkipped) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadSceneNow("events"));
    engine::destroy(*engine::findByPath("Panel/Log"));
    // A frame passes before the raise, so the calls meet a target that is already gone.
    t.world.frame(1 / 60.0f);
    LogCapture logs;
    engine::findByPath("Button")->getComponent<Probe>()->onUse.raise();
    // Against the full list in the first test, just Log's Add 3 and Flag true are missing: a dead
    // target does not stop the calls after it.
    EXPECT_EQ(Recorder::calls,
              (std::vector<std::string>{"Panel:Ping", "Panel:Scale 1.5", "Panel:Say hello",
                                        "Panel:Point Button", "Panel:Point place 2"}));
    EXPECT_NE(logs.all().find("EVENT:"), std::string::npos) << logs.all();
}

}  // namespace
