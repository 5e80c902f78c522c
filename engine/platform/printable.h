#pragma once
// Outside text (a link, a downloaded address) as a log line may quote it.
#include <string>
#include <string_view>

namespace engine::platform {

/// Longest piece of outside text quoted in a message. [Units: bytes]
constexpr size_t kMaxQuoted = 200;

/// `text` with control bytes shown as \xNN, cut to kMaxQuoted bytes ("..." at the end when cut).
std::string printable(std::string_view text);

}  // namespace engine::platform
