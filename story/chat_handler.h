#pragma once
// Shows one objective text at a time in a single text field, typed out by the Typer on the
// field's object, and hides it a few seconds after the typing has ended.
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "engine_interface/ui.h"

namespace AdsPackage {
class Typer;
}

/// One objective text.
struct ChatsObjective {
    static constexpr const char* kTypeName = "ChatsObjective";
    float disablingTime = 2;  ///< Game seconds on screen after it has been typed out.
    std::string chat;
    static void reflect(engine::Reflect<ChatsObjective>& r);
};

class ChatHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "ChatHandler";

    static inline engine::Ref<ChatHandler> Instance;
    engine::Ref<engine::Text> chatText;  ///< Its object carries the Typer and the typing sound.
    std::vector<ChatsObjective> chats;   ///< Addressed by index.

    /// Shows objective text `index`; a hide still pending from the last one is cancelled.
    void showChat(int index);
    void turnOffChat();  ///< Hides the text at once; no hide follows.
    /// The hide: waits the shown text's time, then hides the field. The typer runs it as its
    /// own routine when it has typed an objective text out.
    engine::Routine disableChat();

    void awake();
    void start();
    static void reflect(engine::Reflect<ChatHandler>& r);

private:
    AdsPackage::Typer* findTyper();

    float timeToDisableChat = 2;
    engine::Ref<AdsPackage::Typer> typer;
};
