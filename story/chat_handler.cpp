#include "story/chat_handler.h"

#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "story/typer.h"

using AdsPackage::Typer;

void ChatsObjective::reflect(engine::Reflect<ChatsObjective>& r) {
    r.field<&ChatsObjective::disablingTime>("disablingTime").field<&ChatsObjective::chat>("chat");
}

void ChatHandler::awake() {
    Instance = this;
}

void ChatHandler::start() {
    findTyper();
}

// Looked up when it starts, or at the first show if an earlier start asked for one first.
Typer* ChatHandler::findTyper() {
    if (!typer && chatText) typer = chatText->getComponent<Typer>();
    return typer.get();
}

void ChatHandler::showChat(int index) {
    if (index < 0 || size_t(index) >= chats.size()) {
        engine::log::error("STORY", "'{}' has no objective text {} (it has {})", object().path(),
                           index, chats.size());
        return;
    }
    Typer* t = findTyper();
    if (!t) {
        engine::log::error("STORY", "'{}' has no text with a Typer to show objective texts",
                           object().path());
        return;
    }
    // Also ends a pass of the previous text still being typed: one text, one pass.
    t->stopTyping();
    chatText->object().setActive(true);
    timeToDisableChat = chats[size_t(index)].disablingTime;
    t->showObjective(chats[size_t(index)].chat);
}

void ChatHandler::turnOffChat() {
    if (Typer* t = findTyper()) t->stopTyping();
    if (chatText) chatText->object().setActive(false);
}

engine::Routine ChatHandler::disableChat() {
    // A routine of the typer: the handler may be gone by the time it wakes.
    const engine::Ref<ChatHandler> self(this);
    const float seconds = timeToDisableChat;
    co_await engine::wait::seconds(seconds);
    if (self && self->chatText) self->chatText->object().setActive(false);
}

void ChatHandler::reflect(engine::Reflect<ChatHandler>& r) {
    r.field<&ChatHandler::chatText>("chatText")
        .field<&ChatHandler::chats>("chats")
        .op<&ChatHandler::showChat>("showChat")
        .op<&ChatHandler::turnOffChat>("turnOffChat");
}
