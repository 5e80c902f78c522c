#pragma once
// Sound through SDL2_mixer: one mixer channel per voice slot.
#include <memory>

#include "engine/audio/audio_device.h"

namespace engine::audio {

class SdlMixerDevice final : public AudioDevice {
public:
    /// Opens the default output with `voices` channels; nullptr (logged) when there is none.
    static std::unique_ptr<SdlMixerDevice> open(int voices);
    ~SdlMixerDevice() override;

    void start(int slot, const AudioClip& clip, bool loop, float gain) override;
    void stop(int slot) override;
    void setGain(int slot, float gain) override;

private:
    SdlMixerDevice() = default;
    int frequency_ = 0, channels_ = 0;
    unsigned short format_ = 0;
};

}  // namespace engine::audio
