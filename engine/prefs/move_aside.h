#pragma once
// Keeping a damaged database file for inspection instead of overwriting it.
#include <string>

namespace engine {

/// Renames `path` and its -wal, -shm and -journal companions to `path`.damaged-<UTC time>
/// (with -2, -3... if taken); returns the new name of `path`, or "" when it could not be moved.
std::string moveAside(const std::string& path);

}  // namespace engine
