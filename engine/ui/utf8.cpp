/*
 * Decodes and encodes UTF-8 one code point at a time and builds the conversions to and from UTF-16
 * on that. next checks what it reads and moves forward even when it returns kInvalid, so loops
 * over it end. Counting and cutting only tell continuation bytes from the rest and do not
 * validate.
 */
#include "engine/ui/utf8.h"

#include <algorithm>
#include <string>

#include "engine_interface/ui.h"

namespace engine::utf8 {

// pos must be inside the text.
char32_t next(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char first = byte(pos);
    // The top bits of the first byte give the length; 0 marks a byte that cannot start a sequence.
    size_t length = first < 0x80           ? 1
                    : (first >> 5) == 0x6  ? 2
                    : (first >> 4) == 0xE  ? 3
                    : (first >> 3) == 0x1E ? 4
                                           : 0;
    if (length == 0 || pos + length > text.size()) {
        // Skips one byte only, so that whatever follows a bad or cut-off sequence is still
        // decoded.
        ++pos;
        return first < 0x80 ? first : kInvalid;
    }
    // The mask keeps the payload bits of the first byte. For C3 A9 it leaves 3, and the loop makes
    // (3 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? first : first & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kInvalid;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The smallest value that needs each length. C0 80 would decode to 0, which is below 0x80, and
    // is rejected as overlong.
    static constexpr char32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
    pos += length;
    bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return cp < kLowest[length] || cp > 0x10FFFF || surrogate ? kInvalid : cp;
}

// Does not check cp; surrogates and values above 0x10FFFF are for the caller to keep out.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

size_t codePointCount(std::string_view s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void keepCodePoints(std::string& s, size_t count) {
    size_t seen = 0;
    // Cuts where the code point after the last one kept begins. Keeping 2 of "aéb" cuts at byte 3;
    // shorter text is left alone.
    for (size_t i = 0; i < s.size(); ++i)
        if ((s[i] & 0xC0) != 0x80 && seen++ == count) {
            s.resize(i);
            return;
        }
}

void dropLast(std::string& s) {
    // Removes the continuation bytes first, then the byte that started the character.
    while (!s.empty() && (s.back() & 0xC0) == 0x80)
        s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace engine::utf8

namespace engine {

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    // Enough in all cases: up to three bytes become one unit, and four become two.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = utf8::next(text, pos);
        if (cp == utf8::kInvalid) continue;
        if (cp < 0x10000) {
            out += char16_t(cp);
        } else {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower bits 0x200 give the pair D83D
            // DE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            // A high surrogate counts only with a low one right after it, which is then skipped;
            // unpaired halves of either kind are dropped.
            if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                utf8::append(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
                ++i;
            }
            continue;
        }
        if (u >= 0xDC00 && u <= 0xDFFF) continue;
        utf8::append(out, u);
    }
    return out;
}

}  // namespace engine
