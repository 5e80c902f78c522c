/*
 * Runs playtest scripts against a headless app world and checks both the runner's counts and the
 * text it prints. The fixture's run parses a script, plays it with a new runner and returns the
 * output, while the world lives on between runs within a test. A failed expectation prints a FAIL
 * line and a command that cannot run prints an error line; both count as failed, and the script
 * goes on. Commands that succeed without checking anything are not counted.
 */
#include "app/playtest_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/engine_modules.h"
#include "engine/platform/data_folder.h"
#include "engine_interface/ad_sdk.h"
#include "engine_interface/analytics_sdk.h"
#include "engine_interface/prefs.h"
#include "engine_interface/time.h"

#include "tests/support/app_world.h"

namespace {

struct RunResult {
    std::string output;
    int passed, failed;
};

// Gives each test a new world with its own data folder, so prefs written by one script do not
// reach another test.
class Playtest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so tests of this fixture running side by
        // side do not share one.
        folder_ = std::filesystem::temp_directory_path() /
                  ("shopkeep-runner-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name.
        std::filesystem::remove_all(folder_);
        world_ = makeAppWorld(folder_.string(), SHOPKEEP_TEST_DATA);
    }
    void TearDown() override {
        // The world goes before its folder, so that it is no longer using the files when they are
        // deleted.
        world_.reset();
        std::filesystem::remove_all(folder_);
    }
    // Plays one script in steps of 1/60 s. The counts start from zero on each call because the
    // runner is new, but scenes, prefs and the frame count carry over from an earlier call. A
    // script that does not parse fails the test without ending it.
    RunResult run(const std::string& script) {
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_TRUE(parseScript(script, lines, error)) << error;
        std::ostringstream out;
        PlaytestRunner runner(*world_, 1.0f / 60.0f, out);
        runner.run(lines);
        return {out.str(), runner.passed(), runner.failed()};
    }
    std::filesystem::path folder_;
    std::unique_ptr<engine::World> world_;
};

