/*
 * Keeps a fixed table of voices and moves them on by frame time, telling the device when to start,
 * stop or change volume. start() fills a slot and returns an id for it; advance() refreshes the
 * gains, notes which stretch of its clip each active voice covered and ends the voices that ran
 * out. peak() reads those stretches afterwards, so it describes the last advance and not the
 * present moment. The device is never asked how far a sound has got.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine_interface/log.h"

namespace engine::audio {

namespace {

constexpr uint32_t kSlotBits = 8;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;

// Slot 3 in generation 2 gives 2 * 256 + 3 = 515. Reusing the slot changes its generation, so an
// old id no longer matches.
uint32_t voiceId(int slot, uint32_t generation) {
    return (generation << kSlotBits) | uint32_t(slot);
}

// Largest absolute sample among `count` frames from `first`, wrapping at the clip's end.
int peakOfFrames(const AudioClip& clip, long first, long count) {
    const auto& s = clip.samples();
    const long frames = clip.frames();
    const int channels = clip.channels();
    if (frames == 0) return 0;
    count = std::min(count, frames);
    int peak = 0;
    for (long i = 0; i < count; ++i) {
        long frame = (first + i) % frames;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(int(s[size_t(frame * channels + c)])));
    }
    return peak;
}

}  // namespace

float Mixer::gainOf(const Voice& v) const {
    const float group = v.group ? groupVolume(*v.group) : 1.0f;
    return std::clamp(*v.volume, 0.0f, 1.0f) * std::clamp(v.volumeScale, 0.0f, 1.0f) * listener_ *
           group;
}

int Mixer::freeSlot() {
    for (int i = 0; i < kVoices; ++i)
        if (!voices_[i].active) return i;
    // Every voice sounds: the one-shot that has sounded longest gives way.
    int oldest = -1;
    // Position stands in for age. Looping voices, whose position wraps, are passed over; if all of
    // them loop, the result stays -1.
    for (int i = 0; i < kVoices; ++i)
        if (!voices_[i].loop && (oldest < 0 || voices_[i].position > voices_[oldest].position))
            oldest = i;
    if (oldest >= 0) end(oldest);
    return oldest;
}

uint32_t Mixer::start(std::shared_ptr<const AudioClip> clip, bool loop, bool oneShot,
                      const void* owner, const float* volume, float volumeScale,
                      const AudioGroup* group) {
    if (!clip) return 0;
    int slot = freeSlot();
    if (slot < 0) {
        log::warning("AUDIO", "all {} voices loop; '{}' is not played", kVoices, clip->name());
        return 0;
    }
    Voice& v = voices_[size_t(slot)];
    v.clip = std::move(clip);
    v.owner = owner;
    v.volume = volume;
    v.group = group;
    v.volumeScale = volumeScale;
    v.position = 0;
    v.loop = loop;
    v.oneShot = oneShot;
    v.active = true;
    v.generation = (v.generation + 1) & (~0u >> kSlotBits);
    // Generation 0 is skipped after the 24-bit wrap, or slot 0 would hand out the id 0 that means
    // no voice.
    if (v.generation == 0) v.generation = 1;
    // Otherwise peak() could apply the window of the slot's previous sound to the new clip.
    v.windowStamp = 0;
    v.gain = gainOf(v);
    device_.start(slot, *v.clip, loop, v.gain);
    return voiceId(slot, v.generation);
}

void Mixer::end(int slot) {
    Voice& v = voices_[size_t(slot)];
    device_.stop(slot);
    v.active = false;  // the clip stays until the slot is reused: peak() may still read it
}

void Mixer::stop(uint32_t voice) {
    if (isPlaying(voice)) end(int(voice & kSlotMask));
}

void Mixer::stopOwner(const void* owner) {
    for (int i = 0; i < kVoices; ++i)
        if (voices_[i].active && voices_[i].owner == owner) end(i);
}

void Mixer::stopClipOf(const void* owner) {
    for (int i = 0; i < kVoices; ++i)
        if (voices_[i].active && voices_[i].owner == owner && !voices_[i].oneShot) end(i);
}

void Mixer::stopAll() {
    for (int i = 0; i < kVoices; ++i)
        if (voices_[i].active) end(i);
}

bool Mixer::isPlaying(uint32_t voice) const {
    uint32_t slot = voice & kSlotMask;
    if (voice == 0 || slot >= uint32_t(kVoices)) return false;
    const Voice& v = voices_[slot];
    return v.active && v.generation == voice >> kSlotBits;
}

bool Mixer::anyPlaying(const void* owner) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.active && v.owner == owner; });
}

int Mixer::playingCount() const {
    return int(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::advance(float realSeconds, float listenerVolume) {
    // Set before the loop because gainOf() reads it for each voice.
    listener_ = std::clamp(listenerVolume, 0.0f, 1.0f);
    ++advances_;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[size_t(i)];
        if (!v.active) continue;
        float gain = gainOf(v);
        if (gain != v.gain) device_.setGain(i, v.gain = gain);
        const double length = v.clip->length();
        const double end = v.position + realSeconds;
        v.windowStamp = advances_;
        v.windowStart = v.position;
        // A one-second clip at 0.95 s, stepped by 0.1 s, sent out only its last 0.05 s.
        v.windowLength = v.loop ? double(realSeconds) : std::min(end, length) - v.position;
        v.windowGain = gain;
        if (v.loop && length > 0) {
            // The remainder also covers a step longer than the clip: 1.5 s into a 2 s loop, a 5 s
            // step reaches 6.5 and lands on 0.5.
            v.position = std::fmod(end, length);
        } else if (end >= length) {
            this->end(i);
        } else {
            v.position = end;
        }
    }
}

float Mixer::peak(const void* owner) const {
    float loudest = 0;
    for (const Voice& v : voices_) {
        // The active flag is not tested: a voice that ran out in the last advance still carries
        // its stamp and counts.
        if (v.owner != owner || v.windowStamp != advances_ || v.windowGain <= 0) continue;
        const double rate = v.clip->frequency();
        long first = long(v.windowStart * rate);
        // Rounded up and at least one frame, so a step of zero seconds still reads the sample at
        // the current position.
        long count = std::max(1L, long(std::ceil(v.windowLength * rate)));
        // Voices are compared, not summed. A sample of 16384 at gain 0.5 gives 0.25.
        loudest =
            std::max(loudest, v.windowGain * float(peakOfFrames(*v.clip, first, count)) / 32768.0f);
    }
    return loudest;
}

}  // namespace engine::audio
