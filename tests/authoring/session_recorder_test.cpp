// What the recorder writes for input and stored values that need quoting, read back by the
// script's own parser as the words they were.
#include "app/session_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/playtest_runner.h"
#include "app/playtest_script.h"
#include "engine/input/input_injection.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"

namespace {

// Reads the whole script, runs it through parseScript and keeps just the words of each line. A
// parse error fails the test and prints the text, but does not stop it: the lines parsed so far
// are still returned for the comparison.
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
    // Quotes, a backslash and a hash in one value. It is stored before begin(), so it belongs to
    // the starting state and is expected as a set-string line ahead of the load.
    engine::prefs::setString("Greeting", "say \"hi\" \\ #1");
    // Called before the scene is loaded, so that the load itself is part of the recording.
    recorder.begin(9, "Placeholder");
    ASSERT_TRUE(world->loadSceneNow("Placeholder"));
    // A frame without input between the load and the typing gives the first "frames 1" line.
    world->frame(1 / 60.f);
    engine::input::inject::text("I \"typed\"");
    world->frame(1 / 60.f);
    engine::input::inject::keyDown("Left Shift");
    // Held for 30 frames of 1/60 s, which comes out as one line, hold "Left Shift" 0.5, instead of
    // a key-down and key-up pair. The frame after the release is the "frames 1" that follows it.
    for (int i = 0; i < 30; ++i)
        world->frame(1 / 60.f);
    engine::input::inject::keyUp("Left Shift");
    world->frame(1 / 60.f);
    // A key that goes up in the frame a finger goes down is written event by event.
    engine::input::inject::keyDown("Space");
    // Two frames with Space down become the "frames 2" between its key-down and key-up lines.
    world->frame(1 / 60.f);
    world->frame(1 / 60.f);
    engine::input::inject::keyUp("Space");
    engine::input::inject::pointerDown(2, {10.5f, 20.25f});
    world->frame(1 / 60.f);
    // The pad's number, 1, does not appear in the expected pad lines, while the pointer's number,
    // 2, does.
    engine::input::inject::padConnected(1, true);
    engine::input::inject::padButton(1, engine::input::PadButton::DpadUp, true);
    engine::input::inject::padStick(1, engine::input::PadStick::Right, {0.25f, -1});
    world->frame(1 / 60.f);
    // Released before the pad is unplugged, and the script has to keep the two in that order
    // within one frame.
    engine::input::inject::padButton(1, engine::input::PadButton::DpadUp, false);
    engine::input::inject::padConnected(1, false);
    world->frame(1 / 60.f);
    // Changed after begin(), so the new value is expected at the end as an expect-string check,
    // while the set-string line at the top keeps the old one.
    engine::prefs::setString("Greeting", "bye");
    // The script is read after shutdown, when its closing checks on the scene and the stored value
    // have to be in it.
    world->shutdown();

    using Words = std::vector<std::string>;
    // These are the words after parsing, with the quoting undone, so the exact form of quoting in
    // the file is left open. The frame time is 1/60 as a float, which prints as 0.016666668.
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
        {"pad-plug", "in"},
        {"pad-down", "DpadUp"},
        {"pad-axis", "right", "0.25", "-1"},
        {"frames", "1"},
        {"pad-up", "DpadUp"},
        {"pad-plug", "out"},
        {"frames", "1"},
        {"expect-scene", "Placeholder"},
        {"expect-string", "Greeting", "bye"},
    };
    EXPECT_EQ(linesOf(out.file("session.script")), expected);
}

