// The log console of the game's LogConsole template (lines by type, stack traces, the cut, the
// clear button and the two toggles, one console per run) and the no-internet check on scripted
// reachability.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "ads_analytics/console_log_handler.h"
#include "ads_analytics/internet_check.h"
#include "engine/core/world.h"
#include "engine/platform/reachability.h"
#include "engine_interface/log.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"
#include "tests/support/app_world.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using AdsPackage::ConsoleLogHandler;
using engine::platform::Reachability;

// Each test gets a new app world with one console made from the template. The console is made as a
// kept copy, so that it stays when a scene is loaded.
class LogConsole : public ::testing::Test {
protected:
    void SetUp() override {
        world = makeAppWorld(folder.path());
        engine::keptCopyOf(*engine::loadTemplate("LogConsole"));
        // The console needs one frame to start before tests write to the log.
        world->frame(1 / 60.f);
        console = engine::findByPath("LogConsole")->getComponent<ConsoleLogHandler>();
        ASSERT_TRUE(console && console->textBox);
    }
    // Returns a reference, so tests can also fill or empty the box directly instead of logging
    // thousands of characters.
    std::string& text() { return console->textBox->text; }
    // The path must exist, since the lookup is used unchecked. A failed press ends only this
    // helper, and the test goes on with the failure recorded.
    void press(const std::string& path) {
        ASSERT_TRUE(engine::findByPath(path)->getComponent<engine::Button>()->press()) << path;
    }

    TempFolder folder;
    std::unique_ptr<engine::World> world;
    ConsoleLogHandler* console = nullptr;
};

// Does nothing itself; it only gives the throwing routine a component to run on.
struct Thrower : engine::Component {
    static constexpr const char* kTypeName = "TestConsoleThrower";
};

engine::Routine throwAfterAFrame() {
    // Waiting a frame first makes the exception leave the routine inside a world frame, where the
    // engine catches and logs it, and not in the call that starts the routine.
    co_await engine::wait::frame();
    throw std::runtime_error("the till jammed");
}

TEST_F(LogConsole, ErrorsAreRedPlainMessagesAreLinesWarningsAreDropped) {
    EXPECT_FALSE(engine::findByPath("LogConsole/Console")->activeInHierarchy());  // off at first
    engine::log::error("SHOP", "no catalogue");
    engine::log::warning("SHOP", "a warning");
    engine::log::write(engine::log::Level::Info, "Pause Screen Missing!!!");
    // Errors are wrapped in red with their tag, and the plain message has neither. The warning
    // between them leaves no trace. The panel is still closed here, so copying does not depend on
    // its being open.
    EXPECT_EQ(text(), "<color=red>SHOP: no catalogue</color>\nPause Screen Missing!!!\n");
    press("LogConsole/OpenBtn");
    EXPECT_TRUE(engine::findByPath("LogConsole/Console")->activeInHierarchy());
}

// An ordinary error gives its message line followed by the trace. An exception gives the trace
// alone, so its text is found in the log but not in the console.
TEST_F(LogConsole, StackTracesFollowEachMessageAndAnExceptionGivesOnlyItsTrace) {
    press("LogConsole/OpenBtn");
    press("LogConsole/Console/Toolbar/StackTraceToggle");
    EXPECT_TRUE(console->printStackTrace);
    EXPECT_TRUE(engine::findByPath("LogConsole/Console/Toolbar/StackTraceToggle/Box/Check")
                    ->activeInHierarchy());
    engine::log::error("SHOP", "no catalogue");
    const std::string afterError = text();
    ASSERT_EQ(afterError.rfind("<color=red>SHOP: no catalogue</color>\n", 0), 0u) << afterError;
    const std::string trace =
        afterError.substr(std::string("<color=red>SHOP: no catalogue</color>\n").size());
    EXPECT_GE(std::count(trace.begin(), trace.end(), '\n'), 3) << trace;  // calls, one a line

    text().clear();
    engine::createObject("Thrower").addComponent<Thrower>().startRoutine(throwAfterAFrame());
    // The capture starts before the frame in which the routine throws, or it would miss the line
    // checked below.
    LogCapture log;
    world->frame(1 / 60.f);
    ASSERT_TRUE(log.has({"ROUTINE: ended by an exception: the till jammed"})) << log.all();
    EXPECT_FALSE(text().empty());
    EXPECT_EQ(text().find("the till jammed"), std::string::npos) << "no message line";
    EXPECT_EQ(text().back(), '\n');
}

// The length is checked after the message and its line break are added: 9990 + 20 + 1 is 10011,
// over the limit, so the oldest 2011 characters go and 8000 stay. With 9979 to begin with, the sum
// is exactly 10000 and everything stays.
TEST_F(LogConsole, PastTenThousandCharactersTheNewestEightThousandStay) {
    text() = std::string(9990, 'a');
    const std::string message = "12345678901234567890";
    const std::string joined = text() + message + "\n";
    engine::log::write(engine::log::Level::Info, message);
    EXPECT_EQ(text(), joined.substr(joined.size() - 8000));
    // At 10000 exactly nothing is cut.
    text() = std::string(9979, 'b');
    engine::log::write(engine::log::Level::Info, message);
    EXPECT_EQ(text().size(), 10000u);
}

