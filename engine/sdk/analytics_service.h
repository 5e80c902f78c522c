#pragma once
// The analytics stand-in's own side: what it recorded, and its run state for tests.
#include <string>
#include <vector>

namespace engine::analytics {

/// The names of the events recorded in the data folder, oldest first; a line that is no event
/// record (a write cut short) is logged and left out.
std::vector<std::string> recordedEvents();

}  // namespace engine::analytics

namespace engine::analytics::detail {

void reset();  ///< Forgets the user id, the options and the start, as a new run would.

}  // namespace engine::analytics::detail
