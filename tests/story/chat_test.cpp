// Conversations: lines in order in their speakers' boxes, the read pause, the completion event
// and the boxes hidden after it; objective texts typed, shown and hidden.
#include <gtest/gtest.h>

#include <vector>

#include "engine_interface/audio.h"
#include "story/chat_handler.h"
#include "story/chating_system.h"
#include "tests/story/story_scene.h"

namespace story_test {
namespace {

// Plays the conversations and objective texts of the "chat" scene and checks their order and
// timing on the game's frames. A test adds its completion listeners, calls showChat, then runs
// frames until a text, box or counter changes and compares the time this took with the expected
// one, give or take a frame or two. Listeners have to be added before showChat, because a
// conversation that cannot play completes inside that call. Both fixtures load the same scene; one
// drives the talk between two speakers, the other a single text that hides itself.
constexpr double kFrame = kTestFrameSeconds;

class Chat : public StoryScene {
protected:
    Chat() {
        load("chat");
        chat = &get<ChatingSystem>("Chat");
    }
    // A function, so that a wait reads the flag afresh on every check.
    bool talkComplete() const { return chat->isTalkComplete; }
    ChatingSystem* chat = nullptr;
};

TEST_F(Chat, ThreeLinesGoToTheirSpeakersBoxesOneSecondApart) {
    int completions = 0;
    // Noted inside the listener, since the boxes are already hidden by the time the waiting test
    // looks.
    bool boxesShownAtCompletion = false;
    chat->chatingManager[0].onChatCompletion.addListener([&] {
        ++completions;
        boxesShownAtCompletion = shown("Canvas/FirstBox") && shown("Canvas/SecondBox");
    });
    chat->showChat(0);
    EXPECT_FALSE(shown("Canvas/Hud")) << "the game UI is hidden while they talk";
    EXPECT_TRUE(shown("Canvas/FirstBox"));
    EXPECT_FALSE(shown("Canvas/SecondBox"));
    EXPECT_EQ(text("Canvas/FirstBox/Line"), "H") << "the first character at once";
    EXPECT_EQ(get<engine::Image>("Canvas/FirstBox").sprite.path, "pictures/ui/panel.png");
    EXPECT_EQ(get<engine::Image>("Canvas/SecondBox").sprite.path, "pictures/ui/bubble.png")
        << "the first look of a speaker listed twice";
    EXPECT_TRUE(get<engine::AudioSource>("Canvas/FirstBox/Line").isPlaying());

    // Typing takes 0.04 s a character, and the line counts as complete one such step after its
    // last character: 2 x 0.04 = 0.08 s.
    EXPECT_NEAR(until([&] { return talkComplete(); }), 0.08, 2 * kFrame) << "2 characters";
    EXPECT_EQ(text("Canvas/FirstBox/Line"), "Hi");
    EXPECT_FALSE(get<engine::AudioSource>("Canvas/FirstBox/Line").isPlaying());
    EXPECT_NEAR(until([] { return shown("Canvas/SecondBox"); }), 1, 2 * kFrame) << "read pause";
    EXPECT_FALSE(talkComplete()) << "cleared before the next line";
    EXPECT_EQ(text("Canvas/SecondBox/Line"), "H");
    until([&] { return talkComplete(); });
    EXPECT_EQ(text("Canvas/SecondBox/Line"), "Hello");
    EXPECT_EQ(text("Canvas/FirstBox/Line"), "Hi") << "the first box keeps its line";

    // The first box has held "Hi" since the first line, so a change in it marks the start of the
    // third.
    until([] { return text("Canvas/FirstBox/Line") != "Hi"; });
    EXPECT_EQ(text("Canvas/FirstBox/Line"), "B") << "replaced from its first character";
    EXPECT_TRUE(shown("Canvas/SecondBox")) << "the other box stays with its last line";
    EXPECT_EQ(text("Canvas/SecondBox/Line"), "Hello");
    until([&] { return talkComplete(); });
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(until([&] { return completions > 0; }), 1, 2 * kFrame);
    EXPECT_TRUE(boxesShownAtCompletion) << "raised before the boxes are hidden";
    EXPECT_FALSE(shown("Canvas/FirstBox"));
    EXPECT_FALSE(shown("Canvas/SecondBox"));
    EXPECT_TRUE(shown("Canvas/Hud")) << "brought back by the scene's completion call";
    // Three more seconds would bring out a completion raised a second time.
    play(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(chat->isTalking());
}

TEST_F(Chat, AnEmptyLineCompletesAtOnceAndLeavesTheLastText) {
    int completions = 0;
    chat->chatingManager[1].onChatCompletion.addListener([&] { ++completions; });
    chat->showChat(1);
    // The flag first turns true when "Hi" is typed, so the time measured next starts at that
    // line's read pause: 1 + 0 + 1 = 2 s.
    until([&] { return talkComplete(); });
    // The read pause after "Hi", none for typing the empty line, then its own read pause.
    EXPECT_NEAR(until([&] { return completions > 0; }), 2, 2 * kFrame);
    EXPECT_EQ(text("Canvas/FirstBox/Line"), "Hi");
}

TEST_F(Chat, ConversationsThatCannotPlayEndAtOnceWithALogLine) {
    struct Case {
        const char* name;
        int index;
        bool withoutSecondBox;
        const char* logged;
    };
    // The case without a second box has to stay last, because the box is not put back.
    for (const Case& c : {Case{"no lines", 2, false, "has no lines"},
                          Case{"no second box", 0, true, "no second box"}}) {
        SCOPED_TRACE(c.name);
        if (c.withoutSecondBox) chat->secondPersonBox = nullptr;
        int completions = 0;
        chat->chatingManager[size_t(c.index)].onChatCompletion.addListener([&] { ++completions; });
        chat->showChat(c.index);
        EXPECT_EQ(completions, 1) << "in the same call";
        EXPECT_FALSE(shown("Canvas/FirstBox"));
        EXPECT_FALSE(chat->isTalking());
        EXPECT_TRUE(log.has({c.logged})) << log.all();
        // The listener refers to this round's counter, which ends with the round, so it is removed
        // before then.
        chat->chatingManager[size_t(c.index)].onChatCompletion.removeAllListeners();
    }
}

TEST_F(Chat, ALineByNeitherSpeakerIsLeftOutAndTheRestPlays) {
    int completions = 0;
    chat->chatingManager[3].onChatCompletion.addListener([&] { ++completions; });
    chat->showChat(3);
    EXPECT_TRUE(log.has({"line 0", "Player", "left out"})) << log.all();
    // The line by the unknown speaker takes no time: the next one is being typed as soon as the
    // call returns.
    EXPECT_EQ(text("Canvas/FirstBox/Line"), "M");
    until([&] { return completions > 0; });
    EXPECT_EQ(text("Canvas/FirstBox/Line"), "Me");
}

// The completion of one conversation starts the next; the hiding of the boxes that follows
// the event must not cut the next one off.
TEST_F(Chat, ACompletionEventMayStartTheNextConversation) {
    // Nothing in this test starts conversation 1; the scene's own completion call on conversation
    // 4 does.
    int firstDone = 0, nextDone = 0;
    chat->chatingManager[4].onChatCompletion.addListener([&] { ++firstDone; });
    chat->chatingManager[1].onChatCompletion.addListener([&] { ++nextDone; });
    chat->showChat(4);
    until([&] { return firstDone > 0; });
    EXPECT_TRUE(chat->isTalking()) << "the next one plays";
    until([] { return text("Canvas/FirstBox/Line") == "H"; });
    // Had the hiding of the boxes stopped the new conversation, its completion would not arrive.
    until([&] { return nextDone > 0; });
    EXPECT_EQ(text("Canvas/FirstBox/Line"), "Hi");
}

TEST_F(Chat, AConversationAskedForWhileOnePlaysFollowsIt) {
    int firstDone = 0, secondDone = 0;
    chat->chatingManager[0].onChatCompletion.addListener([&] { ++firstDone; });
    chat->chatingManager[1].onChatCompletion.addListener([&] { ++secondDone; });
    chat->showChat(0);
    // "Hi" is typed after 0.08 s, so the second request arrives during the first read pause.
    play(0.5);
    chat->showChat(1);
    EXPECT_EQ(text("Canvas/FirstBox/Line"), "Hi") << "the first goes on";
    until([&] { return firstDone > 0; });
    // The second conversation waits for the whole of the first, not just for its current line.
    EXPECT_EQ(secondDone, 0);
    until([&] { return secondDone > 0; });
    EXPECT_EQ(firstDone, 1);
}

TEST_F(Chat, AnUnknownConversationIsRefusedWithALogLine) {
    chat->showChat(9);
    EXPECT_TRUE(log.has({"no conversation 9"})) << log.all();
    EXPECT_FALSE(chat->isTalking());
    // The refusal comes before the game UI is hidden; otherwise no completion would bring it back.
    EXPECT_TRUE(shown("Canvas/Hud"));
}

class Objective : public StoryScene {
protected:
    Objective() {
        load("chat");
        handler = &get<ChatHandler>("Objective");
    }
    ChatHandler* handler = nullptr;
};

TEST_F(Objective, ShownWhileTypedAndForItsTimeAfter) {
    handler->showChat(0);
    EXPECT_TRUE(shown("Canvas/Objective"));
    // The first character shows at once, so the twelfth comes after 11 steps of 0.04 s, which is
    // 0.44 s.
    const double typed = until([] { return text("Canvas/Objective") == "Find the key"; });
    EXPECT_NEAR(typed, 11 * 0.04, kFrame) << "the last of 12 characters";
    // The pass ends one step after the last character, and the text's own 2 s of display follow.
    EXPECT_NEAR(until([] { return !shown("Canvas/Objective"); }), 0.04 + 2, 2 * kFrame);
}

TEST_F(Objective, ANewTextCancelsTheHideOfTheLastAndKeepsItsOwnTime) {
    handler->showChat(0);
    until([] { return text("Canvas/Objective") == "Find the key"; });
    // About half a second is left before the first text would be hidden.
    play(1.5);  // waiting to be hidden
    handler->showChat(1);
    EXPECT_EQ(text("Canvas/Objective"), "O");
    play(1);  // the first text's hide would have come now
    EXPECT_TRUE(shown("Canvas/Objective"));
    EXPECT_EQ(text("Canvas/Objective"), "Open it");
    // Typed in 7 x 0.04 s from the new show, then shown for its own 1 s.
    EXPECT_NEAR(until([] { return !shown("Canvas/Objective"); }), 7 * 0.04 + 1 - 1, 2 * kFrame);
}

TEST_F(Objective, ANewTextWhileTheLastIsTypedReplacesIt) {
    handler->showChat(0);
    // Long enough for a few characters, well short of the 0.44 s that the whole text needs.
    play(0.1);
    handler->showChat(1);
    until([] { return text("Canvas/Objective") == "Open it"; });
    // Time for several more characters, which a first pass still running would have written over
    // the new text.
    play(0.2);
    EXPECT_EQ(text("Canvas/Objective"), "Open it") << "the first pass does not go on";
}

TEST_F(Objective, TurnedOffWhileTypedItHidesAtOnceAndNoHideFollows) {
    handler->showChat(0);
    play(0.1);
    handler->turnOffChat();
    EXPECT_FALSE(shown("Canvas/Objective"));
    const std::string half = text("Canvas/Objective");
    EXPECT_LT(half.size(), 12u);
    at("Canvas/Objective").setActive(true);  // shown by other means: nothing hides it later
    // Longer than the rest of the typing and the 2 s of display together, so a hide still pending
    // would have struck by now.
    play(4);
    EXPECT_TRUE(shown("Canvas/Objective"));
    // The text is still cut off where it was, so the typing stopped too.
    EXPECT_EQ(text("Canvas/Objective"), half);
}

}  // namespace
}  // namespace story_test
