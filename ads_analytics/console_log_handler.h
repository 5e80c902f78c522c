#pragma once
// An on-screen log console for testers: copies what the app writes to the engine's log into a
// text area (errors in red, warnings never), optionally with each message's stack trace, and
// keeps the text to the newest 8000 characters once it passes 10000. One console lives for the
// whole run; its toggles and clear button are wired in its template.
#include <string_view>

#include "engine_interface/component.h"
#include "engine_interface/log.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

namespace AdsPackage {

class ConsoleLogHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "ConsoleLogHandler";
    /// Past this many characters the text is cut to the newest kKeptCharacters.
    static constexpr size_t kMaxCharacters = 10000;
    static constexpr size_t kKeptCharacters = 8000;

    engine::Ref<engine::Text> textBox;
    bool printStackTrace = false;
    bool printLog = true;

    void HandleLog(std::string_view logString, std::string_view stackTrace,
                   engine::log::MessageType logType);
    void clearTextArea();
    void toggleLogStatus(bool status);
    void toggleStackTrace(bool status);

    void start();
    void onEnable();
    void onDisable();
    static void reflect(engine::Reflect<ConsoleLogHandler>& r);

private:
    int listener_ = 0;
};

}  // namespace AdsPackage
