#pragma once
// A TrueType font: its glyphs placed in an atlas once (what text layout needs), and drawn into
// the atlas's pixels (coverage in the red channel) only when a renderer asks for them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine_interface/math.h"
#include "engine_interface/texture.h"

namespace engine {

class Font {
public:
    /// Placement of one glyph at the bake size: offsets from the pen on the baseline, y down.
    struct Glyph {
        float advance = 0;
        Vec2 offsetMin{0, 0}, offsetMax{0, 0};
        Vec2 uvMin{0, 0}, uvMax{0, 0};
        bool visible() const { return offsetMax.x > offsetMin.x && offsetMax.y > offsetMin.y; }
    };

    /// DejaVu Sans, placed on first use; empty (no glyphs, logged) when the file is missing.
    static const Font& defaultFont();

    /// Places Latin, Latin-1, Latin Extended-A and common punctuation at `emPixels` per em.
    bool load(const std::string& path, float emPixels);
    /// Draws the glyphs into the atlas's pixels, once (the UI asks when a renderer draws).
    void bakeAtlas() const;

    /// The glyph of a code point, the replacement glyph for one the atlas lacks, or nullptr
    /// when nothing was baked.
    const Glyph* glyph(char32_t codePoint) const;
    float emPixels() const { return emPixels_; }
    float ascent() const { return ascent_; }    ///< Bake pixels above the baseline.
    float descent() const { return descent_; }  ///< Bake pixels below the baseline (positive).
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }  ///< Bake pixels.
    /// The glyphs' picture: its pixels are there once bakeAtlas has run.
    const Texture* atlas() const { return atlas_.get(); }

private:
    void placeGlyphs(const void* packedChars, int width, int height);

    std::vector<Glyph> glyphs_;
    std::vector<uint16_t> direct_;  ///< Index by code point below kDirect; 0xFFFF: none.
    std::vector<std::pair<char32_t, uint16_t>> sparse_;  ///< Sorted by code point.
    int replacement_ = -1;
    float emPixels_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::shared_ptr<Texture> atlas_;
    // What drawing the atlas needs: the font file, the glyphs and their boxes in the atlas.
    std::string path_;
    std::vector<unsigned char> data_;
    std::vector<int> codePoints_;
    struct Box {
        int id, w, h, x, y, was_packed;  // stb_rect_pack's stbrp_rect, field for field
    };
    std::vector<Box> rects_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    mutable bool baked_ = false;
};

}  // namespace engine
