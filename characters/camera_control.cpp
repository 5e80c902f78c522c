/*
 * Moves one story camera between authored places and swaps it with the main camera held by
 * GameManager. CameraPositionController does the placing and showing; CameraLookAtTarget, found on
 * the story camera in start, does the turning and is steered through its target and its enabled
 * flag. Showing a place hides the main camera, and turnOffCamera brings it back.
 */
#include "characters/camera_control.h"

#include <string>

#include "engine_interface/log.h"
#include "game_common/scene_objects.h"
#include "level_play/game_manager.h"

namespace {

// Without a GameManager this does nothing, and the story camera is still switched.
void setMainCameraActive(bool active) {
    if (GameManager::Instance) setActive(GameManager::Instance->mainCamera, active);
}

}  // namespace

void CameraTransformsWithType::reflect(engine::Reflect<CameraTransformsWithType>& r) {
    r.field<&CameraTransformsWithType::camTransform>("camTransform")
        .field<&CameraTransformsWithType::isLookAtTarget>("isLookAtTarget")
        .field<&CameraTransformsWithType::target>("target");
}

// Without a target the camera keeps the rotation it was placed with.
void CameraLookAtTarget::lateUpdate() {
    if (target) transform().lookAt(target->transform().position(), engine::kUp);
}

void CameraLookAtTarget::reflect(engine::Reflect<CameraLookAtTarget>& r) {
    r.field<&CameraLookAtTarget::target>("target");
}

void CameraPositionController::awake() {
    Instance = this;
}

// Looked up once, so objectiveCam must be assigned by now; until this has run, the calls that
// steer the looking-at skip it.
void CameraPositionController::start() {
    if (objectiveCam) lookAtTarget = objectiveCam->getComponent<CameraLookAtTarget>();
}

void CameraPositionController::placeCamera(const engine::Object& place) {
    if (!objectiveCam) return;
    objectiveCam->transform().setPosition(place.transform().position());
    objectiveCam->transform().setRotation(place.transform().rotation());
}

void CameraPositionController::setCameraPosition(int index) {
    // Checked before anything is touched, so a bad index leaves both cameras as they were.
    if (index < 0 || size_t(index) >= transformsWithTypes.size()) {
        engine::log::error("CAMERA", "'{}' has no camera position {} (it has {})", object().path(),
                           index, transformsWithTypes.size());
        return;
    }
    const CameraTransformsWithType& position = transformsWithTypes[size_t(index)];
    setMainCameraActive(false);
    // A place without a camTransform keeps the story camera where it stands and still applies the
    // rest.
    if (position.camTransform) placeCamera(*position.camTransform);
    if (auto* look = lookAtTarget.get()) {
        // The target is replaced only for a place that uses it; any other place switches the
        // component off and leaves the old target on it.
        if (position.isLookAtTarget) look->target = position.target;
        look->setEnabled(position.isLookAtTarget);
    }
    setActive(objectiveCam, true);
    // Again: showing the story camera may have woken something that showed the main one.
    setMainCameraActive(false);
}

// Does not show the story camera or change its target. With null the camera stays where it is, but
// looking-at is still switched on.
void CameraPositionController::setLookAtTargetCam(engine::Object* watchTransform) {
    if (watchTransform) placeCamera(*watchTransform);
    if (auto* look = lookAtTarget.get()) look->setEnabled(true);
}

void CameraPositionController::setTarget(engine::Object* transform) {
    if (auto* look = lookAtTarget.get()) look->target = transform;
}

void CameraPositionController::turnOffCamera() {
    setActive(objectiveCam, false);
    setMainCameraActive(true);
}

void CameraPositionController::reflect(engine::Reflect<CameraPositionController>& r) {
    r.field<&CameraPositionController::objectiveCam>("objectiveCam")
        .field<&CameraPositionController::transformsWithTypes>("transformsWithTypes")
        .op<&CameraPositionController::setCameraPosition>("setCameraPosition")
        .op<&CameraPositionController::setLookAtTargetCam>("setLookAtTargetCam")
        .op<&CameraPositionController::setTarget>("setTarget")
        .op<&CameraPositionController::turnOffCamera>("turnOffCamera");
}
