#pragma once
// A TrueType font baked once into a glyph atlas (coverage in the red channel).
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

    /// DejaVu Sans, baked on first use; empty (no glyphs, logged) when the file is missing.
    static const Font& defaultFont();

    /// Bakes Latin, Latin-1, Latin Extended-A and common punctuation at `emPixels` per em.
    bool load(const std::string& path, float emPixels);

    /// The glyph of a code point, the replacement glyph for one the atlas lacks, or nullptr
    /// when nothing was baked.
    const Glyph* glyph(char32_t codePoint) const;
    float emPixels() const { return emPixels_; }
    float ascent() const { return ascent_; }    ///< Bake pixels above the baseline.
    float descent() const { return descent_; }  ///< Bake pixels below the baseline (positive).
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }  ///< Bake pixels.
    const Texture* atlas() const { return atlas_.get(); }

private:
    std::vector<Glyph> glyphs_;
    std::vector<uint16_t> direct_;  ///< Index by code point below kDirect; 0xFFFF: none.
    std::vector<std::pair<char32_t, uint16_t>> sparse_;  ///< Sorted by code point.
    int replacement_ = -1;
    float emPixels_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::shared_ptr<Texture> atlas_;
};

}  // namespace engine
