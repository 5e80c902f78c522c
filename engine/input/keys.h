#pragma once
// The keys the game can ask for, by index, and their names; the gamepad's buttons by name.
#include <optional>
#include <string_view>

#include "engine_interface/input.h"

namespace engine::input {

/// Index of a key name (case-insensitive), or -1.
int keyIndex(std::string_view name);
/// The number of keys (indices are 0..kKeyCount-1).
inline constexpr int kKeyCount = 26 + 10 + 12 + 16;
std::string_view keyName(int index);

/// A gamepad button's name as scripts write it ("South", "DpadUp", ...).
std::string_view padButtonName(PadButton button);
/// The button of a name (exact case), if it is one.
std::optional<PadButton> padButtonNamed(std::string_view name);

}  // namespace engine::input
