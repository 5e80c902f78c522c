#include "app_flow/sound_manager.h"

#include <vector>

#include "engine_interface/object.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"

namespace AdsPackage {

namespace {

engine::AudioSource& quietChannel(engine::Object& owner) {
    auto& source = owner.addComponent<engine::AudioSource>();
    source.loop = false;
    source.playOnAwake = false;
    return source;
}

}  // namespace

void SoundManager::awake() {
    Instance = this;
    ClickSoundPlayer::Instance = this;
}

void SoundManager::start() {
    auto& click = quietChannel(object());
    click.clip = GameSettings::getButtonClickSound();
    buttonClickAudioSource = &click;
    eventAudioSource = &quietChannel(object());

    // Buttons made later (copied dialogs) play the click from their own handlers.
    std::vector<engine::Button*> buttons;
    engine::findObjectsOfType(buttons, true);
    engine::Ref<SoundManager> self = this;
    for (auto* button : buttons)
        button->onClick.addListener([self] {
            if (self) self->playButtonClickSound();
        });
}

void SoundManager::playButtonClickSound() {
    auto* click = buttonClickAudioSource.get();
    if (!click) return;
    if (click->isPlaying()) click->stop();
    click->play();
}

void SoundManager::PlayClip(const Clip& clip) {
    if (auto* channel = eventAudioSource.get()) channel->playOneShot(clip);
}

void SoundManager::reflect(engine::Reflect<SoundManager>& r) {
    r.op<&SoundManager::playButtonClickSound>("playButtonClickSound");
}

}  // namespace AdsPackage
