#include "story/typer.h"

#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "story/chat_handler.h"
#include "story/chating_system.h"

namespace AdsPackage {

namespace {

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// UTF-8 bytes of the code point that ends with unit `i` of `units`.
uint32_t utf8Bytes(const std::u16string& units, size_t i) {
    const char16_t u = units[i];
    if (u < 0x80) return 1;
    if (u < 0x800) return 2;
    if (u >= 0xDC00 && u <= 0xDFFF) return i > 0 && isHighSurrogate(units[i - 1]) ? 4 : 0;
    return 3;
}

}  // namespace

void Typer::showObjective(const std::string& text) {
    startPass(text, false);
}

void Typer::showChatObjective(const std::string& text) {
    startPass(text, true);
}

// Two passes writing into one text would interleave their characters: the new one replaces
// the old.
void Typer::startPass(const std::string& text, bool chatting) {
    stopTyping();
    const std::u16string units = engine::toUtf16(text);
    words = engine::toUtf8(units);
    shownBytes.resize(units.size());
    uint32_t bytes = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        if (!isHighSurrogate(units[i])) bytes += utf8Bytes(units, i);
        shownBytes[i] = bytes;
    }
    isChattingSystem = chatting;
    startRoutine(WriteText());
}

engine::Routine Typer::WriteText() {
    auto* text = getComponent<engine::Text>();
    if (!text)
        engine::log::error("STORY", "the typer on '{}' has no Text; its pass ends at once",
                           object().path());
    typingAudio = getComponent<engine::AudioSource>();
    if (auto* audio = typingAudio.get()) audio->play();
    if (text) {
        text->text.reserve(words.size());
        // Each character is due characterTimeGap after the one before, counted from the start
        // of the pass, so frames that do not divide the gap neither slow the typing nor show
        // two characters apart by less than a frame; those due by now are shown together.
        const double start = engine::time::time();
        for (size_t i = 0; i < shownBytes.size(); ++i) {
            text->text.assign(words, 0, shownBytes[i]);
            const double due = start + double(i + 1) * characterTimeGap;
            if (due > engine::time::time())
                co_await engine::wait::seconds(float(due - engine::time::time()));
        }
    }
    reportEnd();
    if (auto* audio = typingAudio.get()) audio->stop();
}

void Typer::reportEnd() {
    if (isChattingSystem) {
        if (ChatingSystem::Instance) ChatingSystem::Instance->isTalkComplete = true;
        isChattingSystem = false;
    } else if (ChatHandler::Instance) {
        startRoutine(ChatHandler::Instance->disableChat());
    }
}

// A looping typing sound would go on after the pass: it stops with it.
void Typer::stopTyping() {
    stopAllRoutines();
    if (auto* audio = typingAudio.get()) audio->stop();
}

void Typer::reflect(engine::Reflect<Typer>& r) {
    r.field<&Typer::characterTimeGap>("characterTimeGap")
        .op<&Typer::showObjective>("showObjective")
        .op<&Typer::showChatObjective>("showChatObjective")
        .op<&Typer::stopTyping>("stopTyping");
}

}  // namespace AdsPackage
