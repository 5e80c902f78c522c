#pragma once
// Reading UTF-8 one code point at a time, and counting and cutting texts by code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kInvalid = 0xFFFFFFFF;

/// The code point at `pos` and advances `pos` past it; kInvalid (one byte skipped) for a bad
/// or cut-off sequence, so a text typed one unit at a time never shows half a character.
char32_t next(std::string_view text, size_t& pos);
/// Appends the UTF-8 bytes of a code point.
void append(std::string& out, char32_t codePoint);

/// Code points of a text, counting each byte that does not continue a sequence.
size_t codePointCount(std::string_view text);
/// Cuts a text after `count` code points.
void keepCodePoints(std::string& text, size_t count);
/// Removes the last code point (Backspace).
void dropLast(std::string& text);

}  // namespace engine::utf8
