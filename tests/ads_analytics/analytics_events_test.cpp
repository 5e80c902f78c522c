/*
 * Posts events through the analytics handler and compares what the service recorded and what the
 * handler logged. Each accepted post ends as one JSON line in a file inside a temporary data
 * folder, which recorded() reads back, while echo() picks the handler's own lines out of a log
 * capture. The data folder, the service state and the handler's Instance are shared by the whole
 * process, so the fixture sets them again for each test. The service itself starts some frames
 * after the first post, separately from the recording of events.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads_analytics/ads_analytics_types.h"
#include "ads_analytics/analytics_events_handler.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/scene_loader.h"
#include "engine/sdk/analytics_service.h"
#include "engine_interface/analytics_sdk.h"
#include "engine_interface/platform.h"
#include "engine_interface/scenes.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using Parameter = AnalyticsEventsHandler::Parameter;

class AnalyticsEvents : public ::testing::Test {
protected:
    // Instance is cleared because it would otherwise still refer to the handler of the previous
    // test, and the new handler would count as a second one. The data folder is set before any
    // event is posted, so that the records land in this test's own folder.
    AnalyticsEvents() : world(engine::WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA}) {
        engine::platform::setDataFolder(folder.path());
        engine::analytics::detail::reset();
        registerAdsAnalyticsTypes();
        AnalyticsEventsHandler::Instance = nullptr;
        world.setSceneLoader(std::make_unique<engine::JsonSceneLoader>(SHOPKEEP_TEST_DATA));
    }

    // Each call adds a handler on a new object, so a test calls this once. The log switch is set
    // before the frame that starts the component.
    AnalyticsEventsHandler& handler(bool showLogs = false) {
        auto& h = engine::createObject("Analytics").addComponent<AnalyticsEventsHandler>();
        h.isToShowLogs = showLogs;
        world.frame(1 / 60.f);  // started: the service is started on the first post after this
        return h;
    }

    // Reads the file from its start on each call, so the result holds every event of the test so
    // far in posting order. If no file exists yet the result is empty. The ordered JSON type keeps
    // keys as written, which the user id test relies on.
    std::vector<nlohmann::ordered_json> recorded() const {
        std::ifstream in(folder.file("analytics.jsonl"));
        std::vector<nlohmann::ordered_json> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }

    /// The log lines of the game itself, without the service's own.
    static std::vector<std::string> echo(const LogCapture& log) {
        std::vector<std::string> out;
        // Searching backwards from position 0 can only match at the start, so this drops lines
        // that begin with the service's tag and keeps those that merely contain it.
        for (auto& line : log.lines)
            if (line.rfind("ANALYTICS:", 0) != 0) out.push_back(line);
        return out;
    }

    // The folder is declared before the world, so it is made first and removed last, after the
    // world that writes into it has gone.
    TempFolder folder;
    engine::World world;
};

// A number that belongs to a GameEvent member is posted under that member's name, as 16 becomes
// PauseBtn and 32 becomes TimeFinish. Numbers outside the enum, here 40 and -3, are posted as
// their digits, and text goes through unchanged.
TEST_F(AnalyticsEvents, EventNamesByMemberByNumberAndByText) {
    auto& h = handler();
    h.PostEvent(GameEvent::Cross_Promotion_AD_Clicked);
    h.PostEvent(16);
    h.PostEvent(40);
    h.PostEvent(-3);
    h.PostEvent(32);
    h.PostEvent(std::string_view("Anything"));

    std::vector<std::string> names;
    for (auto& r : recorded()) {
        names.push_back(r["event"]);
        EXPECT_FALSE(r.contains("params"));  // events without parameters carry no user id map
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Cross_Promotion_AD_Clicked", "PauseBtn", "40", "-3",
                                               "TimeFinish", "Anything"}));
}

// Scene buttons reach the handler by operation name and a number, without a typed call. PostEvent
// has several overloads, and this proves that the reflected one takes the number: 29 arrives as
// BuyBtn.
TEST_F(AnalyticsEvents, ButtonsPostByNumberThroughTheReflectedOperation) {
    auto& h = handler();
    const auto* op = h.type().findOperation("PostEvent");
    ASSERT_NE(op, nullptr);
    op->call(static_cast<engine::Component*>(&h), engine::Value(29));
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0]["event"], "BuyBtn");
}

TEST_F(AnalyticsEvents, TheUserIdComesFirstInTheParameterMap) {
    auto& h = handler();
    EXPECT_EQ(h.UserIdStr, engine::platform::deviceId());
    const Parameter params[] = {{EventParameter::Level, "1"}, {EventParameter::Unlocked, "yes"}};
    h.PostEvent(std::string_view("LevelSelect"), params);
    // The span covers only the first of the two parameters, so this event carries the level but
    // not the unlocked entry.
    h.PostEvent(GameEvent::ItemSelect, std::span<const Parameter>(params, 1));

    auto r = recorded();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["event"], "LevelSelect");
    // Comparing the dumped text checks the order of the keys as well as their values. The device
    // id is pasted in without escaping, so the comparison holds only for ids without quotes or
    // backslashes.
    EXPECT_EQ(r[0]["params"].dump(), R"({"userId":")" + engine::platform::deviceId() +
                                         R"(","Level":"1","Unlocked":"yes"})");
    EXPECT_EQ(r[1]["event"], "ItemSelect");
    EXPECT_EQ(r[1]["params"].begin().key(), "userId");
}

// The whole event is refused, not just the second value: nothing is recorded under the first "a"
// either. The log switch is on, so the empty echo shows that the refusal comes before any line is
// printed.
TEST_F(AnalyticsEvents, ARepeatedKeyRefusesTheEventAndItsEcho) {
    auto& h = handler(true);
    LogCapture log;
    const Parameter params[] = {{EventParameter::Click, "a"}, {EventParameter::Click, "b"}};
    h.PostEvent(GameEvent::ShopBtn, params);
    EXPECT_TRUE(recorded().empty());
    EXPECT_TRUE(echo(log).empty());
}

// The event name is blue when there are no parameters and purple when there are some. The user id
// is added to the recorded parameters but does not appear among the echoed lines.
TEST_F(AnalyticsEvents, EchoLinesAreExactlyTheGamesOwn) {
    auto& h = handler(true);
    LogCapture log;
    h.PostEvent(GameEvent::PauseBtn);
    EXPECT_EQ(echo(log),
              (std::vector<std::string>{"<color=green>< ---------------------------></color>",
                                        "Event:  <color=blue>PauseBtn</color>",
                                        "<color=red>< ---------------------------></color>"}));

    // A fresh capture starts here, so the lines of the first event are not part of the second
    // comparison.
    LogCapture withParameters;
    const Parameter params[] = {{EventParameter::Level, "3"}, {EventParameter::Select, "Car"}};
    h.PostEvent(GameEvent::LevelSelect, params);
    EXPECT_EQ(echo(withParameters),
              (std::vector<std::string>{"<color=green>< ---------------------------></color>",
                                        "Event:  <color=purple>LevelSelect</color>",
                                        "Level: <color=yellow>3</color>",
                                        "Select: <color=yellow>Car</color>",
                                        "<color=red>< ---------------------------></color>"}));
}

// The switch governs only the echo; both events are still recorded.
TEST_F(AnalyticsEvents, WithoutTheLogSwitchNothingIsEchoed) {
    auto& h = handler(false);
    LogCapture log;
    h.PostEvent(GameEvent::PauseBtn);
    const Parameter params[] = {{EventParameter::Level, "3"}};
    h.PostEvent(GameEvent::LevelSelect, params);
    EXPECT_TRUE(echo(log).empty());
    EXPECT_EQ(recorded().size(), 2u);
}

// Both posts come before the service has started, so each leaves a routine waiting to start it.
// Only one may do so, and the account key must not appear in the log.
TEST_F(AnalyticsEvents, TheServiceStartsOnceAFrameAfterTheFirstPostWithTheKey) {
    auto& h = handler();
    h._androidApiKey = "account-key-77";
    LogCapture log;
    h.PostEvent(GameEvent::PlayBtn);
    h.PostEvent(GameEvent::HomeBtn);
    EXPECT_FALSE(engine::analytics::started());  // the first events go out before the start
    EXPECT_EQ(recorded().size(), 2u);

    world.frame(1 / 60.f);
    world.frame(1 / 60.f);
    EXPECT_TRUE(h.IsIdSet);
    EXPECT_TRUE(engine::analytics::started());
    int starts = 0;
    for (auto& line : log.lines) {
        // The comparison yields 0 or 1, so the sum counts the lines that begin with the start
        // message.
        starts += line.rfind("ANALYTICS: started", 0) == 0;
        EXPECT_EQ(line.find("account-key-77"), std::string::npos);
    }
    EXPECT_EQ(starts, 1);  // the second pending routine found the service started
    EXPECT_FALSE(log.has({"already started"}));
}

// Both scenes hold a handler. The first one must survive the scene change with its own settings,
// and the copy from the second scene must be gone after one frame.
TEST_F(AnalyticsEvents, TheFirstHandlerPersistsAndALaterSceneDropsItsCopy) {
    ASSERT_TRUE(world.loadSceneNow("first"));
    world.frame(1 / 60.f);
    auto first = AnalyticsEventsHandler::Instance;
    ASSERT_TRUE(first);

    ASSERT_TRUE(world.loadSceneNow("second"));
    world.frame(1 / 60.f);
    EXPECT_EQ(AnalyticsEventsHandler::Instance, first);
    EXPECT_TRUE(first->isToShowLogs);
    std::vector<AnalyticsEventsHandler*> all;
    engine::findObjectsOfType(all, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first.get());
    // Floor belongs to the second scene, so finding it proves that the scene really was loaded and
    // only the handler copy was dropped.
    EXPECT_NE(engine::findByPath("Floor"), nullptr);
}

}  // namespace
