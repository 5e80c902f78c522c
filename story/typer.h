#pragma once
// Writes a text out character by character with a typing sound, like a typewriter, on the object
// of a UI text that also carries the sound's source. When a pass ends it tells the chat system:
// a conversation line sets the chat's line-complete flag, an objective text starts its hide.
#include <cstdint>
#include <string>
#include <vector>

#include "engine_interface/audio.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"

namespace AdsPackage {

class Typer : public engine::Component {
public:
    static constexpr const char* kTypeName = "Typer";

    float characterTimeGap = 0.04f;  ///< Game seconds after each character.

    /// Types `words` as an objective text; a pass under way ends first.
    void showObjective(const std::string& words);
    /// Types `words` as a line of a conversation; a pass under way ends first.
    void showChatObjective(const std::string& words);
    /// The typing pass: one UTF-16 unit every characterTimeGap, then after one more gap the end
    /// is reported (n units take n gaps).
    engine::Routine WriteText();
    /// Ends the pass under way and a pending objective hide, and silences the typing sound.
    void stopTyping();

    static void reflect(engine::Reflect<Typer>& r);

private:
    void startPass(const std::string& text, bool chatting);
    void reportEnd();

    std::string words;  ///< The text of the pass, as UTF-8.
    engine::Ref<engine::AudioSource> typingAudio;
    bool isChattingSystem = false;
    /// Bytes of `words` shown once unit i has been typed: the first half of a surrogate pair
    /// shows nothing new until its second half comes.
    std::vector<uint32_t> shownBytes;
};

}  // namespace AdsPackage
