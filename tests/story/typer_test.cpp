// The typer: one UTF-16 unit every gap from the start of a pass, the end reported one gap after
// the last, the typing sound for the length of the pass.
#include <gtest/gtest.h>

#include <vector>

#include "engine_interface/audio.h"
#include "engine_interface/time.h"
#include "story/chating_system.h"
#include "story/typer.h"
#include "tests/story/story_scene.h"

namespace story_test {
namespace {

using AdsPackage::Typer;

// The tests start a pass with showChatObjective, step the scene in frames and read back the line's
// text, the isTalkComplete flag and the state of the sound. The flag lives on the shared
// ChatingSystem instance, not on the typer, so a test that types twice clears it in between.
class TyperTest : public StoryScene {
protected:
    TyperTest() {
        load("chat");
        at("Canvas/FirstBox").setActive(true);
        typer = &get<Typer>("Canvas/FirstBox/Line");
        sound = &get<engine::AudioSource>("Canvas/FirstBox/Line");
    }
    const std::string& shownText() const { return text("Canvas/FirstBox/Line"); }
    bool reported() const { return ChatingSystem::Instance->isTalkComplete; }

    Typer* typer = nullptr;
    engine::AudioSource* sound = nullptr;
};

TEST_F(TyperTest, FiveCharactersOneEveryGapAndTheEndOneGapAfterTheLast) {
    // Frames of 0.01 s see every character at its moment.
    struct Seen {
        double at;
        std::string text;
    };
    std::vector<Seen> changes;
    const double start = engine::time::time();
    typer->showChatObjective("Shop!");
    // Read before any frame runs, so the first character has to appear within the call itself.
    changes.push_back({0, shownText()});
    double reportedAt = -1;
    // Runs well past the end due at 0.2 s, so a surplus change would show in the count.
    while (engine::time::time() < start + 0.5) {
        frame(0.01f);
        if (shownText() != changes.back().text)
            changes.push_back({engine::time::time() - start, shownText()});
        if (reported() && reportedAt < 0) reportedAt = engine::time::time() - start;
    }
    const char* expected[] = {"S", "Sh", "Sho", "Shop", "Shop!"};
    // Stops the test on a wrong count, since the loop below indexes changes up to 4.
    ASSERT_EQ(changes.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(changes[i].text, expected[i]);
        // Character i is due at 0.04 * i, so "Shop!" at 0.16 s; the tolerance is one 0.01 s frame
        // and a little rounding.
        EXPECT_NEAR(changes[i].at, 0.04 * double(i), 0.0101) << expected[i];
    }
    EXPECT_NEAR(reportedAt, 0.2, 0.0101);
    EXPECT_FALSE(sound->isPlaying()) << "the sound stops with the pass";
}

TEST_F(TyperTest, TypingKeepsItsPaceWhenFramesDoNotDivideTheGap) {
    typer->characterTimeGap = 0.04f;
    const std::string line(25, 'x');
    typer->showChatObjective(line);
    const double took = until([&] { return reported(); });
    // At 1/60 s a frame the gap is 2.4 frames. Rounding each gap up to 3 frames would take 1.25 s
    // instead of 1 s, far beyond the one frame allowed.
    EXPECT_NEAR(took, 25 * 0.04, kTestFrameSeconds) << "25 gaps, not 25 rounded-up frames";
}

TEST_F(TyperTest, AnEmptyPassReportsAtOnceAndLeavesTheText) {
    typer->showChatObjective("Hi");
    until([&] { return reported(); });
    // Clears what the first pass reported; otherwise the check after the empty pass would succeed
    // on the old value.
    ChatingSystem::Instance->isTalkComplete = false;
    typer->showChatObjective("");
    EXPECT_TRUE(reported()) << "in the same call";
    EXPECT_EQ(shownText(), "Hi");
    EXPECT_FALSE(sound->isPlaying()) << "started and stopped in the same step";
}

TEST_F(TyperTest, StopTypingLeavesTheLineHalfTypedAndNeverReportsIt) {
    typer->showChatObjective("A long line");
    play(0.1);
    typer->stopTyping();
    const std::string half = shownText();
    EXPECT_GT(half.size(), 0u);
    EXPECT_LT(half.size(), 11u);
    EXPECT_FALSE(sound->isPlaying()) << "a looping typing sound stops too";
    // Longer than the rest of the line needs at 0.04 s a unit, so a pass still running would
    // finish and be noticed.
    play(1);
    EXPECT_EQ(shownText(), half);
    EXPECT_FALSE(reported());
}

TEST_F(TyperTest, ASurrogatePairShowsWhenItsSecondHalfIsTyped) {
    typer->characterTimeGap = 0.1f;
    // The literal is split before the b because a hex escape takes every hex digit that follows,
    // and b is one.
    typer->showChatObjective(
        "a\xF0\x9F\x99\x82"
        "b");  // a, U+1F642 (two units), b
    std::vector<std::string> seen{shownText()};
    for (int i = 0; i < 45; ++i) {  // 4 units: 0.4 s
        frame(0.01f);
        if (shownText() != seen.back()) seen.push_back(shownText());
    }
    // Four units give only three texts: at 0.1 s the first half of the pair is typed and "a"
    // stays, then the whole character shows at 0.2 s and b at 0.3 s.
    const std::vector<std::string> expected{"a", "a\xF0\x9F\x99\x82",
                                            "a\xF0\x9F\x99\x82"
                                            "b"};
    EXPECT_EQ(seen, expected) << "never half a character";
    EXPECT_TRUE(reported());
}

TEST_F(TyperTest, ATyperWithoutATextReportsAtOnce) {
    auto& bare = engine::createObject("Bare").addComponent<Typer>();
    bare.showChatObjective("lost");
    EXPECT_TRUE(reported());
    EXPECT_TRUE(log.has({"has no Text"})) << log.all();
}

}  // namespace
}  // namespace story_test
