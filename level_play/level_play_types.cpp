/*
 * Registers six component types, then asks for the descriptions of three records and two
 * enumerations, discarding the results because only the call matters. For Count_Type that call
 * builds the value table, a static made on first use.
 */
#include "level_play/level_play_types.h"

#include "level_play/game_manager.h"
#include "level_play/goal_counter_handler.h"
#include "level_play/starting_anim_handler.h"
#include "level_play/starting_guid_line_handler.h"
#include "level_play/timer.h"
#include "level_play/ui_toggle_handler.h"

void registerLevelPlayTypes() {
    engine::registerType<GameManager>();
    engine::registerType<Timer>();
    engine::registerType<GoalCounterHandler>();
    engine::registerType<StartingAnimHandler>();
    engine::registerType<StartingGuidLineHandler>();
    engine::registerType<UIToggleHandler>();
    (void)engine::recordOf<LevelInfo>();
    (void)engine::recordOf<FreeModeInfo>();
    (void)engine::recordOf<ObjectiveInfo>();
    (void)engine::enumOf<LevelCompleteStatus>();
    (void)engine::enumOf<Count_Type>();
}
