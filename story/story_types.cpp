#include "story/story_types.h"

#include "story/black_out_fade_in_out.h"
#include "story/timed_object_handler.h"

void registerStoryTypes() {
    engine::registerType<BlackOutFadeInOut>();
    engine::registerType<TimedObjectHandler>();
    (void)engine::recordOf<ObjectsWithTime>();
}
