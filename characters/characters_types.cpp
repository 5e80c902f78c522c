#include "characters/characters_types.h"

#include "characters/camera_control.h"

void registerCharactersTypes() {
    engine::registerType<CameraPositionController>();
    engine::registerType<CameraLookAtTarget>();
    (void)engine::recordOf<CameraTransformsWithType>();
}
