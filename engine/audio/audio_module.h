#pragma once
// The audio module: the mixer and its device, advanced once a frame by real (unscaled) time,
// as sounds from speakers keep playing while the game is paused.
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/core/module.h"

namespace engine::audio {

class AudioModule final : public Module {
public:
    /// Sounds go to the speakers unless `headless` or there are none: then SDL_mixer plays them
    /// into SDL's dummy driver all the same (see SdlOutput).
    explicit AudioModule(bool headless);
    ~AudioModule() override;

    Mixer& mixer() { return *mixer_; }
    bool silent() const { return silent_; }  ///< No speakers: time is kept all the same.

    void beginFrame() override;
    void shutdown() override;

private:
    std::unique_ptr<AudioDevice> device_;  // declared first: the mixer stops voices on it
    std::unique_ptr<Mixer> mixer_;
    bool silent_ = true;
};

}  // namespace engine::audio
