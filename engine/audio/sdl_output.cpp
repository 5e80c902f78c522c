#include "engine/audio/sdl_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>

#include "engine_interface/log.h"

namespace engine::audio {

namespace {

constexpr const char* kDummy = "dummy";
constexpr int kBufferFrames = 1024;  // at 44.1 kHz about 23 ms from a call to the speaker

// The open output, kept for the process's life (and as long as a clip holds it after).
std::shared_ptr<SdlOutput>& kept() {
    static std::shared_ptr<SdlOutput> output;
    return output;
}

// Starts SDL's audio on `driver` (SDL's own choice when null, which honours SDL_AUDIODRIVER)
// and opens the mixer on it in the clips' format; false, with SDL's reason in `why`, when
// either fails.
bool openOn(const char* driver, std::string& why) {
    int failed;
    if (driver) {
        // SDL_InitSubSystem picks its driver by this hint; the caller's own hint is put back.
        const char* own = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        const std::string kept = own ? own : "";
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        failed = SDL_InitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (own) SDL_SetHint(SDL_HINT_AUDIODRIVER, kept.c_str());
    } else {
        failed = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (failed != 0) {
        why = SDL_GetError();
        return false;
    }
    // No changes allowed: SDL converts for the hardware, so clips keep the one format.
    if (Mix_OpenAudioDevice(SdlOutput::kFrequency, AUDIO_S16SYS, SdlOutput::kChannels,
                            kBufferFrames, nullptr, 0) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<SdlOutput> SdlOutput::acquire(bool speakers) {
    std::shared_ptr<SdlOutput>& open = kept();
    if (open && speakers && open->silent_) {
        if (open.use_count() == 1) {
            open.reset();  // no world and no clip uses the dummy output: try the speakers now
        } else {
            log::warning("AUDIO",
                         "the sound output is already open on SDL's silent dummy driver; this "
                         "world's sounds are silent too");
        }
    }
    if (open) return open;
    std::string why;
    bool silent = !speakers;
    if (speakers && !openOn(nullptr, why)) {
        log::warning("AUDIO", "cannot open the sound output ({}); sounds are silent", why);
        silent = true;
    }
    if (silent && !openOn(kDummy, why)) {
        log::error("AUDIO", "cannot open SDL's dummy sound output ({}); no sound loads", why);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    silent = silent || std::strcmp(driver, kDummy) == 0;  // SDL_AUDIODRIVER may choose it too
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log::warning("AUDIO", "SDL_mixer reads no OGG here ({}); OGG clips do not load",
                     Mix_GetError());
    open.reset(new SdlOutput(silent));
    log::info("AUDIO", "sound output open on SDL's '{}' driver{}, {} Hz stereo", driver,
              silent ? " (silent)" : "", kFrequency);
    return open;
}

SdlOutput::~SdlOutput() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlOutput::reserveChannels(int count) {
    int first = 0;
    for (const auto& [at, n] : reserved_) {
        if (at - first >= count) break;
        first = at + n;
    }
    reserved_[first] = count;
    if (first + count > allocated_) allocated_ = Mix_AllocateChannels(first + count);
    return first;
}

void SdlOutput::releaseChannels(int first) {
    auto found = reserved_.find(first);
    if (found == reserved_.end()) return;
    for (int c = first; c < first + found->second; ++c)
        Mix_HaltChannel(c);
    reserved_.erase(found);
}

}  // namespace engine::audio
