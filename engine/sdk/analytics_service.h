#pragma once
// The analytics stand-in's own side: what it recorded, and its run state. One run of the game
// is one world, so each world keeps its own run state (made on first use) and a test's world
// starts as a fresh run.
#include <string>
#include <vector>

#include "engine/core/module.h"
#include "engine_interface/analytics_sdk.h"

namespace engine::analytics {

struct Service : Module {
    std::string userId;
    StartOptions options;
    bool started = false;
};

/// The names of the events recorded in the data folder, oldest first; a line that is no event
/// record (a write cut short) is logged and left out.
std::vector<std::string> recordedEvents();

namespace detail {

void reset();  ///< Forgets the current world's user id, options and start, as a new run would.

}  // namespace detail
}  // namespace engine::analytics
