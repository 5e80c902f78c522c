#pragma once
// Stored settings: named 32-bit ints and strings that survive restarts.
// Reads come from memory; the writes of a frame are committed together at its end.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::prefs {

int32_t getInt(std::string_view key, int32_t defaultValue = 0);
void setInt(std::string_view key, int32_t value);
std::string getString(std::string_view key, std::string_view defaultValue = {});
void setString(std::string_view key, std::string_view value);
bool hasKey(std::string_view key);

}  // namespace engine::prefs
