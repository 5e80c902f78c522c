/*
 * Plays one conversation at a time as a routine and queues the others. showChat checks the index
 * and either starts the routine through begin or stores the index; startChat then walks the lines,
 * handing each to the Typer in its speaker's box and sleeping until isTalkComplete is set from
 * outside. At the end it raises the completion event, hides the boxes and begins the next queued
 * conversation. The talking flag decides between starting and queueing, so it has to be right on
 * every way out of the routine.
 */
#include "story/chating_system.h"

#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "level_play/ui_toggle_handler.h"
#include "story/typer.h"

using AdsPackage::Typer;

namespace {

Typer* typerOf(const engine::Image* box) {
    return box ? box->object().getComponentInChildren<Typer>(true) : nullptr;
}

}  // namespace

void Chats::reflect(engine::Reflect<Chats>& r) {
    r.field<&Chats::chatPerson>("chatPerson").field<&Chats::chatText>("chatText");
}

void ChatingManager::reflect(engine::Reflect<ChatingManager>& r) {
    r.field<&ChatingManager::firstPersonType>("firstPersonType")
        .field<&ChatingManager::secondPersonType>("secondPersonType")
        .field<&ChatingManager::chats>("chats")
        .field<&ChatingManager::onChatCompletion>("onChatCompletion");
}

void ChatPersonDetails::reflect(engine::Reflect<ChatPersonDetails>& r) {
    r.field<&ChatPersonDetails::chats_Person_Type>("chats_Person_Type")
        .field<&ChatPersonDetails::chatBoxImage>("chatBoxImage");
}

void ChatingSystem::awake() {
    Instance = this;
}

// Hiding ends the conversation's routine: the next one asked for starts afresh.
void ChatingSystem::onDisable() {
    // The stopped routine never reaches its own reset. Left true, the flag would make showChat
    // queue each later request with nothing running to take it from the queue.
    talking = false;
    waiting.clear();
}

// [SECTION] conversations

void ChatingSystem::showChat(int index) {
    if (index < 0 || size_t(index) >= chatingManager.size()) {
        engine::log::error("STORY", "'{}' has no conversation {} (it has {})", object().path(),
                           index, chatingManager.size());
        return;
    }
    // The index has passed the range check by now, so the queue holds only indices that were valid
    // when asked for.
    if (talking) {
        waiting.push_back(index);
        return;
    }
    begin(index);
}

// Shared by showChat and the end of startChat, so the game UI is hidden again for a queued
// conversation too.
void ChatingSystem::begin(int index) {
    if (UIToggleHandler::Instance) UIToggleHandler::Instance->disableUI();
    startRoutine(startChat(index));
}

bool ChatingSystem::boxesReady(int index) const {
    // Names the first thing missing, or stays null when all is there. The boxes are tested before
    // their Typers, so the message points at the box itself when that is what is absent.
    const char* missing = !firstPersonBox                   ? "first box"
                          : !secondPersonBox                ? "second box"
                          : !typerOf(firstPersonBox.get())  ? "first box's Typer"
                          : !typerOf(secondPersonBox.get()) ? "second box's Typer"
                                                            : nullptr;
    if (missing)
        engine::log::error("STORY", "conversation {} of '{}' ends at once: no {}", index,
                           object().path(), missing);
    return !missing;
}

engine::Routine ChatingSystem::startChat(int index) {
    talking = true;
    isTalkComplete = false;
    // This reference is held across the waits below, so chatingManager must not be resized or
    // replaced while a conversation plays.
    const ChatingManager& c = chatingManager[size_t(index)];
    first_Person_Type = c.firstPersonType;
    second_Person_Type = c.secondPersonType;
    // Without usable boxes the lines are skipped, but the completion event is still raised, so the
    // story goes on instead of stalling here.
    if (boxesReady(index)) {
        showBoxPicture(*firstPersonBox, first_Person_Type);
        showBoxPicture(*secondPersonBox, second_Person_Type);
        if (c.chats.empty())
            engine::log::warning("STORY", "conversation {} of '{}' has no lines", index,
                                 object().path());
        for (size_t i = 0; i < c.chats.size(); ++i) {
            const Chats& line = c.chats[i];
            // No box would show it and nothing would report it typed.
            if (line.chatPerson != first_Person_Type && line.chatPerson != second_Person_Type) {
                engine::log::warning("STORY",
                                     "line {} of conversation {} of '{}' is said by {}, who is "
                                     "not one of its speakers; it is left out",
                                     i, index, object().path(), engine::enumName(line.chatPerson));
                continue;
            }
            setText(line.chatPerson, line.chatText);
            // The flag is cleared again only after the reading time, just before the next line is
            // set. A line that takes 3 s to type thus holds the loop for 4 s.
            co_await engine::wait::until([this] { return isTalkComplete; });
            co_await engine::wait::seconds(kReadSeconds);
            isTalkComplete = false;
        }
    }
    // talking is still true here, so a handler that calls showChat has its request queued. It
    // starts only after turnOffChat, which would otherwise hide the boxes of the new conversation.
    c.onChatCompletion.raise();
    turnOffChat();
    talking = false;
    if (!waiting.empty()) {
        // Taken out before it begins, first asked first played: with 3 and 1 waiting, 3 starts and
        // 1 stays queued.
        const int next = waiting.front();
        waiting.erase(waiting.begin());
        begin(next);
    }
}

void ChatingSystem::setText(Chats_Person_Type type, const std::string& chat) {
    // The first box wins when both speakers are of the same type.
    engine::Image* box = type == first_Person_Type    ? firstPersonBox.get()
                         : type == second_Person_Type ? secondPersonBox.get()
                                                      : nullptr;
    if (!box) return;
    // A box appears with its speaker's first line and then stays up beside the other until the
    // conversation ends. It is shown before typing starts, since hiding a box ends the typing in
    // it.
    if (!box->object().activeSelf()) box->object().setActive(true);
    if (Typer* typer = typerOf(box)) typer->showChatObjective(chat);
}

void ChatingSystem::showBoxPicture(engine::Image& box, Chats_Person_Type type) {
    if (const ChatPersonDetails* details = getDetailsOfChatPersonOfType(type)) {
        box.sprite = details->chatBoxImage;
        return;
    }
    engine::log::warning("STORY", "'{}' has no look for {}; the box keeps its picture",
                         object().path(), engine::enumName(type));
}

const ChatPersonDetails* ChatingSystem::getDetailsOfChatPersonOfType(Chats_Person_Type type) const {
    for (const ChatPersonDetails& d : chatsPersonDetails)
        if (d.chats_Person_Type == type) return &d;
    return nullptr;
}

void ChatingSystem::turnOffChat() {
    if (firstPersonBox) firstPersonBox->object().setActive(false);
    if (secondPersonBox) secondPersonBox->object().setActive(false);
}

void ChatingSystem::reflect(engine::Reflect<ChatingSystem>& r) {
    r.field<&ChatingSystem::firstPersonBox>("firstPersonBox")
        .field<&ChatingSystem::secondPersonBox>("secondPersonBox")
        .field<&ChatingSystem::chatingManager>("chatingManager")
        .field<&ChatingSystem::chatsPersonDetails>("chatsPersonDetails")
        .op<&ChatingSystem::showChat>("showChat")
        .op<&ChatingSystem::turnOffChat>("turnOffChat");
}
