/*
 * These tests check how text becomes placed glyphs, and how a font's atlas is filled. Most go
 * through lay(), which parses the text with tags on, lays it out with the default font in a given
 * box and returns the line count with the glyphs. The extents of those glyphs are then compared
 * with the box. Coordinates start at the box's upper left and y grows downwards. Tolerances leave
 * room for the gap between a glyph's ink and its line or advance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/text_layout.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// The result of one layout. The line count comes from layoutText and can include empty lines,
// while the extents are worked out from the glyphs alone. Without glyphs, right() and bottom()
// give 0 and left() and top() give 1e9.
struct Laid {
    int lines;
    std::vector<PlacedGlyph> glyphs;
    float right() const {
        float r = 0;
        for (auto& g : glyphs)
            r = std::max(r, g.max.x);
        return r;
    }
    float left() const {
        float l = 1e9f;
        for (auto& g : glyphs)
            l = std::min(l, g.min.x);
        return l;
    }
    float top() const {
        float t = 1e9f;
        for (auto& g : glyphs)
            t = std::min(t, g.min.y);
        return t;
    }
    float bottom() const {
        float b = 0;
        for (auto& g : glyphs)
            b = std::max(b, g.max.y);
        return b;
    }
    int rows() const {  // distinct baselines seen, via the glyphs' bottoms rounded to lines
        std::vector<int> ys;
        // Bottoms are grouped in steps of 10 units: 18 falls in group 1 and 41 in group 4. This
        // suits rows of digits, which end near their baseline; a descender could put one row into
        // two groups.
        for (auto& g : glyphs)
            ys.push_back(int(g.max.y / 10));
        // std::unique drops only neighbouring duplicates, so the groups must be sorted first.
        std::sort(ys.begin(), ys.end());
        return int(std::unique(ys.begin(), ys.end()) - ys.begin());
    }
};

Laid lay(std::string_view text, Vec2 box, TextStyle style = {}) {
    std::vector<RichChar> chars;
    parseRichText(text, true, chars);
    Laid l;
    l.lines = layoutText(Font::defaultFont(), chars, style, box, l.glyphs);
    return l;
}

// The glyphs are placed without drawing them (a headless run never does); drawing the atlas
// puts each where texts already place it.
TEST(TextLayout, TheFontIsBakedIntoAnAlphaAtlas) {
    Font f;
    ASSERT_TRUE(f.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 48));
    ASSERT_NE(f.atlas(), nullptr);
    EXPECT_TRUE(f.atlas()->pixels().empty()) << "nothing drawn before a renderer asks";
    // A copy, not a pointer, so that the comparison after baking is with the values from before
    // it.
    const Font::Glyph placed = *f.glyph('M');
    LogCapture log;
    f.bakeAtlas();
    EXPECT_TRUE(log.errors().empty()) << log.all();
    const Font::Glyph* m = f.glyph('M');
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->uvMin, placed.uvMin);
    EXPECT_EQ(m->offsetMax, placed.offsetMax);
    EXPECT_TRUE(m->visible());
    EXPECT_FALSE(f.glyph(' ')->visible());
    // The pointers are compared, so both lookups must return the same glyph entry.
    EXPECT_EQ(f.glyph(U'中'), f.glyph(0xFFFD)) << "a glyph the atlas lacks draws the replacement";
    // Somewhere inside the M's box the atlas is fully covered.
    const Texture& atlas = *f.atlas();
    // Texture coordinates run from 0 to 1; multiplied by the atlas size they give the pixel box of
    // the M.
    int x0 = int(m->uvMin.x * atlas.width()), x1 = int(m->uvMax.x * atlas.width());
    int y0 = int(m->uvMin.y * atlas.height()), y1 = int(m->uvMax.y * atlas.height());
    int most = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            most = std::max<int>(most, atlas.pixels()[(size_t(y) * atlas.width() + x) * 4]);
    EXPECT_EQ(most, 255);
}

TEST(TextLayout, BreaksAtNewlinesAndWrapsAtSpaces) {
    TextStyle s{20};
    // The two newlines in a row make an empty line, which counts: one, two, nothing, four.
    EXPECT_EQ(lay("one\ntwo\n\nfour", {1000, 1000}, s).lines, 4);
    Laid wrapped = lay("alpha beta gamma delta", {120, 1000}, s);
    EXPECT_GE(wrapped.lines, 2);
    EXPECT_LE(wrapped.right(), 120.5f);
    // The words have 5 + 4 + 5 + 5 = 19 letters.
    EXPECT_EQ(int(wrapped.glyphs.size()), 19) << "every letter is drawn, spaces are not";
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    Laid overflow = lay("alpha beta gamma delta", {120, 1000}, s);
    EXPECT_EQ(overflow.lines, 1);
    EXPECT_GT(overflow.right(), 120);
    // A word wider than the box is broken inside it.
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    Laid word = lay("WWWWWWWWWWWWWWWW", {100, 1000}, s);
    EXPECT_GE(word.lines, 3);
    EXPECT_LE(word.right(), 100.5f);
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheBox) {
    Vec2 box{400, 200};
    TextStyle s{30};
    Laid ul = lay("Test", box, s);
    s.alignment = TextAnchor::MiddleCenter;
    // "Test" has no descender, so its ink sits a little off the middle of its line. That is why
    // the vertical tolerance is wider than the horizontal one.
    Laid mc = lay("Test", box, s);
    s.alignment = TextAnchor::LowerRight;
    Laid lr = lay("Test", box, s);
    EXPECT_LT(ul.left(), 5);
    EXPECT_LT(ul.top(), 15);
    EXPECT_NEAR((mc.left() + mc.right()) / 2, 200, 3);
    EXPECT_NEAR((mc.top() + mc.bottom()) / 2, 100, 6);
    EXPECT_NEAR(lr.right(), 400, 4);
    EXPECT_GT(lr.bottom(), 185);
    EXPECT_LE(lr.bottom(), 200);
}

TEST(TextLayout, TruncateKeepsOnlyLinesThatFit) {
    TextStyle s{20};
    // The font's line height is measured at its own em size and scaled here to size 20. With an em
    // of 48 and a line height of 60, for example, it would be 60 * 20 / 48 = 25.
    float line = Font::defaultFont().lineHeight() * 20 / Font::defaultFont().emPixels();
    Vec2 twoLines{500, line * 2};
    EXPECT_EQ(lay("1\n2\n3", twoLines, s).lines, 2);
    // The line count alone could be right while glyphs of the cut line were still placed, so the
    // rows are counted from the glyphs too.
    EXPECT_EQ(lay("1\n2\n3", twoLines, s).rows(), 2);
    EXPECT_EQ(lay("1", {500, 10}, s).lines, 0) << "a box shorter than the font shows nothing";
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(lay("1\n2\n3", twoLines, s).lines, 3);
}

TEST(TextLayout, FontSizeScalesTheGlyphs) {
    Laid small = lay("H", {1000, 1000}, TextStyle{14});
    Laid big = lay("H", {1000, 1000}, TextStyle{28});
    ASSERT_EQ(small.glyphs.size(), 1u);
    float hs = small.glyphs[0].max.y - small.glyphs[0].min.y;
    float hb = big.glyphs[0].max.y - big.glyphs[0].min.y;
    // Size 28 is twice 14, and the ratio does not depend on the font's proportions. The next check
    // ties the height to the em: 28 * 0.73 is about 20.4.
    EXPECT_NEAR(hb / hs, 2, 0.05);
    EXPECT_NEAR(hb, 28 * 0.73f, 2) << "a capital is about three quarters of the em";
}

}  // namespace
