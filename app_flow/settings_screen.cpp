/*
 * Shows the stored player settings and writes each change back through PlayerSettings. start()
 * takes the back key from the scene's handler and fills the controls; from then on each handler
 * stores its value and rewrites its label from what PlayerSettings reports. While show() fills the
 * sliders, filling_ silences their handlers. onDestroy() returns the back key, so it comes back
 * however the screen goes away.
 */
#include "app_flow/settings_screen.h"

#include <cmath>
#include <string>

#include "app_flow/game_back_handler.h"
#include "app_flow/scene_hand_over.h"
#include "engine_interface/audio.h"
#include "engine_interface/input.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/time.h"
#include "game_common/button_feedback.h"
#include "game_common/game_settings.h"
#include "game_common/player_settings.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"

namespace AdsPackage {

namespace {

std::string percent(int value) {
    return std::to_string(value) + "%";
}

const char* onOff(bool on) {
    return on ? "ON" : "OFF";
}

// A cap of 0 stands for no cap, so it gets a word instead of "0 FPS".
std::string frameCapText(int fps) {
    return fps == 0 ? "UNCAPPED" : std::to_string(fps) + " FPS";
}

// Rounds to the nearest whole number, so 79.6 gives 80 where a plain cast would give 79. A slider
// that is not set reads as 0.
int sliderValue(const engine::Ref<engine::Slider>& slider) {
    return slider ? int(std::lround(slider->value())) : 0;
}

}  // namespace

// [SECTION] Opening and closing

void SettingsScreen::start() {
    // The back key is ours while we are open; the scene's handler gets it back when we go.
    if (auto* back = GameBackHandler::Instance.get(); back && back->enabled()) {
        back->setEnabled(false);
        // Remembered so that onDestroy() switches on only a handler that this screen switched off;
        // one that was already off stays off.
        tookBackKey_ = true;
    }
    setActive(confirmPanel, false);
    // The row is shown only where fullscreen can be switched.
    setActive(fullscreenRow, engine::screen::fullscreenAvailable());
    show();
}

// Polls the key itself, since the scene's handler is off. An open confirmation takes the press
// first, so one press never closes both it and the screen.
void SettingsScreen::update() {
    if (!engine::input::getKeyDown(GameBackHandler::kBackKey)) return;
    if (confirmPanel && confirmPanel->activeSelf())
        CancelResetProgress();
    else
        Close();
}

void SettingsScreen::onDestroy() {
    // The handler is looked up again instead of being kept from start(), since it may be gone by
    // now, as when the whole scene is replaced.
    if (auto* back = GameBackHandler::Instance.get(); back && tookBackKey_) back->setEnabled(true);
}

void SettingsScreen::Close() {
    playClickSound();
    // Giving the back key back is left to onDestroy().
    engine::destroy(object());
}

void SettingsScreen::show() {
    // Slider handlers that run while this is set return at once, so filling the screen stores
    // nothing. Otherwise a stored sensitivity of 52 could be rewritten as 50 just by opening the
    // settings.
    filling_ = true;
    if (auto* s = musicSlider.get()) s->setValue(float(PlayerSettings::musicVolume()));
    if (auto* s = effectsSlider.get()) s->setValue(float(PlayerSettings::effectsVolume()));
    if (auto* s = sensitivitySlider.get()) {
        // The range is set before the value, so the value is placed within the limits it belongs
        // to.
        s->minValue = float(PlayerSettings::kMinSensitivity);
        s->maxValue = float(PlayerSettings::kMaxSensitivity);
        s->setValue(float(PlayerSettings::lookSensitivity()));
    }
    filling_ = false;
    // The labels are written here because the slider handlers, which otherwise update them, are
    // silent during the filling.
    setText(musicValue, percent(PlayerSettings::musicVolume()));
    setText(effectsValue, percent(PlayerSettings::effectsVolume()));
    setText(sensitivityValue, percent(PlayerSettings::lookSensitivity()));
    setText(invertLookLabel, onOff(PlayerSettings::invertLook()));
    setText(frameCapLabel, frameCapText(PlayerSettings::frameCap()));
    setText(fullscreenLabel, onOff(PlayerSettings::fullscreen()));
}

// [SECTION] The settings

void SettingsScreen::MusicChanged() {
    if (filling_) return;
    PlayerSettings::setMusicVolume(sliderValue(musicSlider));
    // Reads the setting back instead of reusing the slider's number, so the label shows what was
    // really stored.
    setText(musicValue, percent(PlayerSettings::musicVolume()));
}

void SettingsScreen::EffectsChanged() {
    if (filling_) return;
    PlayerSettings::setEffectsVolume(sliderValue(effectsSlider));
    setText(effectsValue, percent(PlayerSettings::effectsVolume()));
}

void SettingsScreen::SensitivityChanged() {
    if (filling_) return;
    // Rounds to the nearest step: 52 / 5 is 10.4, which gives 10 and so 50, while 53 / 5 is 10.6,
    // which gives 11 and so 55. The division is done in double because whole-number division would
    // turn 53 into 50.
    const int stepped =
        int(std::lround(double(sliderValue(sensitivitySlider)) / kSensitivityStep)) *
        kSensitivityStep;
    PlayerSettings::setLookSensitivity(stepped);
    // The label shows the stepped value; the slider's handle is left where the player dragged it.
    setText(sensitivityValue, percent(PlayerSettings::lookSensitivity()));
}

void SettingsScreen::ToggleInvertLook() {
    PlayerSettings::setInvertLook(!PlayerSettings::invertLook());
    setText(invertLookLabel, onOff(PlayerSettings::invertLook()));
    playClickSound();
}

void SettingsScreen::NextFrameCap() {
    const int fps = PlayerSettings::frameCap();
    // 30 goes to 60, 60 to 0 (uncapped), and 0 or any other stored value to 30, so an unexpected
    // cap finds its way back into the round.
    PlayerSettings::setFrameCap(fps == 30 ? 60 : fps == 60 ? 0 : 30);
    setText(frameCapLabel, frameCapText(PlayerSettings::frameCap()));
    playClickSound();
}

void SettingsScreen::ToggleFullscreen() {
    PlayerSettings::setFullscreen(!PlayerSettings::fullscreen());
    // Asks for the state again after the change, so the label follows the setting and not the tap.
    setText(fullscreenLabel, onOff(PlayerSettings::fullscreen()));
    playClickSound();
}

// [SECTION] Resetting progress

void SettingsScreen::AskResetProgress() {
    setActive(confirmPanel, true);
    playClickSound();
}

void SettingsScreen::CancelResetProgress() {
    setActive(confirmPanel, false);
    playClickSound();
}

// The scene in play holds the old progress (coins shown, a shop laid out): the main menu is
// loaded afresh, unpaused and unmuted as leaving the pause screen for home leaves it.
void SettingsScreen::ConfirmResetProgress() {
    playClickSound();
    PlayerSettings::resetProgress();
    setActive(confirmPanel, false);
    // When another scene change is already pending this one is refused: the progress is reset by
    // then, but time scale and volume stay as they are.
    if (!loadThroughLoadingScene(PrefsConstants::MAIN_MENU_SCENE_NAME())) return;
    engine::time::setTimeScale(GameSettings::getResumedTimeScale());
    // Like the time scale, the listener volume is not tied to this screen, so it is put back by
    // hand before the menu comes up.
    engine::audio::setListenerVolume(1);
}

void SettingsScreen::reflect(engine::Reflect<SettingsScreen>& r) {
    using S = SettingsScreen;
    r.field<&S::musicSlider>("musicSlider")
        .field<&S::musicValue>("musicValue")
        .field<&S::effectsSlider>("effectsSlider")
        .field<&S::effectsValue>("effectsValue")
        .field<&S::sensitivitySlider>("sensitivitySlider")
        .field<&S::sensitivityValue>("sensitivityValue")
        .field<&S::invertLookLabel>("invertLookLabel")
        .field<&S::frameCapLabel>("frameCapLabel")
        .field<&S::fullscreenRow>("fullscreenRow")
        .field<&S::fullscreenLabel>("fullscreenLabel")
        .field<&S::confirmPanel>("confirmPanel")
        .op<&S::MusicChanged>("MusicChanged")
        .op<&S::EffectsChanged>("EffectsChanged")
        .op<&S::SensitivityChanged>("SensitivityChanged")
        .op<&S::ToggleInvertLook>("ToggleInvertLook")
        .op<&S::NextFrameCap>("NextFrameCap")
        .op<&S::ToggleFullscreen>("ToggleFullscreen")
        .op<&S::AskResetProgress>("AskResetProgress")
        .op<&S::ConfirmResetProgress>("ConfirmResetProgress")
        .op<&S::CancelResetProgress>("CancelResetProgress")
        .op<&S::Close>("Close");
}

}  // namespace AdsPackage
