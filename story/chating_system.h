#pragma once
// Plays the story's conversations between two speakers: each line typed out in its speaker's
// box, one after the other, with the game UI hidden; when the last line has been read the
// conversation's completion event lets the scene go on with its story.
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "engine_interface/texture.h"
#include "engine_interface/ui.h"

enum class Chats_Person_Type { Player = 0, Girl = 1, Boy = 2 };

template <>
inline const engine::EnumInfo& engine::enumOf<Chats_Person_Type>() {
    static const auto& e =
        engine::makeEnum("Chats_Person_Type", {{"Player", 0}, {"Girl", 1}, {"Boy", 2}});
    return e;
}

/// One line of a conversation.
struct Chats {
    static constexpr const char* kTypeName = "Chats";
    Chats_Person_Type chatPerson = Chats_Person_Type::Player;
    std::string chatText;
    static void reflect(engine::Reflect<Chats>& r);
};

/// One conversation: its two speakers, its lines in order, and what follows it.
struct ChatingManager {
    static constexpr const char* kTypeName = "ChatingManager";
    Chats_Person_Type firstPersonType = Chats_Person_Type::Player;   ///< Speaks in the first box.
    Chats_Person_Type secondPersonType = Chats_Person_Type::Player;  ///< Speaks in the second.
    std::vector<Chats> chats;
    engine::Event onChatCompletion;  ///< Raised once, just before the boxes are hidden.
    static void reflect(engine::Reflect<ChatingManager>& r);
};

/// The look of one speaker.
struct ChatPersonDetails {
    static constexpr const char* kTypeName = "ChatPersonDetails";
    Chats_Person_Type chats_Person_Type = Chats_Person_Type::Player;
    engine::AssetRef<engine::Texture> chatBoxImage;  ///< A box's picture while it is theirs.
    static void reflect(engine::Reflect<ChatPersonDetails>& r);
};

class ChatingSystem : public engine::Component {
public:
    static constexpr const char* kTypeName = "ChatingSystem";
    static constexpr float kReadSeconds = 1;  ///< A typed line stays this long before the next.

    static inline engine::Ref<ChatingSystem> Instance;
    /// The speech boxes; each holds a Typer on itself or among its children.
    engine::Ref<engine::Image> firstPersonBox, secondPersonBox;
    std::vector<ChatingManager> chatingManager;  ///< Addressed by index.
    std::vector<ChatPersonDetails> chatsPersonDetails;
    bool isTalkComplete = false;  ///< Set by the typer when the line being typed is complete.

    /// Starts conversation `index` with the game UI hidden. One asked for while another plays
    /// follows it, so that a completion event may start the next conversation.
    void showChat(int index);
    /// Puts one line into the box of its speaker and starts typing it.
    void setText(Chats_Person_Type chats_Person_Type, const std::string& chat);
    /// The first entry for that speaker, or nullptr.
    const ChatPersonDetails* getDetailsOfChatPersonOfType(
        Chats_Person_Type chats_Person_Type) const;
    void turnOffChat();  ///< Hides both boxes, which ends any typing in them.

    bool isTalking() const { return talking; }  ///< A conversation plays now.

    void awake();
    void onDisable();
    static void reflect(engine::Reflect<ChatingSystem>& r);

private:
    void begin(int index);
    engine::Routine startChat(int index);
    bool boxesReady(int index) const;
    void showBoxPicture(engine::Image& box, Chats_Person_Type type);

    Chats_Person_Type first_Person_Type = Chats_Person_Type::Player;
    Chats_Person_Type second_Person_Type = Chats_Person_Type::Player;
    bool talking = false;
    std::vector<int> waiting;  ///< Conversations asked for while one played, in order.
};
