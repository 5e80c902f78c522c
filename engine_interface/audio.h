#pragma once
// Sounds: clips loaded from WAV or OGG, sources that play them, the global listener volume, and
// the player's volume for each group of sounds (music, effects).
// Sounds play in real time: a lowered time scale slows the game, never the sounds.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine_interface/object.h"

struct Mix_Chunk;  // SDL_mixer's decoded sound

namespace engine {

namespace audio {
class SdlMixerDevice;
class SdlOutput;
}  // namespace audio

/// A sound decoded by SDL_mixer into the sound output's format: 16-bit samples, interleaved, at
/// the output's rate and channels whatever the file's were.
class AudioClip {
public:
    static constexpr const char* kAssetKind = "audio";
    /// A WAV or OGG file under the assets folder, decoded once and shared; nullptr (logged,
    /// naming the file) when it cannot be read or decoded.
    static std::shared_ptr<AudioClip> load(const std::string& path);
    /// A clip made in memory; `samples` holds channels x frames values at `frequency`.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int frequency, int channels,
                                                  std::span<const int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }  ///< File name without folder and type.
    float length() const;                              ///< Seconds.
    int frequency() const;                             ///< Frames per second (the output's).
    int channels() const;                              ///< The output's.
    int frames() const;
    std::span<const int16_t> samples() const;  ///< Interleaved.

private:
    friend class audio::SdlMixerDevice;
    AudioClip() = default;
    /// The sound in `bytes` (a WAV or OGG file's), or nullptr logged naming `where`.
    static std::shared_ptr<AudioClip> decode(std::span<const uint8_t> bytes,
                                             const std::string& where, std::string name);

    std::shared_ptr<audio::SdlOutput> output_;  // open while the chunk, made in its format, lives
    Mix_Chunk* chunk_ = nullptr;
    std::string name_;
};

/// What a source plays, for the player's volume settings.
enum class AudioGroup { Effects, Music };

/// Plays a clip on its object, and one-shot sounds over it. Hiding the object stops both.
class AudioSource : public Component {
public:
    static constexpr const char* kTypeName = "AudioSource";
    AssetRef<AudioClip> clip;                ///< What play() starts.
    AudioGroup group = AudioGroup::Effects;  ///< Whose volume it follows; read every frame.
    bool loop = false;                       ///< The clip starts over at its end until stopped.
    bool playOnAwake = true;                 ///< Plays the clip whenever the source is enabled.
    float volume = 1;                        ///< 0..1; read every frame, also by running one-shots.

    void play();             ///< Starts the clip from its beginning; running one-shots go on.
    void stop();             ///< Silences the clip and every one-shot of this source.
    bool isPlaying() const;  ///< The clip or one of the one-shots is sounding.
    /// Plays `sound` once over whatever this source plays; `volumeScale` 0..1 times `volume`.
    void playOneShot(const AssetRef<AudioClip>& sound, float volumeScale = 1);

    void onEnable();
    void onDisable();
    static void reflect(Reflect<AudioSource>& r);
};

namespace audio {
void setListenerVolume(float volume);  ///< 0 mutes every sound, 1 is full; kept across scenes.
float listenerVolume();
/// The player's volume of a group, 0..1 (1 at first), over the sources' own and the listener's;
/// kept across scenes.
void setGroupVolume(AudioGroup group, float volume);
float groupVolume(AudioGroup group);
}  // namespace audio

}  // namespace engine

template <>
const engine::EnumInfo& engine::enumOf<engine::AudioGroup>();
