#include "app_flow/sound_manager.h"

#include <vector>

#include "engine_interface/log.h"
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

// The app keeps one manager; a scene that brings its own leaves the kept one in charge, or its
// buttons would click twice.
void SoundManager::awake() {
    if (Instance && Instance.get() != this) {
        engine::log::write(engine::log::Level::Warning, "Already Instance defined");
        setEnabled(false);
        return;
    }
    Instance = this;
    ClickSoundPlayer::Instance = this;
}

void SoundManager::start() {
    auto& click = quietChannel(object());
    click.clip = GameSettings::getButtonClickSound();
    buttonClickAudioSource = &click;
    eventAudioSource = &quietChannel(object());

    hookSceneButtons();
}

void SoundManager::update() {
    if (engine::scenes::loadCount() != hookedScene_) hookSceneButtons();
}

// Every button of the loaded scene, active or not; kept objects (this one among them) bring
// their own clicks. Buttons made later (copied dialogs) play the click from their handlers.
void SoundManager::hookSceneButtons() {
    hookedScene_ = engine::scenes::loadCount();
    std::vector<engine::Button*> buttons;
    for (engine::Object* root : engine::rootObjects())
        if (!root->isKept()) root->getComponentsInChildren(buttons, true);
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
