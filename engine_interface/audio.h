#pragma once
// Sounds: clips loaded from WAV, sources that play them, and the global listener volume.
// Sounds play in real time: a lowered time scale slows the game, never the sounds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/object.h"

namespace engine {

namespace audio {
class SdlMixerDevice;
}

/// Decoded sound: 16-bit samples, one or two channels interleaved.
class AudioClip {
public:
    static constexpr const char* kAssetKind = "audio";
    /// A WAV file under the assets folder, decoded once and shared; nullptr when unreadable.
    static std::shared_ptr<AudioClip> load(const std::string& path);
    /// A clip made in memory; `samples` holds channels x frames values.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples);

    const std::string& name() const { return name_; }  ///< File name without folder and ".wav".
    float length() const;                              ///< Seconds.
    int frequency() const { return frequency_; }       ///< Frames per second, usually 22050.
    int channels() const { return channels_; }         ///< 1 or 2.
    int frames() const { return int(samples_.size()) / channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }  ///< Interleaved.
    /// The sound device's converted copy, made when it first plays the clip; nullptr before.
    const void* deviceCopy() const { return deviceCopy_.get(); }

private:
    friend class audio::SdlMixerDevice;
    AudioClip() = default;
    mutable std::shared_ptr<void> deviceCopy_;
    std::string name_;
    int frequency_ = 22050;
    int channels_ = 1;
    std::vector<int16_t> samples_;
};

/// Plays a clip on its object, and one-shot sounds over it. Hiding the object stops both.
class AudioSource : public Component {
public:
    static constexpr const char* kTypeName = "AudioSource";
    AssetRef<AudioClip> clip;  ///< What play() starts.
    bool loop = false;         ///< The clip starts over at its end until stopped.
    bool playOnAwake = true;   ///< Plays the clip whenever the source is enabled.
    float volume = 1;          ///< 0..1; read every frame, also by running one-shots.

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
}  // namespace audio

}  // namespace engine
