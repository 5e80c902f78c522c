/*
 * Splits UTF-8 text into code points, each paired with the colour in force at that place. With
 * tags enabled, an opening colour tag pushes onto a small stack and a closing one pops it, and
 * both vanish from the output. An opening tag whose value is not a known colour stays in the
 * output as ordinary text. Tag and colour names match without regard to ASCII case.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <cstdint>

#include "engine/ui/utf8.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// The colour names that rich text accepts, with their usual values.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},     {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},   {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},     {"grey", 0x808080ff},
    {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},    {"navy", 0x000080ff},
    {"olive", 0x808000ff},   {"orange", 0xffa500ff},    {"purple", 0x800080ff},
    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},
    {"white", 0xffffffff},   {"yellow", 0xffff00ff},
}};

// Red is the top byte and alpha the lowest: 0xffa500ff becomes 1, about 0.647, 0 and 1.
Color fromRgba(uint32_t v) {
    return {float((v >> 24) & 0xFF) / 255.f, float((v >> 16) & 0xFF) / 255.f,
            float((v >> 8) & 0xFF) / 255.f, float(v & 0xFF) / 255.f};
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

int hexDigit(char c) {
    c = lower(c);
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

bool startsWithIgnoreCase(std::string_view text, size_t pos, std::string_view prefix) {
    // The subtraction is unsigned, so pos must not exceed the text's size; the parsing loop
    // guarantees that.
    return text.size() - pos >= prefix.size() &&
           equalsIgnoreCase(text.substr(pos, prefix.size()), prefix);
}

}  // namespace

bool parseColorTagValue(std::string_view value, Color& out) {
    // Quotes come off only as a matching pair, and the length test keeps a lone quote from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        // Six or eight digits are accepted, so the value below fits its 32 bits exactly.
        if (hex.size() != 6 && hex.size() != 8) return false;
        uint32_t v = 0;
        for (char c : hex) {
            int d = hexDigit(c);
            if (d < 0) return false;
            v = (v << 4) | uint32_t(d);
        }
        // Six digits carry no alpha, so they move up a byte and become opaque: #ff8000 turns into
        // 0xff8000ff.
        out = fromRgba(hex.size() == 6 ? (v << 8) | 0xFF : v);
        return true;
    }
    for (auto& named : kNamedColors)
        if (equalsIgnoreCase(value, named.name)) {
            out = fromRgba(named.rgba);
            return true;
        }
    return false;
}

void parseRichText(std::string_view text, bool tags, std::vector<RichChar>& out) {
    out.clear();
    // Nested colours are a short stack; deeper nesting keeps the innermost eight.
    std::array<Color, 8> stack;
    size_t depth = 0;
    for (size_t pos = 0; pos < text.size();) {
        if (tags && text[pos] == '<') {
            if (startsWithIgnoreCase(text, pos, kClose)) {
                // A closing tag with nothing open is still removed from the text, and the test
                // keeps the unsigned depth from wrapping.
                if (depth > 0) --depth;
                pos += kClose.size();
                continue;
            }
            if (startsWithIgnoreCase(text, pos, kOpen)) {
                size_t end = text.find('>', pos);
                Color c;
                if (end != std::string_view::npos &&
                    parseColorTagValue(text.substr(pos + kOpen.size(), end - pos - kOpen.size()),
                                       c)) {
                    // The depth goes on counting past eight while the slot wraps around, so a
                    // ninth colour takes slot 0 and closing tags still pair with their opening
                    // ones.
                    stack[depth % stack.size()] = c;
                    ++depth;
                    pos = end + 1;
                    continue;
                }
            }
        }
        // Reading a code point also moves pos forward, which is what ends the loop. Invalid bytes
        // are dropped, and a '<' that began no accepted tag comes out here as a character.
        char32_t cp = utf8::next(text, pos);
        if (cp == utf8::kInvalid) continue;
        // The last value tells whether a tag set the colour, so a default colour can be told apart
        // from a chosen one.
        if (depth == 0)
            out.push_back({cp, Color{}, false});
        else
            out.push_back({cp, stack[(depth - 1) % stack.size()], true});
    }
}

}  // namespace engine
