#pragma once
// The keys the game can ask for, by index, and their names.
#include <string_view>

namespace engine::input {

/// Index of a key name (case-insensitive), or -1.
int keyIndex(std::string_view name);
/// The number of keys (indices are 0..kKeyCount-1).
inline constexpr int kKeyCount = 26 + 10 + 12 + 16;
std::string_view keyName(int index);

}  // namespace engine::input
