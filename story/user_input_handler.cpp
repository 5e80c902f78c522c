/*
 * Runs a keypad whose entry is the text of a UI field. Key handlers change that text through
 * entry() and then call checkLengthOfCode(), which sets whether submit can be pressed. The code
 * itself belongs to CodeGeneratorHandler: opening or closing the keypad asks it for a new one, and
 * submitAns() compares the entry with it.
 */
#include "story/user_input_handler.h"

#include "engine_interface/log.h"
#include "game_common/scene_objects.h"
#include "story/code_generator_handler.h"
#include "story/sounds_handler.h"

namespace {

// Characters, not bytes: a UTF-8 continuation byte does not start one.
size_t characters(const std::string& text) {
    // For example, "é" is the bytes C3 A9: C3 counts, A9 is a continuation byte and does not,
    // giving 1.
    size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void dropLastCharacter(std::string& text) {
    // Continuation bytes go first, then the byte that starts the character, so no half character
    // stays behind: "1é" becomes "1". An empty text is left alone.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace

void UserInputHandler::awake() {
    Instance = this;
    if (!inputField)
        engine::log::error("STORY", "the keypad '{}' has no entry field", object().path());
}

std::string& UserInputHandler::entry() {
    // Returns the field's own text, so callers edit what the player sees.
    if (auto* field = inputField.get()) return field->text;
    // Emptied on each call: without a field, typed keys do not add up and the entry counts as zero
    // characters.
    noEntry.clear();
    return noEntry;
}

void UserInputHandler::playKeySound() {
    if (SoundsHandler::Instance) SoundsHandler::Instance->playAudio(Audio_Type::Multi_Media_Btn);
}

// [SECTION] the keypad

void UserInputHandler::setInputScreen(bool boolean) {
    if (CodeGeneratorHandler::Instance) CodeGeneratorHandler::Instance->generateCode();
    // False keeps this clear silent, since no key was pressed for it.
    resetData(false);
    setActive(inputScreen, boolean);
    // Set after the length check inside resetData(), which would leave submit on for a codeLength
    // of 0.
    if (auto* submit = submitBtn.get()) submit->interactable = false;
}

void UserInputHandler::inputData(const std::string& input) {
    entry() += input;
    playKeySound();
    checkLengthOfCode();
}

void UserInputHandler::removeLastChar() {
    dropLastCharacter(entry());
    checkLengthOfCode();
    playKeySound();
}

void UserInputHandler::resetData(bool isPlayerAction) {
    if (isPlayerAction) playKeySound();
    entry().clear();
    checkLengthOfCode();
}

void UserInputHandler::showPin() {
    playKeySound();
    if (CodeGeneratorHandler::Instance) CodeGeneratorHandler::Instance->showPin(true);
}

void UserInputHandler::submitAns() {
    playKeySound();
    if (!CodeGeneratorHandler::Instance) {
        engine::log::error("STORY", "the keypad '{}' has no code to check against",
                           object().path());
        resetData(false);
        return;
    }
    // Read before setInputScreen(false) below replaces the code with a new one.
    const std::string code = CodeGeneratorHandler::Instance->getCode();
    // Four characters whatever codeLength says: that is the length of every code made.
    if (code.size() == 4 && entry() == code) {
        resetData(false);
        setInputScreen(false);
        setActive(showPinBtn, false);
        // Raised last, so listeners find the entry cleared, the keypad closed and the show-code
        // key hidden.
        afterCorrectAns.raise();
        return;
    }
    // A wrong entry is only cleared; the code stays, and the player can try again.
    resetData(false);
}

void UserInputHandler::checkLengthOfCode() {
    // A negative codeLength turns into a huge size_t here, so submit would stay off.
    if (auto* submit = submitBtn.get())
        submit->interactable = characters(entry()) >= size_t(codeLength);
}

void UserInputHandler::reflect(engine::Reflect<UserInputHandler>& r) {
    r.field<&UserInputHandler::inputScreen>("inputScreen")
        .field<&UserInputHandler::submitBtn>("submitBtn")
        .field<&UserInputHandler::inputField>("inputField")
        .field<&UserInputHandler::showPinBtn>("showPinBtn")
        .field<&UserInputHandler::codeLength>("codeLength")
        .field<&UserInputHandler::afterCorrectAns>("afterCorrectAns")
        .op<&UserInputHandler::setInputScreen>("setInputScreen")
        .op<&UserInputHandler::inputData>("inputData")
        .op<&UserInputHandler::removeLastChar>("removeLastChar")
        .op<&UserInputHandler::resetData>("resetData")
        .op<&UserInputHandler::showPin>("showPin")
        .op<&UserInputHandler::submitAns>("submitAns")
        .op<&UserInputHandler::checkLengthOfCode>("checkLengthOfCode");
}
