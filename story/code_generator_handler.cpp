/*
 * Draws a four-digit code, keeps it in the stored settings and writes it on a note. A drawn number
 * is stored as text first, and the `code` field is then filled by reading that text back. Every
 * later request reads the settings again and draws anew when the text does not have the form of a
 * code, so merely showing the note can store a new one.
 */
#include "story/code_generator_handler.h"

#include <string>

#include "engine_interface/log.h"
#include "engine_interface/prefs.h"
#include "engine_interface/random.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"

void CodeGeneratorHandler::awake() {
    // With several handlers, the last one to wake is the one held here.
    Instance = this;
}

void CodeGeneratorHandler::start() {
    generateCode();
}

std::string CodeGeneratorHandler::storedKey() {
    return PrefsConstants::CodeKey(engine::enumName(Code_Type::Safe_Lock));
}

bool CodeGeneratorHandler::isCode(std::string_view text) {
    // The size test comes first, so an empty text is rejected before text[0] is read. "0123" fails
    // here on its leading zero, "12a4" in the loop below.
    if (text.size() != 4 || text[0] < '1' || text[0] > '9') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

void CodeGeneratorHandler::generateCode() {
    const std::string key = storedKey();
    // The upper bound is exclusive, so the + 1 is what lets 9999 be drawn.
    engine::prefs::setString(key, std::to_string(engine::random::range(kFirstCode, kLastCode + 1)));
    code = engine::prefs::getString(key);
}

std::string CodeGeneratorHandler::getCode() {
    code = engine::prefs::getString(storedKey());
    if (!isCode(code)) {
        // An empty text is replaced without a warning.
        if (!code.empty())
            engine::log::warning("STORY", "the stored {} is not four digits; a new code is made",
                                 storedKey());
        generateCode();
    }
    return code;
}

void CodeGeneratorHandler::showPin(bool boolean) {
    // Runs for hiding too, so a call with false can also replace a malformed stored code.
    setText(codeText, "Code : " + getCode());
    setActive(codeImage, boolean);
}

void CodeGeneratorHandler::reflect(engine::Reflect<CodeGeneratorHandler>& r) {
    r.field<&CodeGeneratorHandler::codeImage>("codeImage")
        .field<&CodeGeneratorHandler::codeText>("codeText")
        .op<&CodeGeneratorHandler::generateCode>("generateCode")
        .op<&CodeGeneratorHandler::showPin>("showPin");
}
