#pragma once
// Sound through SDL_mixer: one mixer channel of the output per voice slot.
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/sdl_output.h"

namespace engine::audio {

class SdlMixerDevice final : public AudioDevice {
public:
    /// `voices` channels of `output`'s of its own; a `muted` device plays every voice at volume
    /// 0 (a headless world on an output that others hear).
    SdlMixerDevice(std::shared_ptr<SdlOutput> output, int voices, bool muted);
    ~SdlMixerDevice() override;
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    void start(int slot, const AudioClip& clip, bool loop, float gain) override;
    void stop(int slot) override;
    void setGain(int slot, float gain) override;

private:
    int volumeOf(float gain) const;

    std::shared_ptr<SdlOutput> output_;
    int first_;
    bool muted_;
};

}  // namespace engine::audio
