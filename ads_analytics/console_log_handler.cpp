/*
 * Mirrors log messages into a text box while the component is enabled. The listener added in
 * onEnable passes each message to HandleLog, which filters it, appends it to a copy of the box's
 * text, trims that copy and puts it back. The two toggles affect only messages that arrive later.
 */
#include "ads_analytics/console_log_handler.h"

#include <string>
#include <vector>

#include "engine_interface/object.h"
#include "engine_interface/scenes.h"

namespace AdsPackage {

namespace {

// Where to cut `text` to keep its last `keep` bytes without splitting a UTF-8 character.
size_t cutPoint(const std::string& text, size_t keep) {
    // Needs keep to be no larger than the text, or the unsigned subtraction wraps round. The
    // caller cuts only above 10000 bytes and keeps 8000.
    size_t at = text.size() - keep;
    // UTF-8 continuation bytes have the form 10xxxxxx. Stepping forward over them drops the rest
    // of a split character, so slightly less than keep may remain: a cut at the second byte of a
    // three-byte character moves on by two and leaves 7998.
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

}  // namespace

void ConsoleLogHandler::start() {
    std::vector<ConsoleLogHandler*> consoles;
    engine::findObjectsOfType(consoles, true);
    // The count includes this console, so 1 means that no other exists and this one stays for the
    // run.
    if (consoles.size() == 1)
        engine::keepAcrossLoads(object());
    else
        engine::destroy(object());
}

void ConsoleLogHandler::onEnable() {
    // The listener holds a checked reference instead of a bare this, so a message that arrives
    // once the console is gone is ignored.
    engine::Ref<ConsoleLogHandler> self(this);
    listener_ = engine::log::addMessageListener(
        [self](std::string_view message, std::string_view trace, engine::log::MessageType type) {
            if (self) self->HandleLog(message, trace, type);
        });
}

void ConsoleLogHandler::onDisable() {
    engine::log::removeListener(listener_);
    listener_ = 0;
}

void ConsoleLogHandler::HandleLog(std::string_view logString, std::string_view stackTrace,
                                  engine::log::MessageType logType) {
    using engine::log::MessageType;
    if (logType == MessageType::Warning || !printLog || !textBox) return;
    std::string text = textBox->text;
    if (logType == MessageType::Error)
        text.append("<color=red>").append(logString).append("</color>\n");
    else if (logType == MessageType::Log)
        text.append(logString).append("\n");
    if (printStackTrace) text.append(stackTrace).append("\n");
    // Lengths are in bytes. At 10040 bytes the oldest 2040 go, leaving 8000; cutting well below
    // the limit means the next trim comes only after about 2000 more bytes, not with every
    // message.
    if (text.size() > kMaxCharacters) text.erase(0, cutPoint(text, kKeptCharacters));
    textBox->text = std::move(text);
}

void ConsoleLogHandler::clearTextArea() {
    if (textBox) textBox->text.clear();
}

void ConsoleLogHandler::toggleLogStatus(bool status) {
    printLog = status;
}

void ConsoleLogHandler::toggleStackTrace(bool status) {
    printStackTrace = status;
}

void ConsoleLogHandler::reflect(engine::Reflect<ConsoleLogHandler>& r) {
    r.field<&ConsoleLogHandler::textBox>("textBox")
        .field<&ConsoleLogHandler::printStackTrace>("printStackTrace")
        .field<&ConsoleLogHandler::printLog>("printLog")
        .op<&ConsoleLogHandler::clearTextArea>("clearTextArea")
        .op<&ConsoleLogHandler::toggleLogStatus>("toggleLogStatus")
        .op<&ConsoleLogHandler::toggleStackTrace>("toggleStackTrace");
}

}  // namespace AdsPackage
