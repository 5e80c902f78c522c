/*
 * Plays effect sounds through one source and background tracks through another. A requested kind
 * is looked up in soundsDetails, and playClip() then replaces whatever the effect source holds.
 * Sound animations and loops are routines that start a clip and wait out its length; they go by
 * time and do not watch the source, so another sound played meanwhile does not shift their
 * schedule. isInAnim marks a running animation and decides whether starting another must first
 * stop the routines.
 */
#include "story/sounds_handler.h"

#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "engine_interface/random.h"

void SoundsDetails::reflect(engine::Reflect<SoundsDetails>& r) {
    r.field<&SoundsDetails::audio_Type>("audio_Type").field<&SoundsDetails::audioClip>("audioClip");
}

void SoundsAnimations::reflect(engine::Reflect<SoundsAnimations>& r) {
    r.field<&SoundsAnimations::audio_Types>("audio_Types")
        .field<&SoundsAnimations::isToAddCommonGap>("isToAddCommonGap")
        .field<&SoundsAnimations::commonGap>("commonGap");
}

void SoundsLoops::reflect(engine::Reflect<SoundsLoops>& r) {
    r.field<&SoundsLoops::audioType>("audioType").field<&SoundsLoops::loopTimes>("loopTimes");
}

namespace {

// True when `index` addresses one of `count` entries; else logs what was asked of `owner`.
bool inList(int index, size_t count, const char* what, const engine::Component& owner) {
    if (index >= 0 && size_t(index) < count) return true;
    engine::log::error("STORY", "'{}' has no {} {} (it has {})", owner.object().path(), what, index,
                       count);
    return false;
}

}  // namespace

void SoundsHandler::awake() {
    // With several handlers, the last one to wake is the one held here.
    Instance = this;
}

// [SECTION] single sounds

void SoundsHandler::playAudio(Audio_Type type) {
    if (const SoundClip* clip = mappedClip(type, "sound")) {
        playClip(*clip);
        return;
    }
    // As a clip of nothing would: the sound that was playing stops.
    if (auto* source = audioSource.get()) source->stop();
}

// An index outside the list is logged and leaves the current sound playing, whereas a kind without
// a clip stops it.
void SoundsHandler::playAudio(int index) {
    if (inList(index, soundsDetails.size(), "sound", *this))
        playClip(soundsDetails[size_t(index)].audioClip);
}

void SoundsHandler::playClip(const SoundClip& toPlayClip) {
    auto* source = audioSource.get();
    if (!source) {
        engine::log::error("STORY", "'{}' has no audio source for its sounds", object().path());
        return;
    }
    if (source->isPlaying()) source->stop();
    source->clip = toPlayClip;
    source->play();
}

// The pointer leads into soundsDetails, so it holds only while that list is unchanged.
const SoundClip* SoundsHandler::getAudioClipOfType(Audio_Type type) const {
    for (const SoundsDetails& d : soundsDetails)
        if (d.audio_Type == type) return &d.audioClip;
    return nullptr;
}

// The clip of `type`, or nullptr with a log line naming the kind that has none.
const SoundClip* SoundsHandler::mappedClip(Audio_Type type, const char* what) const {
    const SoundClip* clip = getAudioClipOfType(type);
    // A kind counts as missing when it has no entry and also when its entry holds an empty
    // reference. Callers can therefore go straight on to clip->get()->length().
    if (clip && *clip) return clip;
    engine::log::warning("STORY", "'{}' has no clip for {}; the {} is silent", object().path(),
                         engine::enumName(type), what);
    return nullptr;
}

// [SECTION] sound animations and loops

void SoundsHandler::playAnimationOfSounds(int index) {
    if (!inList(index, soundsAnimations.size(), "sound animation", *this)) return;
    // While no animation runs nothing is stopped, so a sound loop under way continues beside the
    // new animation.
    if (isInAnim) {
        stopAllRoutines();
        // Cleared here because a stopped routine never reaches the line at its end that does so.
        isInAnim = false;
    }
    startRoutine(soundAnimation(index));
}

