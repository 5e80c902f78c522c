#pragma once
// The JSON text of scene, template and settings files: parsed into a tree under a depth limit,
// each fault naming the JSON path reached; and short excerpts of values and names for errors.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

/// The deepest nesting of arrays and objects a file may have. The game's own files reach 20;
/// whatever reads the tree recursively (the object builder, the value reader, an excerpt) then
/// stays far from the stack's end, however deep a damaged file would go.
constexpr int kMaxJsonDepth = 64;
/// The longest excerpt of a value or a name an error message quotes, in bytes. [Units: bytes]
constexpr size_t kMaxExcerpt = 60;

/// Parses a file's text. On a fault (malformed, deeper than kMaxJsonDepth, a number beyond a
/// double's range) false, with `error` naming the file, the JSON path reached and, for a fault
/// in the text, the line and column.
bool parseJson(const std::string& text, const std::string& file, Json& doc, std::string& error);

/// The value as compact JSON, cut to kMaxExcerpt bytes ("..." at the end when cut); it reads
/// no more of the value than it shows.
std::string excerpt(const Json& value);
/// The text cut to kMaxExcerpt bytes, at a whole UTF-8 character, "..." at the end when cut.
std::string excerptText(std::string_view text);

}  // namespace engine
