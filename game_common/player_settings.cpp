/*
 * Keeps the player's settings in the stored preferences and passes them on to the audio, input and
 * screen services. No copy is held in memory: getters read the store each time and bring odd
 * values into range, and setters write the store before they apply. applyStored sends everything
 * on without writing, and resetProgress clears the other keys and the two tables.
 */
#include "game_common/player_settings.h"

#include <algorithm>
#include <string>

#include "engine_interface/audio.h"
#include "engine_interface/input.h"
#include "engine_interface/log.h"
#include "engine_interface/platform.h"
#include "engine_interface/prefs.h"
#include "engine_interface/screen.h"
#include "game_common/own_keys.h"

namespace {

constexpr int kFullSensitivity = 100;  // per cent: the look as the game made it

// Limits the value on reading as well as on writing, so a stored 250 with a range of 0 to 100
// reads as 100.
int stored(std::string_view key, int fallback, int least, int most) {
    return std::clamp(int(engine::prefs::getInt(key, fallback)), least, most);
}

bool validFrameCap(int fps) {
    return fps == 0 || fps == 30 || fps == 60;
}

void applyVolumes() {
    // The cast comes before the division: in whole numbers any volume below the maximum would
    // become 0. Half of the maximum gives 0.5.
    engine::audio::setGroupVolume(engine::AudioGroup::Music, float(PlayerSettings::musicVolume()) /
                                                                 PlayerSettings::kMaxVolume);
    engine::audio::setGroupVolume(
        engine::AudioGroup::Effects,
        float(PlayerSettings::effectsVolume()) / PlayerSettings::kMaxVolume);
}

void applyLook() {
    // Both look settings travel in one call, so changing either sends the stored value of the
    // other along with it.
    engine::input::setLookSettings(float(PlayerSettings::lookSensitivity()) / kFullSensitivity,
                                   PlayerSettings::invertLook());
}

}  // namespace

// [SECTION] The settings

int PlayerSettings::musicVolume() {
    return stored(OwnKeys::MUSIC_VOLUME, kMaxVolume, 0, kMaxVolume);
}

int PlayerSettings::effectsVolume() {
    return stored(OwnKeys::EFFECTS_VOLUME, kMaxVolume, 0, kMaxVolume);
}

int PlayerSettings::lookSensitivity() {
    return stored(OwnKeys::LOOK_SENSITIVITY, kFullSensitivity, kMinSensitivity, kMaxSensitivity);
}

bool PlayerSettings::invertLook() {
    return engine::prefs::getInt(OwnKeys::INVERT_LOOK) != 0;
}

// A phone on its battery lasts longer at 30 frames a second, so that is where it starts.
int PlayerSettings::frameCap() {
    const int fallback = engine::platform::onBattery() ? 30 : 60;
    const int fps = engine::prefs::getInt(OwnKeys::FRAME_CAP, fallback);
    // A stored 45 is not moved to the nearest cap but read as the fallback, which is worked out
    // afresh at each call.
    return validFrameCap(fps) ? fps : fallback;
}

bool PlayerSettings::fullscreen() {
    // Where full screen is not available this is false, whatever is stored.
    return engine::screen::fullscreenAvailable() && engine::prefs::getInt(OwnKeys::FULLSCREEN) != 0;
}

void PlayerSettings::setMusicVolume(int percent) {
    // Stored first, because applyVolumes reads the value back from the store; the other way round
    // it would apply the old volume.
    engine::prefs::setInt(OwnKeys::MUSIC_VOLUME, std::clamp(percent, 0, kMaxVolume));
    applyVolumes();
}

void PlayerSettings::setEffectsVolume(int percent) {
    engine::prefs::setInt(OwnKeys::EFFECTS_VOLUME, std::clamp(percent, 0, kMaxVolume));
    applyVolumes();
}

void PlayerSettings::setLookSensitivity(int percent) {
    engine::prefs::setInt(OwnKeys::LOOK_SENSITIVITY,
                          std::clamp(percent, kMinSensitivity, kMaxSensitivity));
    applyLook();
}

void PlayerSettings::setInvertLook(bool inverted) {
    engine::prefs::setInt(OwnKeys::INVERT_LOOK, inverted ? 1 : 0);
    applyLook();
}

void PlayerSettings::setFrameCap(int fps) {
    // A wrong cap is refused rather than clamped, and both the stored and the running cap stay as
    // they were.
    if (!validFrameCap(fps)) {
        engine::log::error("SETTINGS", "a frame cap of {} is none of 30, 60 or 0; it stays {}", fps,
                           frameCap());
        return;
    }
    engine::prefs::setInt(OwnKeys::FRAME_CAP, fps);
    engine::screen::setFrameCap(fps);
}

void PlayerSettings::setFullscreen(bool fullscreen) {
    // Nothing is stored either, so an earlier choice is kept.
    if (!engine::screen::fullscreenAvailable()) return;
    engine::prefs::setInt(OwnKeys::FULLSCREEN, fullscreen ? 1 : 0);
    engine::screen::setFullscreen(fullscreen);
}

void PlayerSettings::applyStored() {
    applyVolumes();
    applyLook();
    engine::screen::setFrameCap(frameCap());
    if (engine::screen::fullscreenAvailable()) engine::screen::setFullscreen(fullscreen());
}

// [SECTION] Resetting progress

void PlayerSettings::resetProgress() {
    // The play clock's key starts with "Ledger.", so it is deleted here along with the game's own
    // keys.
    for (const std::string& key : engine::prefs::keys())
        if (!key.starts_with(OwnKeys::SETTINGS_PREFIX)) engine::prefs::deleteKey(key);
    // The tables are cleared separately from the keys; one that does not open is skipped and the
    // other is still cleared.
    for (const auto* table : {&OwnKeys::LEDGER(), &OwnKeys::COIN_HISTORY()})
        if (engine::prefs::openTable(*table)) engine::prefs::clearTable(table->name);
    engine::log::info("SETTINGS", "progress reset: every stored key but the settings removed");
}
