// The safe's keypad: the code drawn and stored, the note, typing, submit's availability, right
// and wrong codes, and a stored code that is no code.
#include <gtest/gtest.h>

#include <set>

#include "engine_interface/audio.h"
#include "engine_interface/prefs.h"
#include "story/code_generator_handler.h"
#include "story/user_input_handler.h"
#include "tests/story/story_scene.h"

namespace story_test {
namespace {

// The tests press keys through UserInputHandler and read the outcome from outside it: the code
// from prefs, the entry, button and note from scene objects, the click from the shared source.
// Both handlers sit on one object of the fixture scene, and the code in prefs is what ties them
// together. Opening the keypad draws a new code, so a test reads stored() after
// setInputScreen(true), not before it.
class Keypad : public StoryScene {
protected:
    Keypad() {
        load("keypad");
        keypad = &get<UserInputHandler>("Keypad");
        codes = &get<CodeGeneratorHandler>("Keypad");
    }
    static std::string stored() { return engine::prefs::getString("CodeSafe_Lock"); }
    static std::string entry() { return get<engine::InputField>("Keypad/Screen/Entry").text; }
    static bool submitAvailable() {
        return get<engine::Button>("Keypad/Screen/Submit").interactable;
    }
    static bool clicking() { return get<engine::AudioSource>("Sounds").isPlaying(); }
    /// Lets the key sound end, so the next key's sound can be told apart.
    void quiet() {
        // Every key uses the same clip on the same source, so only silence beforehand proves that
        // a later true from clicking() belongs to the next key. A sound lasting over 2 s of game
        // time fails the test here.
        until([] { return !clicking(); }, 2);
    }
    void type(const std::string& digits) {
        for (char d : digits)
            keypad->inputData(std::string(1, d));
    }

