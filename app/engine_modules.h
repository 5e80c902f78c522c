#pragma once
#include "app/app_options.h"
#include "engine/core/world.h"

/// Adds the engine's modules to the world in frame order; false when the window cannot open.
bool addEngineModules(engine::World& world, const AppOptions& options);
/// Makes every component type, record and enumeration known to scene data.
void registerTypes();