// Played with a gamepad in the shop (seed 7: the first buyer wants Milk): the left stick walks
// and the right stick turns, South sells; played back headless, the stored values come out the
// same (the recording's own checks) and the player stands where they stood.
TEST(SessionRecorder, AGamepadSessionPlaysBackToTheSameEnd) {
    TempFolder data, out;
    const std::string recording = out.file("pad.script");
    // Declared outside the block, as it has to outlive the recorded world to be compared with the
    // replay.
    engine::Vec3 recordedEnd;
    {
        // The recording has a block of its own, so that this world is destroyed before the one for
        // the replay is made.
        auto world = makeAppWorld(data.path());
        auto& recorder = world->addModule(std::make_unique<SessionRecorder>(recording, 1 / 60.f));
        // Stored before begin(), so the recording carries them as its starting state. The replay
        // starts with an empty data folder and has no other source for them.
        for (const char* key : {"startanimation", "FirstTimeUseStartinAnim", "GuideLine"})
            engine::prefs::setInt(key, 1);
        engine::prefs::setInt("quantity03", 3);
        recorder.begin(7, "GamePlay");
        ASSERT_TRUE(world->loadSceneNow("GamePlay"));
        using engine::input::PadButton, engine::input::PadStick;
        namespace inject = engine::input::inject;
        inject::padConnected(0, true);
        // 720 frames, twelve seconds of play, pass before the first button is pressed.
        for (int i = 0; i < 12 * 60; ++i)
            world->frame(1 / 60.f);
        inject::padButton(0, PadButton::South, true);  // the offer for the Milk
        world->frame(1 / 60.f);
        // Let go for a frame, so that the second South below counts as a new press and not as the
        // first one still held.
        inject::padButton(0, PadButton::South, false);
        world->frame(1 / 60.f);
        inject::padButton(0, PadButton::DpadDown, true);  // to its SELL
        world->frame(1 / 60.f);
        inject::padButton(0, PadButton::DpadDown, false);
        inject::padButton(0, PadButton::South, true);
        for (int i = 0; i < 3; ++i)
            world->frame(1 / 60.f);
        inject::padButton(0, PadButton::South, false);
        for (int i = 0; i < 40; ++i) {  // a walk that turns as it goes
            // The sideways part runs from -0.3 at i = 0 through 0 at i = 3 to 0.3 at i = 6 and
            // then starts again, so the stick has a new value in every frame to be recorded.
            inject::padStick(0, PadStick::Left, {0.1f * float(i % 7) - 0.3f, 0.9f});
            // Turns one way for the first 20 frames and the other way for the last 20.
            inject::padStick(0, PadStick::Right, {i < 20 ? 0.6f : -0.4f, 0});
            world->frame(1 / 60.f);
        }
        // Both sticks are centred and ten frames pass before the position is read, so the walk is
        // over by then.
        inject::padStick(0, PadStick::Left, {0, 0});
        inject::padStick(0, PadStick::Right, {0, 0});
        for (int i = 0; i < 10; ++i)
            world->frame(1 / 60.f);
        // Pins the outcome of the sale while recording, so the replay is not compared with a
        // session in which the buttons did nothing.
        EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 2010);
        // Copied as a value before the shutdown, since the player goes with its world.
        recordedEnd = engine::findByPath("PlayerSam")->transform().position();
        world->shutdown();
    }
    std::ifstream in(recording);
    std::stringstream text;
    text << in.rdbuf();
    // Without stick lines in the script there would be no recorded walk, and the comparison of
    // positions below would prove little.
    ASSERT_NE(text.str().find("pad-axis left"), std::string::npos) << text.str();
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(parseScript(text.str(), lines, error)) << error;

    // A fresh folder: nothing stored by the recorded session can reach the replay except through
    // the script.
    TempFolder replayData;
    auto world = makeAppWorld(replayData.path());
    std::ostringstream log;
    // Steps by the same frame time as the recorder was given, which the number of frames in the
    // script relies on.
    PlaytestRunner runner(*world, 1 / 60.f, log);
    runner.run(lines);
    EXPECT_EQ(runner.failed(), 0) << log.str();
    // No failures would also be the result of a script without checks, so at least one has to have
    // passed.
    EXPECT_GT(runner.passed(), 0);
    const engine::Vec3 replayedEnd = engine::findByPath("PlayerSam")->transform().position();
    // The distance is measured on all three axes, although the message prints only x and z.
    EXPECT_LT(glm::distance(replayedEnd, recordedEnd), 1e-4f)
        << "recorded " << recordedEnd.x << " " << recordedEnd.z << ", replayed " << replayedEnd.x
        << " " << replayedEnd.z;
    world->shutdown();
}

}  // namespace
