#include "story/story_types.h"

#include "story/black_out_fade_in_out.h"

void registerStoryTypes() {
    engine::registerType<BlackOutFadeInOut>();
}