    UserInputHandler* keypad = nullptr;
    CodeGeneratorHandler* codes = nullptr;
};

TEST_F(Keypad, ACodeIsMadeAtStartAndStoredUnderItsKey) {
    EXPECT_EQ(CodeGeneratorHandler::storedKey(), "CodeSafe_Lock");
    EXPECT_TRUE(CodeGeneratorHandler::isCode(stored())) << stored();
    EXPECT_EQ(codes->code, stored());
    EXPECT_FALSE(shown("Keypad/Screen"));
}

TEST_F(Keypad, EveryDrawIsFourDigitsFrom1000To9999) {
    std::set<std::string> seen;
    for (int i = 0; i < 3000; ++i) {
        codes->generateCode();
        ASSERT_TRUE(CodeGeneratorHandler::isCode(stored())) << stored();
        seen.insert(stored());
    }
    // There are 9000 possible codes, so 3000 even draws give about 2550 different ones, as some
    // repeat by chance. The bound of 2000 leaves room for that, yet fails a generator that keeps
    // to a small set.
    EXPECT_GT(seen.size(), 2000u) << "drawn, not repeated";
}

TEST_F(Keypad, SubmitIsAvailableFromFourCharactersOn) {
    keypad->setInputScreen(true);
    EXPECT_TRUE(shown("Keypad/Screen"));
    type("123");
    EXPECT_FALSE(submitAvailable());
    type("4");
    EXPECT_TRUE(submitAvailable());
    keypad->removeLastChar();
    EXPECT_EQ(entry(), "123");
    EXPECT_FALSE(submitAvailable());
    type("45");
    EXPECT_EQ(entry(), "12345");
    EXPECT_TRUE(submitAvailable()) << "five characters keep it available";
}

TEST_F(Keypad, TheRightCodeOpensTheSafeOnceAfterTheKeypadCloses) {
    int raised = 0;
    bool closedWhenRaised = false;
    keypad->afterCorrectAns.addListener([&] {
        ++raised;
        // Sampled inside the event, since after press() returns the screen is closed either way
        // and the order could no longer be told.
        closedWhenRaised = !shown("Keypad/Screen");
    });
    keypad->setInputScreen(true);
    // Read only now because the opening above has replaced the code made at start.
    const std::string code = stored();
    type(code);
    get<engine::Button>("Keypad/Screen/Submit").press();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(closedWhenRaised);
    EXPECT_FALSE(shown("Safe Door")) << "the scene's call";
    EXPECT_FALSE(shown("Keypad/Screen/ShowCode"));
    EXPECT_EQ(entry(), "");
    EXPECT_FALSE(submitAvailable());
    // The new code is checked for form and agreement, not for being different: a fair draw may hit
    // the old one again.
    EXPECT_TRUE(CodeGeneratorHandler::isCode(stored()));
    EXPECT_EQ(codes->code, stored()) << "a new code drawn on closing";
}

TEST_F(Keypad, AWrongCodeOnlyClearsTheEntryAndTheCodeStays) {
    keypad->setInputScreen(true);
    const std::string code = stored();
    // Guarantees a wrong attempt whatever was drawn: a code of 1234 is tried with 4321, any other
    // code with 1234.
    const std::string wrong = code == "1234" ? "4321" : "1234";
    int raised = 0;
    keypad->afterCorrectAns.addListener([&] { ++raised; });
    // The second attempt is the right code with a digit too many, such as 48215 for 4821. It fails
    // only if the whole entry is compared, not just its first four characters.
    for (const std::string& attempt : {wrong, code + "5"}) {
        SCOPED_TRACE(attempt);
        type(attempt);
        keypad->submitAns();
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(entry(), "");
        EXPECT_FALSE(submitAvailable());
        EXPECT_TRUE(shown("Keypad/Screen"));
        EXPECT_EQ(stored(), code);
    }
    keypad->showPin();
    EXPECT_EQ(text("Keypad/Screen/Note/Text"), "Code : " + code) << "the same code as before";
    EXPECT_TRUE(shown("Keypad/Screen/Note"));
}

TEST_F(Keypad, EachOpeningDrawsANewCodeAndTheNoteShowsTheCurrentOne) {
    codes->showPin(true);
    const std::string shownBefore = text("Keypad/Screen/Note/Text");
    // The set starts with the code from before the first opening, so four openings can bring it to
    // five. Asking for at least four tolerates one chance repeat.
    std::set<std::string> drawn{stored()};
    for (int i = 0; i < 4; ++i) {
        keypad->setInputScreen(true);
        drawn.insert(stored());
        keypad->showPin();
        EXPECT_EQ(text("Keypad/Screen/Note/Text"), "Code : " + stored());
    }
    EXPECT_GE(drawn.size(), 4u) << "a fresh draw at every opening";
    EXPECT_NE(text("Keypad/Screen/Note/Text"), shownBefore);
    codes->showPin(false);
    EXPECT_FALSE(shown("Keypad/Screen/Note"));
}

TEST_F(Keypad, ClearingEmptiesTheEntryAndOnlyThePlayersClearClicks) {
    keypad->setInputScreen(true);
    EXPECT_FALSE(clicking()) << "opening clears without a sound";
    type("98");
    // Typing has just clicked, so without this wait the silence expected after resetData(false)
    // would fail on the sound of the digit 8.
    quiet();
    keypad->resetData(false);
    EXPECT_EQ(entry(), "");
    EXPECT_FALSE(clicking());
    keypad->resetData(true);
    EXPECT_TRUE(clicking());
}

TEST_F(Keypad, EveryKeyClicksDeleteOnAnEmptyEntryToo) {
    keypad->setInputScreen(true);
    struct Key {
        const char* name;
        void (*press)(UserInputHandler&);
    };
    // The order matters: the 7 is typed and deleted again, which leaves the entry empty for the
    // second delete and for submit. That is also why the entry is empty after the loop.
    const Key keys[] = {
        {"digit", [](UserInputHandler& k) { k.inputData("7"); }},
        {"delete", [](UserInputHandler& k) { k.removeLastChar(); }},
        {"delete on empty", [](UserInputHandler& k) { k.removeLastChar(); }},
        {"show code", [](UserInputHandler& k) { k.showPin(); }},
        {"submit", [](UserInputHandler& k) { k.submitAns(); }},
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        quiet();
        key.press(*keypad);
        EXPECT_TRUE(clicking());
        EXPECT_EQ(get<engine::AudioSource>("Sounds").clip.path, "sounds/multi_media_button.wav");
    }
    EXPECT_EQ(entry(), "");
}

TEST_F(Keypad, AStoredValueThatIsNoCodeIsReplacedByAFreshOne) {
    // 0123 has four digits but lies below 1000, while -123 and " 123" have four characters and
    // would pass a check that only measured length or parsed a number leniently.
    for (const char* bad : {"123", "12345", "12a4", "0123", "-123", " 123", ""}) {
        SCOPED_TRACE(bad);
        engine::prefs::setString("CodeSafe_Lock", bad);
        const std::string code = codes->getCode();
        EXPECT_TRUE(CodeGeneratorHandler::isCode(code)) << code;
        EXPECT_EQ(stored(), code) << "stored too";
        // The note and the keypad agree on it: the player can open the safe.
        keypad->setInputScreen(true);
        // Opening the keypad has just drawn a good code, so the bad one is written again for
        // showPin() to meet it.
        engine::prefs::setString("CodeSafe_Lock", bad);
        keypad->showPin();
        const std::string note = text("Keypad/Screen/Note/Text");
        ASSERT_EQ(note.rfind("Code : ", 0), 0u);
        int raised = 0;
        keypad->afterCorrectAns.addListener([&] { ++raised; });
        // "Code : " is seven characters long, so "Code : 4821" leaves 4821 to type.
        type(note.substr(7));
        keypad->submitAns();
        EXPECT_EQ(raised, 1);
        // The listener holds a reference to this round's counter and must go before the counter
        // does; the next round's event would otherwise write to a dead variable.
        keypad->afterCorrectAns.removeAllListeners();
    }
    EXPECT_TRUE(log.has({"CodeSafe_Lock", "not four digits"})) << log.all();
}

}  // namespace
}  // namespace story_test
