#pragma once
// The safe's keypad: digit keys add to the entry, delete and clear take from it, the show-code
// key shows the note, and submit (available from codeLength characters on) opens the safe when
// the entry is the stored code. Every key clicks.
#include <string>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

class UserInputHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "UserInputHandler";

    static inline engine::Ref<UserInputHandler> Instance;
    engine::Ref<engine::Object> inputScreen;     ///< The keypad screen.
    engine::Ref<engine::Button> submitBtn;       ///< The submit key.
    engine::Ref<engine::InputField> inputField;  ///< Its text is the entry.
    engine::Ref<engine::Object> showPinBtn;      ///< The key that shows the code.
    int codeLength = 4;             ///< Characters the entry needs before it can be submitted.
    engine::Event afterCorrectAns;  ///< Raised after a correct code, the keypad closed.

    /// Opens or closes the keypad; either way a new code is made and the entry cleared.
    void setInputScreen(bool boolean);
    void inputData(const std::string& input);  ///< A key with this text (one digit) was pressed.
    void removeLastChar();                     ///< The delete key.
    void resetData(bool isPlayerAction);       ///< Clears the entry; a player's clear clicks.
    void showPin();                            ///< The show-code key.
    void submitAns();                          ///< The submit key.
    /// Submit is available exactly when the entry has at least codeLength characters.
    void checkLengthOfCode();

    void awake();
    static void reflect(engine::Reflect<UserInputHandler>& r);

private:
    std::string& entry();
    static void playKeySound();

    std::string noEntry;  ///< The entry while the scene names no field.
};
