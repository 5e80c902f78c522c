#pragma once

/// Makes the character and camera components and records known to scene data.
void registerCharactersTypes();
