#pragma once
// The interface sounds of a scene: the button click, on every button loaded when it starts,
// and one-shot event sounds. One per scene with buttons; not carried over to the next scene.
// The other subsystems play the click through its face, ClickSoundPlayer.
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
    static void reflect(engine::Reflect<SoundManager>& r);
};

}  // namespace AdsPackage
