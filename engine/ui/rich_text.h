#pragma once
// Rich text: the colour tags of a text resolved into coloured code points.
#include <string_view>
#include <vector>

#include "engine_interface/math.h"

namespace engine {

struct RichChar {
    char32_t codePoint;
    Color color;          ///< The tag's colour, for tagged characters.
    bool tagged = false;  ///< false: drawn in the text's own colour.
};

/// The colour a character is drawn in: its tag's (with alpha times the text's), else the text's.
inline Color drawColor(const Color& tag, bool tagged, const Color& text) {
    return tagged ? Color{tag.r, tag.g, tag.b, tag.a * text.a} : text;
}

/// Fills `out` with the characters of `text` to draw. With `tags`, `<color=NAME>`,
/// `<color=#RRGGBB>` and `<color=#RRGGBBAA>` colour the text up to the matching `</color>` or
/// the end; a closing tag with none open is dropped; anything else in angle brackets is text.
/// Bad UTF-8 is skipped.
void parseRichText(std::string_view text, bool tags, std::vector<RichChar>& out);

/// The colour of a tag value ("red", "#ff000080"); false when it names none.
bool parseColorTagValue(std::string_view value, Color& out);

}  // namespace engine
