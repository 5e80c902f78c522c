#pragma once
// The analytics stand-in's run state, for tests that need a fresh run.
namespace engine::analytics::detail {

void reset();  ///< Forgets the user id, the options and the start, as a new run would.

}  // namespace engine::analytics::detail
