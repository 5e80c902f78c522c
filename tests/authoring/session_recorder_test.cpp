// What the recorder writes for input and stored values that need quoting, read back by the
// script's own parser as the words they were.
#include "app/session_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/playtest_script.h"
#include "engine/input/input_injection.h"
#include "engine_interface/prefs.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<std::vector<std::string>> linesOf(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_TRUE(parseScript(text.str(), lines, error)) << error << "\n" << text.str();
    std::vector<std::vector<std::string>> words;
    for (auto& l : lines)
        words.push_back(l.words);
    return words;
}

TEST(SessionRecorder, WritesWhatNeedsQuotingSoThatItReadsBack) {
    TempFolder data, out;
    auto world = makeAppWorld(data.path());
    auto& recorder =
        world->addModule(std::make_unique<SessionRecorder>(out.file("session.script"), 1 / 60.f));
    engine::prefs::setString("Greeting", "say \"hi\" \\ #1");
    recorder.begin(9, "Placeholder");
    ASSERT_TRUE(world->loadSceneNow("Placeholder"));
    world->frame(1 / 60.f);
    engine::input::inject::text("I \"typed\"");
    world->frame(1 / 60.f);
    engine::input::inject::keyDown("Left Shift");
    for (int i = 0; i < 30; ++i)
        world->frame(1 / 60.f);
    engine::input::inject::keyUp("Left Shift");
    world->frame(1 / 60.f);
    // A key that goes up in the frame a finger goes down is written event by event.
    engine::input::inject::keyDown("Space");
    world->frame(1 / 60.f);
    world->frame(1 / 60.f);
    engine::input::inject::keyUp("Space");
    engine::input::inject::pointerDown(2, {10.5f, 20.25f});
    world->frame(1 / 60.f);
    engine::prefs::setString("Greeting", "bye");
    world->shutdown();

    using Words = std::vector<std::string>;
    const std::vector<Words> expected = {
        {"seed", "9"},
        {"frame-time", "0.016666668"},
        {"screen", "1280", "720"},
        {"set-string", "Greeting", "say \"hi\" \\ #1"},
        {"load", "Placeholder"},
        {"frames", "1"},
        {"type", "I \"typed\""},
        {"frames", "1"},
        {"hold", "Left Shift", "0.5"},
        {"frames", "1"},
        {"key-down", "Space"},
        {"frames", "2"},
        {"key-up", "Space"},
        {"pointer", "down", "2", "10.5", "20.25"},
        {"frames", "1"},
        {"expect-scene", "Placeholder"},
        {"expect-string", "Greeting", "bye"},
    };
    EXPECT_EQ(linesOf(out.file("session.script")), expected);
}

}  // namespace
