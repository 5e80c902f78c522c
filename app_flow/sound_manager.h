#pragma once
// The interface sounds of the app: the button click, on every button of each scene loaded while
// it lives, and one-shot event sounds. Made once from its template and kept across scene
// changes. The other subsystems play the click through its face, ClickSoundPlayer.
#include "engine_interface/audio.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "game_common/button_feedback.h"
#include "game_common/game_settings.h"

namespace AdsPackage {

class SoundManager : public ClickSoundPlayer {
public:
    static constexpr const char* kTypeName = "SoundManager";

    static inline engine::Ref<SoundManager> Instance;
    engine::Ref<engine::AudioSource> buttonClickAudioSource;  ///< Made on start; plays the click.
    engine::Ref<engine::AudioSource> eventAudioSource;  ///< Made on start; plays event sounds.

    /// Restarts the settings' button-click sound on the click channel.
    void playButtonClickSound() override;
    /// Plays `clip` once on the event channel, over whatever it plays.
    void PlayClip(const Clip& clip);

    void awake();
    void start();
    void update();  ///< Hooks the buttons of a scene that replaced the last one.
    static void reflect(engine::Reflect<SoundManager>& r);

private:
    void hookSceneButtons();
    unsigned hookedScene_ = 0;  ///< The scene load whose buttons click.
};

}  // namespace AdsPackage
