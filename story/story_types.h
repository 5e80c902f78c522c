#pragma once

/// Makes the story components known to scene data.
void registerStoryTypes();