engine::Routine SoundsHandler::soundAnimation(int index) {
    isInAnim = true;
    const SoundsAnimations& animation = soundsAnimations[size_t(index)];
    // The gap follows the last sound too, and isInAnim stays true through it: clips of 1 and 2
    // seconds with a gap of 0.5 take 1.5 + 2.5 = 4 seconds.
    const float gap = animation.isToAddCommonGap ? animation.commonGap : 0;
    for (const Audio_Type type : animation.audio_Types) {
        // Without a clip there is no length to wait: the kind is left out.
        const SoundClip* clip = mappedClip(type, "step of a sound animation");
        if (!clip) continue;
        playClip(*clip);
        co_await engine::wait::seconds(clip->get()->length() + gap);
    }
    // When no kind in the list has a clip, nothing is awaited and the flag drops again at once.
    isInAnim = false;
}

void SoundsHandler::startSoundLoop(int index) {
    // A loop does not set isInAnim, so isInAnimation() does not report it.
    if (inList(index, soundsLoopsAnim.size(), "sound loop", *this)) startRoutine(soundLoop(index));
}

engine::Routine SoundsHandler::soundLoop(int index) {
    const SoundsLoops& loop = soundsLoopsAnim[size_t(index)];
    const SoundClip* clip = mappedClip(loop.audioType, "sound loop");
    auto* source = audioSource.get();
    // Without a clip or a source the rounds are skipped, but the closing log line is still
    // written.
    if (clip && source) {
        // Set once: a sound played meanwhile replaces the clip of the later rounds.
        source->clip = *clip;
        // Read once, so each round waits for the loop's own clip even if another has taken its
        // place on the source.
        const float length = clip->get()->length();
        // Three rounds of a 2-second clip take 6 seconds, as the last one is waited out too. A
        // count of zero or less plays nothing.
        for (int i = 0; i < loop.loopTimes; ++i) {
            // The source is fetched anew each round because it may have gone during the wait; the
            // remaining rounds then pass in silence.
            if (auto* s = audioSource.get()) s->play();
            co_await engine::wait::seconds(length);
        }
    }
    engine::log::write(engine::log::Level::Info, "End");
}

// [SECTION] background

const SoundClip* SoundsHandler::getRandomMainClip() const {
    // An empty list has no valid index to draw. With three clips the draw below gives 0, 1 or 2,
    // as the upper bound is exclusive.
    if (mainAudioClips.empty()) return nullptr;
    return &mainAudioClips[size_t(engine::random::range(0, int(mainAudioClips.size())))];
}

void SoundsHandler::setRandomAudioClip() {
    auto* source = mainAudioSource.get();
    const SoundClip* clip = getRandomMainClip();
    // When both are missing, the message names the source.
    if (!source || !clip) {
        engine::log::error("STORY", "'{}' has no {} for a background track", object().path(),
                           source ? "clip" : "background source");
        return;
    }
    // Activated before play(), so a track can be started on a source whose object was hidden.
    source->object().setActive(true);
    source->clip = *clip;
    source->play();
}

void SoundsHandler::reflect(engine::Reflect<SoundsHandler>& r) {
    // Both playAudio overloads are registered under one name; the casts choose between them, as
    // the bare name would be ambiguous.
    r.field<&SoundsHandler::mainAudioSource>("mainAudioSource")
        .field<&SoundsHandler::audioSource>("audioSource")
        .field<&SoundsHandler::mainAudioClips>("mainAudioClips")
        .field<&SoundsHandler::soundsDetails>("soundsDetails")
        .field<&SoundsHandler::soundsLoopsAnim>("soundsLoopsAnim")
        .field<&SoundsHandler::soundsAnimations>("soundsAnimations")
        .op<static_cast<void (SoundsHandler::*)(Audio_Type)>(&SoundsHandler::playAudio)>(
            "playAudio")
        .op<static_cast<void (SoundsHandler::*)(int)>(&SoundsHandler::playAudio)>("playAudio")
        .op<&SoundsHandler::playAnimationOfSounds>("playAnimationOfSounds")
        .op<&SoundsHandler::startSoundLoop>("startSoundLoop")
        .op<&SoundsHandler::setRandomAudioClip>("setRandomAudioClip");
}
