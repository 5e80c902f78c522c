#pragma once
// The voices that sound now, timed by the frame clock in real seconds. Both the speakers and
// the silent device follow this clock, so playing flags and lengths are the same with or
// without sound, and tests can step them frame by frame.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine_interface/audio.h"

namespace engine::audio {

class Mixer {
public:
    static constexpr int kVoices = 32;  ///< Sounds at once; the oldest one-shot gives way.

    explicit Mixer(AudioDevice& device) : device_(device) {}
    ~Mixer() { stopAll(); }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Starts `clip`; `owner` groups the voices of one source, whose `volume` and `group` are
    /// read at every advance (they must outlive the voice). A source has one clip voice and any
    /// number of one-shots. Returns the voice, 0 when none could be had.
    uint32_t start(std::shared_ptr<const AudioClip> clip, bool loop, bool oneShot,
                   const void* owner, const float* volume, float volumeScale,
                   const AudioGroup* group = nullptr);
    void stop(uint32_t voice);
    void stopOwner(const void* owner);   ///< Its clip voice and its one-shots.
    void stopClipOf(const void* owner);  ///< Only its clip voice.
    void stopAll();
    bool isPlaying(uint32_t voice) const;
    bool anyPlaying(const void* owner) const;
    int playingCount() const;

    /// Moves every voice on by `realSeconds` at the given listener volume (0..1), ending the
    /// voices that ran out.
    void advance(float realSeconds, float listenerVolume);
    /// The loudest sample the owner's voices sent out during the last advance, after every
    /// volume: 0..1, 0 when silent.
    float peak(const void* owner) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        const void* owner = nullptr;
        const float* volume = nullptr;
        const AudioGroup* group = nullptr;  ///< The owner's; nullptr: no group's volume.
        float volumeScale = 1;
        float gain = 0;       ///< Last sent to the device.
        double position = 0;  ///< Seconds into the clip.
        bool loop = false;
        bool oneShot = false;
        bool active = false;
        uint32_t generation = 0;
        // What the voice sent out during advance number `windowStamp`.
        uint64_t windowStamp = 0;
        double windowStart = 0, windowLength = 0;
        float windowGain = 0;
    };

    float gainOf(const Voice& v) const;
    int freeSlot();
    void end(int slot);

    AudioDevice& device_;
    std::array<Voice, kVoices> voices_{};
    float listener_ = 1;
    uint64_t advances_ = 0;
};

}  // namespace engine::audio
