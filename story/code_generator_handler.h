#pragma once
// Makes the safe's four-digit code, keeps it in the stored settings under "Code" + the code
// type's name, and shows it on the code note. A new code is made whenever it starts and whenever
// the keypad opens or closes, so a code never carries over.
#include <string>
#include <string_view>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

enum class Code_Type { Safe_Lock = 0 };

template <>
inline const engine::EnumInfo& engine::enumOf<Code_Type>() {
    static const auto& e = engine::makeEnum("Code_Type", {{"Safe_Lock", 0}});
    return e;
}

class CodeGeneratorHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "CodeGeneratorHandler";
    static constexpr int kFirstCode = 1000;  ///< Codes are 1000..9999: four digits, no sign.
    static constexpr int kLastCode = 9999;

    static inline engine::Ref<CodeGeneratorHandler> Instance;
    std::string code;                       ///< As last read from the stored settings.
    engine::Ref<engine::Object> codeImage;  ///< The note the code is shown on.
    engine::Ref<engine::Text> codeText;     ///< Its text: "Code : " and the digits.

    void generateCode();  ///< Draws a new code and stores it.
    /// The stored code. One that is not a code (a wrong length, not digits) is replaced by a
    /// fresh one, so the note never shows a code the keypad cannot take.
    std::string getCode();
    void showPin(bool boolean);  ///< Writes the current code on the note, then shows or hides it.

    /// Four decimal digits, the first of them 1 to 9.
    static bool isCode(std::string_view text);
    static std::string storedKey();  ///< "CodeSafe_Lock"

    void awake();
    void start();
    static void reflect(engine::Reflect<CodeGeneratorHandler>& r);
};
