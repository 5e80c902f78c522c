#include "app/engine_modules.h"
#include "app_flow/game_settings.h"
#include "engine_interface/animation.h"
#include "engine_interface/audio.h"
#include "engine_interface/navigation.h"
#include "engine_interface/physics.h"
#include "engine_interface/player.h"
#include "engine_interface/render.h"
#include "engine_interface/touch_controls.h"
#include "engine_interface/ui.h"

namespace {

void registerEngineTypes() {
    using namespace engine;
    registerType<Animator>();
    registerType<AudioSource>();
    registerType<Collider>();
    registerType<Rigidbody>();
    registerType<NavMeshSurface>();
    registerType<NavMeshAgent>();
    registerType<PlayerCharacter>();
    registerType<ThirdPersonCamera>();
    registerType<Camera>();
    registerType<MeshRenderer>();
    registerType<LineRenderer>();
    registerType<Light>();
    registerType<Canvas>();
    registerType<CanvasScaler>();
    registerType<RectTransform>();
    registerType<Image>();
    registerType<Text>();
    registerType<Button>();
    registerType<Slider>();
    registerType<InputField>();
    registerType<Joystick>();
    registerType<TouchPad>();
}

}  // namespace

void registerTypes() {
    registerEngineTypes();
    (void)engine::recordOf<AdsPackage::GameSettings>();
}
