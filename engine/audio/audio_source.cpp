#include "engine/audio/audio_module.h"
#include "engine/core/world.h"
#include "engine_interface/audio.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"

namespace engine {

namespace {

// The mixer of the source's world; nullptr when it has no audio module (or the source is on a
// template).
audio::Mixer* mixerOf(const AudioSource& source) {
    World* world = World::of(source.object());
    auto* module = world ? world->module<audio::AudioModule>() : nullptr;
    return module ? &module->mixer() : nullptr;
}

// The mixer to start a sound of `source` on, or nullptr (logged) when it cannot sound.
audio::Mixer* mixerFor(const AudioSource& source) {
    // A source on a hidden object would never hear the onDisable that stops it.
    if (!source.isActiveAndEnabled()) {
        log::warning("AUDIO", "the source on '{}' is disabled or hidden; it does not play",
                     source.object().path());
        return nullptr;
    }
    audio::Mixer* mixer = mixerOf(source);
    if (!mixer)
        log::warning("AUDIO", "the world has no audio module; '{}' is silent",
                     source.object().path());
    return mixer;
}

}  // namespace

void AudioSource::play() {
    audio::Mixer* mixer = mixerFor(*this);
    if (!mixer) return;
    mixer->stopClipOf(this);
    if (clip) mixer->start(clip.asset, loop, false, this, &volume, 1, &group);
}

void AudioSource::stop() {
    if (audio::Mixer* mixer = mixerOf(*this)) mixer->stopOwner(this);
}

bool AudioSource::isPlaying() const {
    audio::Mixer* mixer = mixerOf(*this);
    return mixer && mixer->anyPlaying(this);
}

void AudioSource::playOneShot(const AssetRef<AudioClip>& sound, float volumeScale) {
    if (!sound) return;
    if (audio::Mixer* mixer = mixerFor(*this))
        mixer->start(sound.asset, false, true, this, &volume, volumeScale, &group);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field<&AudioSource::clip>("clip")
        .field<&AudioSource::loop>("loop")
        .field<&AudioSource::playOnAwake>("playOnAwake")
        .field<&AudioSource::volume>("volume")
        .field<&AudioSource::group>("group")
        .op<&AudioSource::play>("Play")
        .op<&AudioSource::stop>("Stop");
}

}  // namespace engine
