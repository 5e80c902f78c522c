/*
 * Turns a TrueType file into glyph metrics and a texture atlas, in two steps. Loading reads the
 * file, packs a box for each supported code point and works out advances, offsets and texture
 * coordinates, which placeGlyphs stores for lookup. Baking later draws the same glyphs into the
 * same boxes, from the font bytes, code points and rectangles that loading kept. Text can
 * therefore be measured before any pixels exist. Before a successful load, lookups return nullptr
 * and baking does nothing.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine_interface/log.h"

namespace engine {
namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kDefaultEmPixels = 48;
// One past the end of the second range below, so Latin text is looked up by plain index and the
// other symbols by search.
constexpr char32_t kDirect = 0x180;
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kPadding = 1;  // pixels between glyphs: no bleeding under bilinear filtering

struct Range {
    char32_t first, last;
};
// What the game's texts use: Latin with its accents, dashes, quotes, bullets, currency, arrows.
constexpr Range kRanges[] = {{0x20, 0x7E},     {0xA0, 0x17F},    {0x2010, 0x2027},
                             {0x2030, 0x203A}, {0x20AC, 0x20AC}, {0x2122, 0x2122},
                             {0x2190, 0x2193}, {0x2713, 0x2717}, {kReplacement, kReplacement}};

}  // namespace

const Font& Font::defaultFont() {
    static const Font font = [] {
        Font f;
        f.load(kDefaultFontPath, kDefaultEmPixels);
        return f;
    }();
    return font;
}

bool Font::load(const std::string& path, float emPixels) {
    // Read whole, in one go: the font is three quarters of a megabyte.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    // Opening at the end makes tellg give the file's size. A file that did not open gives size 0
    // and falls into the error branch below.
    data_.resize(file ? size_t(file.tellg()) : 0);
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(data_.data()), std::streamsize(data_.size())))
        data_.clear();
    stbtt_fontinfo info;
    if (data_.empty() ||
        !stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        log::error("UI", "cannot read the font {}; texts draw nothing", path);
        data_.clear();
        return false;
    }
    path_ = path;
    float scale = stbtt_ScaleForMappingEmToPixels(&info, emPixels);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    emPixels_ = emPixels;
    ascent_ = ascent * scale;
    // The library gives the descent as a negative number for fonts that reach below the baseline;
    // it is stored positive so that lineHeight can add it.
    descent_ = -descent * scale;
    lineGap_ = lineGap * scale;

    codePoints_.clear();
    // Code points the font has no glyph for are left out, and glyph answers those with the
    // replacement. The order of this list is the index shared by the packed data, the rectangles
    // and the glyphs.
    for (auto r : kRanges)
        for (char32_t c = r.first; c <= r.last; ++c)
            if (stbtt_FindGlyphIndex(&info, int(c))) codePoints_.push_back(int(c));
    std::vector<stbtt_packedchar> packed(codePoints_.size());
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the packer read the size as pixels per em, matching the scale
    // computed above; a plain number would mean ascent-to-descent height.
    range.font_size = STBTT_POINT_SIZE(emPixels);
    range.array_of_unicode_codepoints = codePoints_.data();
    range.num_chars = int(codePoints_.size());
    range.chardata_for_range = packed.data();

    // Grow the atlas until every glyph's box fits; the glyphs are drawn into it only when a
    // renderer needs its pixels (bakeAtlas), so a headless run never draws them.
    int width = 512, height = 512;
    std::vector<stbrp_rect> rects(codePoints_.size());
    // Each try packs afresh. The sides double in turn, 512x512, then 1024x512, then 1024x1024, so
    // a step only doubles the area.
    for (;;) {
        stbtt_pack_context pack{};
        // The null buffer lets boxes be placed without drawing. The padding of 1 has to equal
        // kPadding, which the placement below and bakeAtlas use.
        if (!stbtt_PackBegin(&pack, nullptr, width, height, 0, 1, nullptr)) {
            log::error("UI", "cannot start packing the glyphs of {}", path);
            return false;
        }
        const int n = stbtt_PackFontRangesGatherRects(&pack, &info, &range, 1, rects.data());
        stbtt_PackFontRangesPackRects(&pack, rects.data(), n);
        stbtt_PackEnd(&pack);
        if (std::all_of(rects.begin(), rects.begin() + n,
                        [](const stbrp_rect& r) { return r.was_packed != 0; }))
            break;
        if (width > 4096) {
            log::error("UI", "the glyphs of {} do not fit a 4096 atlas", path);
            return false;
        }
        (width == height ? width : height) *= 2;
    }
    // Boxes are kept with their padding, because the render step in bakeAtlas takes it off again
    // itself.
    rects_.clear();
    for (const stbrp_rect& r : rects)
        rects_.push_back({r.id, r.w, r.h, r.x, r.y, r.was_packed});
    // Each glyph's place as stbtt_PackFontRangesRenderIntoRects puts it (one sample a pixel).
    for (size_t i = 0; i < codePoints_.size(); ++i) {
        stbrp_rect r = rects[i];
        const int glyph = stbtt_FindGlyphIndex(&info, codePoints_[i]);
        // The padding lies on the left and top of a box. One packed at x 10 with width 21 holds a
        // glyph 20 pixels wide, from 11 to 31.
        r.x += kPadding;
        r.y += kPadding;
        r.w -= kPadding;
        r.h -= kPadding;
        int advance, lsb, x0, y0, x1, y1;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        stbtt_packedchar& p = packed[i];
        p.x0 = static_cast<unsigned short>(r.x);
        p.y0 = static_cast<unsigned short>(r.y);
        p.x1 = static_cast<unsigned short>(r.x + r.w);
        p.y1 = static_cast<unsigned short>(r.y + r.h);
        p.xadvance = scale * float(advance);
        p.xoff = float(x0);
        p.yoff = float(y0);
        p.xoff2 = float(x0 + r.w);
        p.yoff2 = float(y0 + r.h);
    }
    placeGlyphs(packed.data(), width, height);
    atlasWidth_ = width;
    atlasHeight_ = height;
    // The texture exists from here on without pixels, so its address can be handed out before
    // bakeAtlas fills it.
    atlas_ = std::make_shared<Texture>();
    return true;
}

void Font::placeGlyphs(const void* packedChars, int width, int height) {
    const auto* packed = static_cast<const stbtt_packedchar*>(packedChars);
    glyphs_.clear();
    // 0xFFFF marks a code point without a glyph, so it must stay out of the range of real glyph
    // indices.
    direct_.assign(kDirect, 0xFFFF);
    sparse_.clear();
    for (size_t i = 0; i < codePoints_.size(); ++i) {
        const auto& p = packed[i];
        Glyph g;
        g.advance = p.xadvance;
        g.offsetMin = {p.xoff, p.yoff};
        g.offsetMax = {p.xoff2, p.yoff2};
        g.uvMin = {float(p.x0) / width, float(p.y0) / height};
        g.uvMax = {float(p.x1) / width, float(p.y1) / height};
        auto index = uint16_t(glyphs_.size());
        glyphs_.push_back(g);
        char32_t c = char32_t(codePoints_[i]);
        if (c < kDirect)
            direct_[c] = index;
        else
            sparse_.push_back({c, index});
        if (c == kReplacement) replacement_ = index;
    }
    // The binary search in glyph needs this order.
    std::sort(sparse_.begin(), sparse_.end());
}

void Font::bakeAtlas() const {
    // Without an atlas the flag stays unset, so a call made too early does not stop the drawing
    // after a later load.
    if (baked_ || !atlas_) return;
    baked_ = true;
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
    std::vector<stbtt_packedchar> packed(codePoints_.size());
    // The library takes a non-const pointer, which a const method cannot give to its own member,
    // hence the copy.
    std::vector<int> codePoints = codePoints_;
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(emPixels_);
    range.array_of_unicode_codepoints = codePoints.data();
    range.num_chars = int(codePoints.size());
    range.chardata_for_range = packed.data();
    // The gather step usually fills these in, but it is not run here because the boxes are already
    // known. One sample a pixel is what load assumed for its offsets.
    range.h_oversample = range.v_oversample = 1;
    std::vector<unsigned char> coverage(size_t(atlasWidth_) * atlasHeight_);
    std::vector<stbrp_rect> rects;
    for (const Box& b : rects_)
        rects.push_back({b.id, b.w, b.h, b.x, b.y, b.was_packed});
    stbtt_pack_context pack{};
    stbtt_PackBegin(&pack, coverage.data(), atlasWidth_, atlasHeight_, 0, kPadding, nullptr);
    stbtt_PackFontRangesRenderIntoRects(&pack, &info, &range, 1, rects.data());
    stbtt_PackEnd(&pack);
    for (size_t i = 0; i < codePoints_.size(); ++i) {
        // Spot-checks that the library drew where load predicted. Exact comparison works because
        // both sides do the same arithmetic on the same whole numbers.
        const Glyph& g = glyphs_[size_t(glyph(char32_t(codePoints_[i])) - glyphs_.data())];
        if (g.uvMin.x != float(packed[i].x0) / atlasWidth_ || g.offsetMax.y != packed[i].yoff2)
            log::error("UI", "glyph {:#x} of {} is drawn away from where texts place it",
                       codePoints_[i], path_);
    }
    // Every channel starts at 255 and the loop overwrites red alone, leaving green, blue and alpha
    // full.
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i)
        rgba[i * 4] = coverage[i];
    atlas_->setPixels(atlasWidth_, atlasHeight_, std::move(rgba));
}

const Font::Glyph* Font::glyph(char32_t c) const {
    if (c < kDirect && !direct_.empty()) {
        if (direct_[c] != 0xFFFF) return &glyphs_[direct_[c]];
    } else {
        // Index 0 sorts no later than any entry with the same code point, so the search lands on
        // the entry itself if there is one. A miss here or an empty slot in the direct table falls
        // through to the replacement glyph.
        auto it =
            std::lower_bound(sparse_.begin(), sparse_.end(), std::pair<char32_t, uint16_t>{c, 0});
        if (it != sparse_.end() && it->first == c) return &glyphs_[it->second];
    }
    return replacement_ >= 0 ? &glyphs_[replacement_] : nullptr;
}

}  // namespace engine
