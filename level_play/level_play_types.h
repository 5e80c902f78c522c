#pragma once

/// Makes the level-play components, records and enumerations known to scene data.
void registerLevelPlayTypes();
