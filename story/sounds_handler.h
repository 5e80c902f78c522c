#pragma once
// The story scenes' effect sounds, asked for by kind: single sounds, sound animations (a fixed
// series of kinds, one after the other), sound loops (one kind a number of times) and a random
// background track. Every effect plays on one source, one sound at a time.
#include <vector>

#include "engine_interface/audio.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"

enum class Audio_Type {
    None = 0,
    Typing = 1,
    Scream = 2,
    DoorCloseSound = 3,
    DoorOpenSound = 4,
    Hammer_Break = 5,
    Pick_Up = 6,
    Multi_Media_Btn = 7,
    Flashlight_Click = 8,
    Key_Unlock = 9,
    Freezing = 10,
};

template <>
inline const engine::EnumInfo& engine::enumOf<Audio_Type>() {
    static const auto& e = engine::makeEnum("Audio_Type", {{"None", 0},
                                                           {"Typing", 1},
                                                           {"Scream", 2},
                                                           {"DoorCloseSound", 3},
                                                           {"DoorOpenSound", 4},
                                                           {"Hammer_Break", 5},
                                                           {"Pick_Up", 6},
                                                           {"Multi_Media_Btn", 7},
                                                           {"Flashlight_Click", 8},
                                                           {"Key_Unlock", 9},
                                                           {"Freezing", 10}});
    return e;
}

/// A sound clip named by its file in scene data.
using SoundClip = engine::AssetRef<engine::AudioClip>;

/// The clip of one kind.
struct SoundsDetails {
    static constexpr const char* kTypeName = "SoundsDetails";
    Audio_Type audio_Type = Audio_Type::None;
    SoundClip audioClip;
    static void reflect(engine::Reflect<SoundsDetails>& r);
};

/// A sound animation: kinds played one after the other.
struct SoundsAnimations {
    static constexpr const char* kTypeName = "SoundsAnimations";
    std::vector<Audio_Type> audio_Types;
    bool isToAddCommonGap = false;  ///< A pause follows each sound.
    float commonGap = 0;            ///< Game seconds.
    static void reflect(engine::Reflect<SoundsAnimations>& r);
};

/// A sound loop: one kind played a number of times.
struct SoundsLoops {
    static constexpr const char* kTypeName = "SoundsLoops";
    Audio_Type audioType = Audio_Type::None;
    int loopTimes = 0;
    static void reflect(engine::Reflect<SoundsLoops>& r);
};

class SoundsHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "SoundsHandler";

    static inline engine::Ref<SoundsHandler> Instance;
    engine::Ref<engine::AudioSource> mainAudioSource;  ///< Plays the background track.
    engine::Ref<engine::AudioSource> audioSource;      ///< Plays every effect, one at a time.
    std::vector<SoundClip> mainAudioClips;             ///< The background tracks to choose from.
    std::vector<SoundsDetails> soundsDetails;          ///< The clip of each kind.
    std::vector<SoundsLoops> soundsLoopsAnim;          ///< Addressed by index.
    std::vector<SoundsAnimations> soundsAnimations;    ///< Addressed by index.

    /// Plays the clip of that kind. A kind without a clip silences the effects and is logged.
    void playAudio(Audio_Type audio_Type);
    void playAudio(int index);  ///< Plays soundsDetails[index]'s clip, whatever its kind.
    /// Plays `toPlayClip` from its beginning, cutting off the sound that is playing.
    void playClip(const SoundClip& toPlayClip);
    /// The clip of the first entry of that kind; nullptr when there is none.
    const SoundClip* getAudioClipOfType(Audio_Type audio_Type) const;
    /// Stops a sound animation under way, and the sound loops with it; then starts this one.
    void playAnimationOfSounds(int index);
    void startSoundLoop(int index);              ///< Leaves whatever else runs alone.
    const SoundClip* getRandomMainClip() const;  ///< Each with the same chance; nullptr when none.
    void setRandomAudioClip();  ///< Shows the background source and starts a track.

    bool isInAnimation() const { return isInAnim; }  ///< A sound animation runs.

    void awake();
    static void reflect(engine::Reflect<SoundsHandler>& r);

private:
    engine::Routine soundAnimation(int index);
    engine::Routine soundLoop(int index);
    const SoundClip* mappedClip(Audio_Type type, const char* what) const;

    bool isInAnim = false;
};
