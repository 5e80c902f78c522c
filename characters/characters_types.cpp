#include "characters/characters_types.h"

#include "characters/camera_control.h"
#include "characters/game_extras_handler.h"
#include "characters/third_person_nav_mesh_follow.h"

void registerCharactersTypes() {
    engine::registerType<CameraPositionController>();
    engine::registerType<CameraLookAtTarget>();
    engine::registerType<ThirdPersonNavMeshFollow>();
    engine::registerType<GameExtrasHandler>();
    (void)engine::recordOf<CameraTransformsWithType>();
}