TEST(PlaytestScript, SplitsWordsQuotesAndComments) {
    std::vector<ScriptLine> lines;
    std::string error;
    // The comment and the blank line produce no entries but still count as lines, so the first
    // command is number 3. Escaped quotes stay in the word, and a # after the closing quote starts
    // a comment.
    ASSERT_TRUE(parseScript(
        "# header\n\nexpect-text A/B \"I Want \\\"Tea\\\"\"  # note\n  frames 3\n", lines, error));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"expect-text", "A/B", "I Want \"Tea\""}));
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"frames", "3"}));

    // A quote left open is refused with the number of its own line, so the valid first line does
    // not hide where the mistake is.
    EXPECT_FALSE(parseScript("frames 1\nset-string K \"open\n", lines, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

// One expectation is wrong on purpose in the middle of the script, and the seven around it must
// still be checked. An integer that was not written reads as 0.
TEST_F(Playtest, ExpectationsPassAndFailWithWhatWasFound) {
    auto r =
        run("set-int TotalCoins 2000\n"
            "set-string SceneToLoad \"GamePlay\"\n"
            "frames 1\n"
            "expect-int TotalCoins 2000\n"
            "expect-int TotalCoins 1999\n"
            "expect-string SceneToLoad \"GamePlay\"\n"
            "expect-int NeverWritten 0\n"
            "load RunnerFixture\n"
            "expect-scene RunnerFixture\n"
            "expect-text Canvas/Label \"<color=red>$2000</color>\"\n"
            "expect-active Canvas/Hidden false\n"
            "expect-timescale 1\n");
    // Eight expect lines make up the total; the set, frames and load lines add to neither count.
    EXPECT_EQ(r.passed, 7) << r.output;
    EXPECT_EQ(r.failed, 1) << r.output;
    EXPECT_NE(r.output.find("FAIL line 5: expect-int TotalCoins: expected 1999, found 2000"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("7 passed, 1 failed"), std::string::npos) << r.output;
}

// The sound is checked twice in a row with opposite expectations, so exactly one of the two must
// fail, and again after a second, when the short clip has ended.
TEST_F(Playtest, SoundsAndAnimatorStatesAreCheckedByWhatTheyDoNow) {
    auto r =
        run("load RunnerSounds\n"
            "expect-sound Bell none\n"
            "expect-state Door shut\n"
            "call Bell AudioSource Play\n"
            "expect-sound Bell \"sounds/pick_up.wav\"\n"
            "expect-sound Bell none\n"
            "seconds 1\n"
            "expect-sound Bell none\n"
            "expect-state Door open\n"
            "expect-sound Door none\n");
    EXPECT_EQ(r.passed, 4) << r.output;
    // Two are expectations that found something else; the third is an error, because Door cannot
    // be asked for a sound.
    EXPECT_EQ(r.failed, 3) << r.output;
    for (const char* found :
         {"FAIL line 6: expect-sound Bell: expected none, found \"sounds/pick_up.wav\"",
          "FAIL line 9: expect-state Door: expected open, found shut",
          "error line 10: expect-sound"})
        EXPECT_NE(r.output.find(found), std::string::npos) << found << "\n" << r.output;
}

// A click presses a button as a finger would: not one switched off, hidden, missing or covered
// by a picture over it.
TEST_F(Playtest, ClickPressesOnlyButtonsThatCanBePressed) {
    // The label is checked before and after the one click that should work: still active, it shows
    // that the four refused clicks did not set off the button's action.
    auto r =
        run("load RunnerFixture\n"
            "frames 1\n"
            "click Canvas/Locked\n"
            "click Canvas/Hidden\n"
            "click Canvas/Nowhere\n"
            "click Canvas/Under\n"
            "expect-active Canvas/Label true\n"
            "click Canvas/Go\n"
            "expect-active Canvas/Label false\n");
    // The two passes are the label checks. The successful click on Go adds nothing, and its effect
    // is seen through the label.
    EXPECT_EQ(r.passed, 2) << r.output;
    EXPECT_EQ(r.failed, 4) << r.output;
    for (const char* line : {"error line 3: click: 'Canvas/Locked' cannot be pressed",
                             "error line 4: click", "error line 5: click",
                             "error line 6: click: 'Canvas/Under' is not within a finger's reach"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

// A tap goes through the same hit testing as a finger: the picture over the button's left half
// takes a tap there, its right half presses it.
TEST_F(Playtest, TapHitsWhatLiesOnTopAtThatPoint) {
    // The same height is tapped at x 100, where the picture lies, and at x 300, where the button
    // is open. The last tap lacks its second coordinate and must be refused rather than filled in.
    auto r =
        run("load RunnerTap\n"
            "frames 1\n"
            "tap 100 100\n"
            "expect-active Canvas/Label true\n"
            "tap 300 100\n"
            "expect-active Canvas/Label false\n"
            "tap 300\n");
    EXPECT_EQ(r.passed, 2) << r.output;
    EXPECT_EQ(r.failed, 1) << r.output;
    EXPECT_NE(r.output.find("error line 7: tap: takes 2 argument(s), got 1"), std::string::npos)
        << r.output;
}

TEST_F(Playtest, CommandsThatCannotRunNameTheirLine) {
    // Headless, nothing is drawn that a screenshot could write.
    auto r =
        run("frames many\nteleport Somewhere\ncall Canvas Text NoSuchOperation\nload NoSuchScene\n"
            "screenshot shot.png\n");
    // One failure for each line shows that a command that cannot run does not stop those after it.
    EXPECT_EQ(r.failed, 5) << r.output;
    for (const char* line : {"error line 1: frames", "error line 2: teleport", "error line 3: call",
                             "error line 4: load", "error line 5: screenshot"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

// Values the runner cannot honour are errors naming their line, and nothing of them runs:
// a count of frames it could never finish, or a number that is not finite or beyond a world.
TEST_F(Playtest, ValuesBeyondTheBoundsAreErrorsAndStepNothing) {
    // The limit of 5184000 frames is one day at 60 frames a second: 24 * 3600 * 60. It holds for
    // seconds as well as for frames, so 86400.1 seconds is too long although the number itself is
    // harmless.
    const char* lines[] = {
        "seconds inf",
        "seconds 1e30",
        "seconds nan",
        "seconds 86400.1",  // one frame more than a day
        "seconds -1",
        "hold W inf",
        "hold W 1e30",
        "frames 5184001",
        "frames 99999999999999999999",
        "drag 0 0 10 10 inf",
        "drag nan 0 10 10 1",
        "place Canvas nan 0 0",
        "place Canvas 0 inf 0",
        "place Canvas 0 0 100001",
        "place Canvas 0 0 0 -inf",
    };
    std::string script = "load RunnerFixture\n";
    for (const char* line : lines)
        script += std::string(line) + "\n";
    auto r = run(script);
    EXPECT_EQ(r.failed, int(std::size(lines))) << r.output;
    for (size_t i = 0; i < std::size(lines); ++i) {
        const std::string word = std::string(lines[i]).substr(0, std::string(lines[i]).find(' '));
        EXPECT_NE(r.output.find("error line " + std::to_string(i + 2) + ": " + word + ": "),
                  std::string::npos)
            << lines[i] << "\n"
            << r.output;
    }
    EXPECT_NE(r.output.find("error line 2: seconds: expected seconds, got 'inf'"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("error line 5: seconds: '86400.1' seconds are more than the 5184000 "
                            "frames a command may step"),
              std::string::npos)
        << r.output;
    // Refused commands must not step part of the way: the frame count is still zero, and the
    // canvas has not been moved by the valid coordinates that stood beside a bad one.
    EXPECT_EQ(engine::time::frameCount(), 0);
    EXPECT_EQ(engine::findByPath("Canvas")->transform().position(), engine::Vec3(0, 0, 0));
    EXPECT_NE(PlaytestRunner::commandHelp().find("at most 5184000 frames"), std::string::npos);
}

TEST_F(Playtest, SecondsStepRealTimeInFramesAndCallReachesOperations) {
    auto r =
        run("load RunnerFixture\n"
            "seconds 1\n"
            "call Canvas/Label Object SetActive false\n"
            "expect-active Canvas/Label false\n"
            "dump Canvas/Go\n");
    EXPECT_EQ(r.failed, 0) << r.output;
    // One second at 1/60 s a step is 60 frames; the load, call and dump commands step none of
    // their own.
    EXPECT_EQ(engine::time::frameCount(), 60);
    EXPECT_NE(r.output.find("\"type\": \"Button\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"target\": \"Canvas/Label\""), std::string::npos) << r.output;
}

// One timed frame: the line has every module's share and the whole, which holds them; headless
// nothing is drawn.
TEST_F(Playtest, FrameStatsTimesOneFrameByModule) {
    auto r = run("load RunnerFixture\nframes 2\nframe-stats\n");
    EXPECT_EQ(r.failed, 0) << r.output;
    // Two frames come from the frames command and the third from frame-stats, which steps the
    // frame it measures.
    EXPECT_EQ(engine::time::frameCount(), 3);
    ASSERT_EQ(r.output.rfind("draw-calls 0 triangles 0 meshes-culled 0 ms ", 0), 0u) << r.output;
    // Skips the four characters of " ms " so that reading starts at the first name of the name and
    // milliseconds pairs.
    std::istringstream words(r.output.substr(r.output.find(" ms ") + 4));
    std::map<std::string, double> ms;
    for (std::string name; words >> name && name != "0";)  // "0 passed, 0 failed" ends it
        words >> ms[name];
    for (const char* part : {"InputModule", "PhysicsModule", "UiModule", "Renderer", "PrefsStore",
                             "components", "frame"})
        EXPECT_TRUE(ms.count(part)) << part << " in " << r.output;
    double parts = 0;
    for (const auto& [name, value] : ms) {
        EXPECT_GE(value, 0) << name;
        if (name != "frame") parts += value;
    }
    // The small allowance covers the rounding of the printed figures, whose sum may come out
    // slightly above the whole.
    EXPECT_LE(parts, ms["frame"] + 1e-3) << r.output;
    EXPECT_GT(ms["frame"], 0) << r.output;
}

TEST_F(Playtest, ExpectEventsWantsExactlyTheEventsSinceTheScriptBeganOrTheLastCheck) {
    engine::analytics::logEvent("BeforeTheScript");
    auto r =
        run("load RunnerAnalytics\n"
            "expect-events\n"
            "call Analytics AnalyticsEventsHandler PostEvent 16\n"
            "call Analytics AnalyticsEventsHandler PostEvent 17\n"
            "expect-events ResumeBtn PauseBtn\n"
            "call Analytics AnalyticsEventsHandler PostEvent 20\n"
            "expect-events HomeBtn\n");
    EXPECT_EQ(r.passed, 2) << r.output;
    EXPECT_EQ(r.failed, 1) << r.output;
    EXPECT_NE(r.output.find("FAIL line 5: expect-events ResumeBtn: expected ResumeBtn PauseBtn, "
                            "found PauseBtn ResumeBtn"),
              std::string::npos)
        << r.output;
}

// The game's calls stand in C++ between the scripts; each script checks the ad lines logged
// while it runs.
TEST_F(Playtest, AdCommandsSetTheNetworksPressTheAdsButtonsAndCheckTheLog) {
    // The fallback network fills its requests after half a second and the video network fills
    // none. The settings outlast this script, as the calls below rely on them.
    EXPECT_EQ(run("ad-network fallback 1 0.5\nad-network video 0 0.5\n").failed, 0);
    engine::ads::fallback::cacheInterstitial("Default");
    engine::ads::video::initialize("app", false);
    // Half a second lets both loads finish. Requests logged before this script began are not part
    // of what it checks.
    auto r = run("seconds 0.5\nexpect-ads video:load fallback:load=ok\n");
    EXPECT_EQ(r.passed, 1) << r.output;
    EXPECT_FALSE(engine::ads::video::isReady()) << "it fills nothing";

    // The interstitial is shown before the script starts, but its close button can be pressed only
    // once a frame has drawn it.
    engine::ads::fallback::showInterstitial("Default");
    r =
        run("ad-press close\n"  // not drawn yet
            "frames 1\n"
            "ad-press skip\n"
            "dump Nothing\n"
            "dump\n"
            "ad-press close\n"
            "expect-ads fallback:close fallback:request\n"
            "ad-press close\n"
            "ad-network cable 1 1\n"
            "ad-network video 2 1\n"
            "expect-ads display:show\n"
            "ad-network video 1 1e30\n");
    EXPECT_EQ(r.passed, 1) << r.output;
    EXPECT_EQ(r.failed, 8) << r.output;
    for (
        const char* line :
        {"error line 1: ad-press: the interstitial on screen shows no close button now",
         "error line 3: ad-press: the interstitial on screen shows no skip button now",
         R"(ads {"banners":[],"fullScreen":{"close":[1160.0,24.0,96.0,96.0],"format":"interstitial","network":"fallback","progress":0.0,"unit":"Default"}})",
         "error line 8: ad-press: no full-screen ad is on screen",
         "error line 9: ad-network: expected display, video or fallback, got 'cable'",
         "error line 10: ad-network: video.fillRate 2 is not within 0..1",
         "FAIL line 11: expect-ads display:show: expected display:show, found none",
         "error line 12: ad-network: expected a fill rate and seconds, got '1' '1e30'"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    // Closing the ad requested the next one, which needs half a second to load, and no such time
    // has been stepped since.
    EXPECT_FALSE(engine::ads::fallback::hasInterstitial("Default")) << "on its way again";
}

}  // namespace

// The README's table of commands is the runner's own: a command added, renamed or explained
// anew in one place and not the other fails here.
TEST(PlaytestCommands, TheReadmesTableIsTheRunnersTable) {
    std::ifstream in(SHOPKEEP_SOURCE_DIR "/README.md");
    ASSERT_TRUE(in) << "no README.md";
    std::string line, table;
    bool inTable = false;
    // Collects the rows from the table's heading to the first line that does not start with a bar.
    // The line ends that getline drops are put back, because the comparison below is exact.
    // Renaming the heading leaves the collected table empty.
    while (std::getline(in, line)) {
        if (line.starts_with("| command |")) inTable = true;
        if (inTable && !line.starts_with("|")) break;
        if (inTable) table += line + "\n";
    }
    EXPECT_EQ(table, PlaytestRunner::commandTable());
    EXPECT_NE(PlaytestRunner::commandHelp().find("expect-active PATH true|false"),
              std::string::npos);
}
