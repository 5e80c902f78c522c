#include "engine/ui/text_layout.h"

#include <cmath>

namespace engine {
namespace {

struct Line {
    size_t begin, end;  ///< Characters drawn on the line (trailing spaces and the break excluded).
    float width;
};

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

float advanceOf(const Font& font, char32_t c, float scale) {
    if (c == '\t') return 4 * advanceOf(font, ' ', scale);
    if (c < 0x20) return 0;
    const Font::Glyph* g = font.glyph(c);
    return g ? g->advance * scale : 0;
}

// Breaks at "\n", and where wrapping, at the last space before the character that would leave
// the width (inside a word when the word alone is wider).
void breakLines(const Font& font, std::span<const RichChar> chars, float scale, float maxWidth,
                bool wrap, std::vector<Line>& lines) {
    constexpr size_t kNone = SIZE_MAX;
    size_t begin = 0;
    for (;;) {
        float width = 0;
        size_t lastSpace = kNone, end = chars.size(), next = kNone;
        for (size_t i = begin; i < chars.size(); ++i) {
            char32_t c = chars[i].codePoint;
            if (c == '\n') {
                end = i;
                next = i + 1;
                break;
            }
            float a = advanceOf(font, c, scale);
            if (wrap && !isSpace(c) && i > begin && width + a > maxWidth + 0.01f) {
                end = lastSpace != kNone ? lastSpace : i;
                next = lastSpace != kNone ? lastSpace + 1 : i;
                break;
            }
            if (isSpace(c)) lastSpace = i;
            width += a;
        }
        // Trailing spaces do not count for alignment.
        while (end > begin && isSpace(chars[end - 1].codePoint))
            --end;
        float drawn = 0;
        for (size_t k = begin; k < end; ++k)
            drawn += advanceOf(font, chars[k].codePoint, scale);
        lines.push_back({begin, end, drawn});
        if (next == kNone) return;
        begin = next;
    }
}

}  // namespace

int layoutText(const Font& font, std::span<const RichChar> chars, const TextStyle& style, Vec2 box,
               std::vector<PlacedGlyph>& out) {
    out.clear();
    if (font.emPixels() <= 0 || style.fontSize <= 0) return 0;
    float scale = style.fontSize / font.emPixels();
    float lineHeight = font.lineHeight() * scale * style.lineSpacing;
    std::vector<Line> lines;
    breakLines(font, chars, scale, box.x, style.horizontalOverflow == HorizontalWrapMode::Wrap,
               lines);

    size_t kept = lines.size();
    if (style.verticalOverflow == VerticalWrapMode::Truncate) {
        // A line is kept while its em box lies inside the height.
        kept = 0;
        while (kept < lines.size() && kept * lineHeight + style.fontSize <= box.y + 0.5f)
            ++kept;
    }
    int column = int(style.alignment) % 3, row = int(style.alignment) / 3;
    float blockHeight = kept * lineHeight;
    float top = row == 0 ? 0 : row == 1 ? (box.y - blockHeight) * 0.5f : box.y - blockHeight;
    // The line's spare height (line spacing and gap) is shared above and below its glyphs.
    float baselineInLine =
        (lineHeight - (font.ascent() + font.descent()) * scale) * 0.5f + font.ascent() * scale;

    for (size_t l = 0; l < kept; ++l) {
        const Line& line = lines[l];
        float x = column == 0 ? 0 : column == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
        float baseline = top + l * lineHeight + baselineInLine;
        for (size_t i = line.begin; i < line.end; ++i) {
            char32_t c = chars[i].codePoint;
            float a = advanceOf(font, c, scale);
            const Font::Glyph* g = c >= 0x20 ? font.glyph(c) : nullptr;
            if (g && g->visible()) {
                Vec2 pen{std::round(x * 8) / 8, baseline};
                out.push_back({pen + g->offsetMin * scale, pen + g->offsetMax * scale, g->uvMin,
                               g->uvMax, chars[i].color, chars[i].tagged});
            }
            x += a;
        }
    }
    return int(kept);
}

}  // namespace engine
