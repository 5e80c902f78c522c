#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rich_text.h"
#include "engine_interface/ui.h"

using namespace engine;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 128 / 255.f, 0, 1};

// The text drawn, with each character's colour as a letter: t = the text's own, r = red,
// g = green, x = something else.
std::string shown(std::string_view text, bool tags = true) {
    std::vector<RichChar> chars;
    parseRichText(text, tags, chars);
    std::string out;
    for (auto& c : chars)
        out += char(c.codePoint < 0x80 ? c.codePoint : '?');
    out += '|';
    for (auto& c : chars)
        out += !c.tagged ? 't' : c.color == kRed ? 'r' : c.color == kGreen ? 'g' : 'x';
    return out;
}

struct Span {
    const char* text;
    char color;
};

// The expected result of shown() for text drawn in spans of one colour each.
std::string expected(std::initializer_list<Span> spans) {
    std::string text, colors;
    for (auto& s : spans) {
        text += s.text;
        colors += std::string(std::string_view(s.text).size(), s.color);
    }
    return text + '|' + colors;
}

TEST(RichText, ColourTagsColourTheirSpanAndVanish) {
    struct Case {
        const char* text;
        std::string expected;
    } cases[] = {
        {"You Are In Loss By  <color=red>-12.5%</color>",
         expected({{"You Are In Loss By  ", 't'}, {"-12.5%", 'r'}})},
        {"<color=green>Already Available 3</color>", expected({{"Already Available 3", 'g'}})},
        {"a<color=#FF0000>b</color>c", expected({{"a", 't'}, {"b", 'r'}, {"c", 't'}})},
        {"<color=red>a<color=green>b</color>c</color>d",
         expected({{"a", 'r'}, {"b", 'g'}, {"c", 'r'}, {"d", 't'}})},
        {"<COLOR=Red>a</Color>", expected({{"a", 'r'}})},
        {"<color=\"red\">a</color>", expected({{"a", 'r'}})},
        // Typed one character at a time: an opening tag not yet closed stays text...
        {"<colo", expected({{"<colo", 't'}})},
        {"<color=red", expected({{"<color=red", 't'}})},
        // ...and a complete opening tag colours what follows until its end tag comes.
        {"<color=red>Err", expected({{"Err", 'r'}})},
        // A log cut to its newest characters can start inside a tag.
        {"or=red>x</color>\n", expected({{"or=red>x\n", 't'}})},
        {"<color=blurple>a</color>", expected({{"<color=blurple>a", 't'}})},
        {"<b>bold</b>", expected({{"<b>bold</b>", 't'}})},
        {"<color=#12345>a", expected({{"<color=#12345>a", 't'}})},
        {"2 < 3 > 1", expected({{"2 < 3 > 1", 't'}})},
    };
    for (auto& c : cases)
        EXPECT_EQ(shown(c.text), c.expected) << c.text;
}

TEST(RichText, TagsAreTextWhenRichTextIsOff) {
    EXPECT_EQ(shown("<color=red>a</color>", false), expected({{"<color=red>a</color>", 't'}}));
}

TEST(RichText, HexColoursWithAlpha) {
    Color c;
    ASSERT_TRUE(parseColorTagValue("#33669980", c));
    EXPECT_NEAR(c.r, 0.2f, 1e-6f);
    EXPECT_NEAR(c.g, 0.4f, 1e-6f);
    EXPECT_NEAR(c.b, 0.6f, 1e-6f);
    EXPECT_NEAR(c.a, 128 / 255.f, 1e-6f);
    EXPECT_FALSE(parseColorTagValue("#3366zz", c));
    EXPECT_FALSE(parseColorTagValue("", c));
    EXPECT_EQ(drawColor(kRed, true, Color{0, 0, 0, 0.5f}), (Color{1, 0, 0, 0.5f}))
        << "the text's opacity still fades a tag";
}

TEST(RichText, BadUtf8IsSkippedNotDrawn) {
    std::vector<RichChar> chars;
    parseRichText("a\xC3", true, chars);  // the second byte of "é" not typed yet
    ASSERT_EQ(chars.size(), 1u);
    parseRichText("\xC3\xA9\xE2\x82\xAC", true, chars);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].codePoint, U'é');
    EXPECT_EQ(chars[1].codePoint, U'€');
}

// Per-character effects count UTF-16 units; typing half of a pair shows nothing extra.
TEST(TextEncoding, Utf16RoundTripsAndDropsLoneHalves) {
    std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";  // a, é, an emoji outside the BMP
    std::u16string units = toUtf16(text);
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(toUtf8(units), text);
    EXPECT_EQ(toUtf8(units.substr(0, 3)), "a\xC3\xA9");
    EXPECT_EQ(toUtf8(u"\xDC00x"), "x");
}

}  // namespace
