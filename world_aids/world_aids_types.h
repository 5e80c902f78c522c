#pragma once

/// Makes the world-aid components known to scene data.
void registerWorldAidsTypes();