// The toggle affects only messages logged while it is off. Those are lost, not held back, so
// switching it on again brings in just the next message.
TEST_F(LogConsole, ClearEmptiesItAndTheLogToggleStopsAndResumesCopying) {
    press("LogConsole/OpenBtn");
    engine::log::error("SHOP", "one");
    press("LogConsole/Console/Toolbar/ClearBtn");
    EXPECT_EQ(text(), "");
    press("LogConsole/Console/Toolbar/LogToggle");
    EXPECT_FALSE(console->printLog);
    engine::log::error("SHOP", "dropped");
    engine::log::write(engine::log::Level::Info, "dropped too");
    EXPECT_EQ(text(), "");
    press("LogConsole/Console/Toolbar/LogToggle");
    engine::log::write(engine::log::Level::Info, "kept");
    EXPECT_EQ(text(), "kept\n");
}

TEST_F(LogConsole, OneConsoleLivesForTheRun) {
    // A plain second copy must give way to the console already there. The frames that follow let
    // it start and be removed before the count.
    engine::Object& second = engine::instantiate(*engine::loadTemplate("LogConsole"));
    world->frame(1 / 60.f);
    world->frame(1 / 60.f);
    (void)second;
    std::vector<ConsoleLogHandler*> consoles;
    engine::findObjectsOfType(consoles, true);
    ASSERT_EQ(consoles.size(), 1u);
    EXPECT_EQ(consoles[0], console);
    // After the scene change the same object must remain, not a new console that took its place.
    ASSERT_TRUE(world->loadSceneNow("MainMenu"));
    world->frame(1 / 60.f);
    consoles.clear();
    engine::findObjectsOfType(consoles, true);
    EXPECT_EQ(consoles, std::vector<ConsoleLogHandler*>{console});
    engine::log::write(engine::log::Level::Info, "still here");
    // Only the last 11 characters are compared, the ten of the message and its line break, because
    // loading the scene may have logged lines of its own.
    EXPECT_EQ(text().substr(text().size() - 11), "still here\n");
}

class NetCheck : public ::testing::Test {
protected:
    void SetUp() override { world = makeAppWorld(folder.path(), SHOPKEEP_TEST_DATA); }
    // The override is shared by the whole process, so it is lifted here; otherwise later tests
    // would still see the last scripted state.
    void TearDown() override { engine::platform::setReachabilityOverride(std::nullopt); }
    // The state is set before the frame, so the check sees it within that same frame.
    void frameAt(Reachability state) {
        engine::platform::setReachabilityOverride(state);
        world->frame(1 / 60.f);
    }
    // Counts root objects only, and skips those already marked as removed, which can still be
    // listed.
    int dialogs() const {
        int n = 0;
        for (engine::Object* root : engine::rootObjects())
            n += root->name() == "OfflineNote" && !root->isRemoved();
        return n;
    }

    TempFolder folder;
    std::unique_ptr<engine::World> world;
};

TEST_F(NetCheck, TheDialogComesWhileOfflineAndGoesWithTheNetwork) {
    // The network is cut before the scene is loaded, so the very first frame is already offline
    // and must bring the dialog.
    engine::platform::setReachabilityOverride(Reachability::None);
    ASSERT_TRUE(world->loadSceneNow("NetCheck"));
    world->frame(1 / 60.f);
    EXPECT_EQ(dialogs(), 1);  // from the first frame
    engine::Object* first = engine::findByPath("OfflineNote");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform().position(), engine::Vec3(1, 2, 3));  // the template's place
    frameAt(Reachability::None);
    EXPECT_EQ(dialogs(), 1);  // not a second one
    frameAt(Reachability::LocalNetwork);
    // The dialog gets a second frame to go away, while its appearance is expected within one.
    world->frame(1 / 60.f);
    EXPECT_EQ(dialogs(), 0);
    // Going offline again must bring a new dialog, so the check has to forget the first one once
    // it is gone. Both the local network and carrier data count as being online.
    frameAt(Reachability::None);
    EXPECT_EQ(dialogs(), 1);
    EXPECT_NE(engine::findByPath("OfflineNote"), nullptr);
    frameAt(Reachability::CarrierData);
    world->frame(1 / 60.f);
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(world->timeScale(), 1);  // play behind it was never paused
}

// One scene has the check switched off and the other gives it no dialog template. In both, being
// offline must leave the shown flag false and the log empty over five frames, so the check does
// not complain on each frame.
TEST_F(NetCheck, SwitchedOffOrWithoutATemplateNothingIsShownOrSaid) {
    for (const char* scene : {"NetCheckOff", "NetCheckNoTemplate"}) {
        SCOPED_TRACE(scene);
        // The capture starts before the scene is loaded, so a message logged during loading would
        // fail the test too.
        LogCapture log;
        engine::platform::setReachabilityOverride(Reachability::None);
        ASSERT_TRUE(world->loadSceneNow(scene));
        for (int i = 0; i < 5; ++i)
            world->frame(1 / 60.f);
        EXPECT_EQ(dialogs(), 0);
        EXPECT_FALSE(engine::findByPath("Check")->getComponent<InternetCheck>()->isDialogShown);
        EXPECT_TRUE(log.lines.empty()) << log.all();
    }
}

}  // namespace
