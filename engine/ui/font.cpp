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
constexpr char32_t kDirect = 0x180;
constexpr char32_t kReplacement = 0xFFFD;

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
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), {});
    stbtt_fontinfo info;
    if (data.empty() ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        log::error("UI", "cannot read the font {}; texts draw nothing", path);
        return false;
    }
    float scale = stbtt_ScaleForMappingEmToPixels(&info, emPixels);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    emPixels_ = emPixels;
    ascent_ = ascent * scale;
    descent_ = -descent * scale;
    lineGap_ = lineGap * scale;

    std::vector<int> codePoints;
    for (auto r : kRanges)
        for (char32_t c = r.first; c <= r.last; ++c)
            if (stbtt_FindGlyphIndex(&info, int(c))) codePoints.push_back(int(c));
    std::vector<stbtt_packedchar> packed(codePoints.size());
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(emPixels);
    range.array_of_unicode_codepoints = codePoints.data();
    range.num_chars = int(codePoints.size());
    range.chardata_for_range = packed.data();

    // Grow the atlas until every glyph fits.
    int width = 512, height = 512;
    std::vector<unsigned char> coverage;
    for (;;) {
        coverage.assign(size_t(width) * height, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr)) {
            log::error("UI", "cannot start packing the glyphs of {}", path);
            return false;
        }
        bool fits = stbtt_PackFontRanges(&pack, data.data(), 0, &range, 1);
        stbtt_PackEnd(&pack);
        if (fits) break;
        if (width > 4096) {
            log::error("UI", "the glyphs of {} do not fit a 4096 atlas", path);
            return false;
        }
        (width == height ? width : height) *= 2;
    }

    glyphs_.clear();
    direct_.assign(kDirect, 0xFFFF);
    sparse_.clear();
    for (size_t i = 0; i < codePoints.size(); ++i) {
        const auto& p = packed[i];
        Glyph g;
        g.advance = p.xadvance;
        g.offsetMin = {p.xoff, p.yoff};
        g.offsetMax = {p.xoff2, p.yoff2};
        g.uvMin = {float(p.x0) / width, float(p.y0) / height};
        g.uvMax = {float(p.x1) / width, float(p.y1) / height};
        auto index = uint16_t(glyphs_.size());
        glyphs_.push_back(g);
        char32_t c = char32_t(codePoints[i]);
        if (c < kDirect)
            direct_[c] = index;
        else
            sparse_.push_back({c, index});
        if (c == kReplacement) replacement_ = index;
    }
    std::sort(sparse_.begin(), sparse_.end());

    std::vector<uint8_t> rgba(size_t(width) * height * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i)
        rgba[i * 4] = coverage[i];
    atlas_ = Texture::fromPixels(width, height, std::move(rgba));
    return true;
}

const Font::Glyph* Font::glyph(char32_t c) const {
    if (c < kDirect && !direct_.empty()) {
        if (direct_[c] != 0xFFFF) return &glyphs_[direct_[c]];
    } else {
        auto it =
            std::lower_bound(sparse_.begin(), sparse_.end(), std::pair<char32_t, uint16_t>{c, 0});
        if (it != sparse_.end() && it->first == c) return &glyphs_[it->second];
    }
    return replacement_ >= 0 ? &glyphs_[replacement_] : nullptr;
}

}  // namespace engine
