/*
 * Introduces this folder's components and records to the engine in one call. Components go through
 * registerType, while plain structs such as AnimationTypes, which components hold in their fields,
 * go through recordOf. The headers are all included here because both templates need the complete
 * types.
 */
#include "characters/characters_types.h"

#include "characters/animation_definer.h"
#include "characters/animation_sequence_definer.h"
#include "characters/animation_types.h"
#include "characters/avatar_weight_handler.h"
#include "characters/camera_control.h"
#include "characters/footsteps_manager.h"
#include "characters/game_extras_handler.h"
#include "characters/ik_handler.h"
#include "characters/object_movement.h"
#include "characters/on_state_exit_of_animation.h"
#include "characters/player_animation_and_position_handler.h"
#include "characters/random_behaviour.h"
#include "characters/third_person_nav_mesh_follow.h"

// The recordOf results are discarded on purpose: the calls are made for their effect. A component
// added to this folder needs its own registerType line here before scene data can name it.
void registerCharactersTypes() {
    engine::registerType<CameraPositionController>();
    engine::registerType<CameraLookAtTarget>();
    engine::registerType<ThirdPersonNavMeshFollow>();
    engine::registerType<GameExtrasHandler>();
    engine::registerType<PlayerAnimationAndPositionHandler>();
    engine::registerType<AnimationDefiner>();
    engine::registerType<AnimationSequenceDefiner>();
    engine::registerType<OnStateExitOfAnimation>();
    engine::registerType<RandomBehaviour>();
    engine::registerType<IkHandler>();
    engine::registerType<AvatarWeightHandler>();
    engine::registerType<ObjectMovement>();
    engine::registerType<FootstepsManager>();
    (void)engine::recordOf<CameraTransformsWithType>();
    (void)engine::recordOf<AnimationTypes>();
    (void)engine::recordOf<Animations>();
    (void)engine::recordOf<PositionHandler>();
    (void)engine::recordOf<Entries>();
}
