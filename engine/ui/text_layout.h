#pragma once
// Placing the glyphs of a text in its box: line breaks, wrapping, alignment, truncation.
#include <span>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine_interface/ui.h"

namespace engine {

struct TextStyle {
    float fontSize = 14;  ///< Canvas units per em.
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
};

/// One glyph quad, in canvas units from the top left of the text's box, y down.
struct PlacedGlyph {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
    Color color;  ///< See RichChar.
    bool tagged;
};

/// Lays out `chars` in a box of `boxSize` canvas units; fills `out` with the visible glyphs.
/// Returns the number of lines kept.
int layoutText(const Font& font, std::span<const RichChar> chars, const TextStyle& style,
               Vec2 boxSize, std::vector<PlacedGlyph>& out);

}  // namespace engine
