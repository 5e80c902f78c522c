#pragma once

/// Makes the app-flow components and the game settings record known to scene data.
void registerAppFlowTypes();
