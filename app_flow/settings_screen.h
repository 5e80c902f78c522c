#pragma once
// The settings screen, a copy of the "SettingsScreen" template opened from the main menu's and
// the pause screen's gear button (SettingsOpener): music and effects volume, look sensitivity,
// inverted look, the frame cap, fullscreen (on desktop only), and resetting progress behind a
// confirmation. Every change is stored and applied at once (PlayerSettings). While it is open
// the back key closes it (or its confirmation) instead of opening the exit dialog.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

namespace AdsPackage {

class SettingsScreen : public engine::Component {
public:
    static constexpr const char* kTypeName = "SettingsScreen";
    /// Sensitivity is stored in steps of this many per cent.
    static constexpr int kSensitivityStep = 5;

    engine::Ref<engine::Slider> musicSlider;    ///< 0..100
    engine::Ref<engine::Text> musicValue;       ///< "80%"
    engine::Ref<engine::Slider> effectsSlider;  ///< 0..100
    engine::Ref<engine::Text> effectsValue;
    engine::Ref<engine::Slider> sensitivitySlider;  ///< PlayerSettings' range
    engine::Ref<engine::Text> sensitivityValue;
    engine::Ref<engine::Text> invertLookLabel;  ///< "ON" / "OFF"
    engine::Ref<engine::Text> frameCapLabel;    ///< "30 FPS", "60 FPS", "UNCAPPED"
    engine::Ref<engine::Object> fullscreenRow;  ///< Hidden where the app always fills the screen.
    engine::Ref<engine::Text> fullscreenLabel;
    engine::Ref<engine::Object> confirmPanel;  ///< "Reset all progress?" with YES and NO.

    void MusicChanged();
    void EffectsChanged();
    void SensitivityChanged();
    void ToggleInvertLook();
    void NextFrameCap();  ///< 30, 60, uncapped, and round again.
    void ToggleFullscreen();
    void AskResetProgress();
    void ConfirmResetProgress();  ///< Resets, then goes to the main menu, fresh.
    void CancelResetProgress();
    void Close();

    void start();
    void update();
    void onDestroy();
    static void reflect(engine::Reflect<SettingsScreen>& r);

private:
    void show();
    bool filling_ = false;      ///< The sliders are being set from the settings.
    bool tookBackKey_ = false;  ///< The scene's back handler was switched off for us.
};

}  // namespace AdsPackage
