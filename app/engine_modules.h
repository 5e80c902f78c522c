#pragma once
#include "app/app_options.h"
#include "engine/core/world.h"

namespace engine {
class Window;
}

/// Adds the engine's modules to the world in frame order; `window` is null when headless.
void addEngineModules(engine::World& world, const AppOptions& options,
                      engine::Window* window = nullptr);
/// Makes every component type, record and enumeration known to scene data.
void registerTypes();
