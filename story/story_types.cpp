/*
 * A single function passes the story's types to the engine, grouped by purpose. Components go
 * through registerType; plain structs and enums go through recordOf and enumOf, whose results are
 * dropped because only the calls matter. The function keeps no state. The field names of a
 * component stay in its own reflect(), so a new field of a known type needs no change here, while
 * a new component needs both its include and its line.
 */
#include "story/story_types.h"

#include "story/black_out_fade_in_out.h"
#include "story/chat_handler.h"
#include "story/chating_system.h"
#include "story/check_point_collector_manager.h"
#include "story/code_generator_handler.h"
#include "story/collision_handler.h"
#include "story/comment.h"
#include "story/multiple_functions_handler.h"
#include "story/my_animator_controller.h"
#include "story/objects_definer.h"
#include "story/parking_handler.h"
#include "story/rotation_handler.h"
#include "story/sounds_handler.h"
#include "story/spring_handler.h"
#include "story/texture_sequence_anim.h"
#include "story/timed_object_handler.h"
#include "story/trigger_handler.h"
#include "story/typer.h"
#include "story/ui_pop_up_animation_handler.h"
#include "story/user_input_handler.h"

void registerStoryTypes() {
    using namespace AdsPackage::Utilities;
    // Conversations, objective texts and their typing.
    engine::registerType<ChatingSystem>();
    engine::registerType<ChatHandler>();
    // Typer lives in AdsPackage itself, which the using-directive for Utilities does not open, so
    // it needs its namespace written out.
    engine::registerType<AdsPackage::Typer>();
    (void)engine::recordOf<Chats>();
    (void)engine::recordOf<ChatingManager>();
    (void)engine::recordOf<ChatPersonDetails>();
    (void)engine::recordOf<ChatsObjective>();
    (void)engine::enumOf<Chats_Person_Type>();
    // The safe's keypad.
    engine::registerType<CodeGeneratorHandler>();
    engine::registerType<UserInputHandler>();
    (void)engine::enumOf<Code_Type>();
    // Scene sounds.
    engine::registerType<SoundsHandler>();
    (void)engine::recordOf<SoundsDetails>();
    (void)engine::recordOf<SoundsAnimations>();
    (void)engine::recordOf<SoundsLoops>();
    (void)engine::enumOf<Audio_Type>();
    // Event sources and their helpers.
    engine::registerType<TriggerHandler>();
    engine::registerType<CollisionHandler>();
    engine::registerType<ParkingHandler>();
    engine::registerType<CheckPointCollectorManager>();
    // Holds its entries as a vector of ObjectsWithTime, a struct that is named among the records
    // below.
    engine::registerType<TimedObjectHandler>();
    engine::registerType<MultipleFunctionsHandler>();
    engine::registerType<MyAnimatorController>();
    engine::registerType<RotationHandler>();
    engine::registerType<Comment>();
    engine::registerType<ObjectsDefiner>();
    (void)engine::recordOf<TriggerDetails>();
    (void)engine::recordOf<CollisionDetails>();
    (void)engine::recordOf<ObjectsWithTime>();
    (void)engine::recordOf<MultipleFunctions>();
    (void)engine::enumOf<Objects_Definer>();
    // Screen effects.
    engine::registerType<BlackOutFadeInOut>();
    engine::registerType<UIPopUpAnimationHandler>();
    engine::registerType<SpringHandler>();
    // Its reflected fields are a list of texture references and a number, so it adds no struct or
    // enum to the records.
    engine::registerType<TextureSequenceAnim>();
}
