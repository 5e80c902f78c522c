#include "characters/characters_types.h"

#include "characters/camera_control.h"
#include "characters/third_person_nav_mesh_follow.h"

void registerCharactersTypes() {
    engine::registerType<CameraPositionController>();
    engine::registerType<CameraLookAtTarget>();
    engine::registerType<ThirdPersonNavMeshFollow>();
    (void)engine::recordOf<CameraTransformsWithType>();
}
