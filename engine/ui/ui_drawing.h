#pragma once
// The UI's picture: turns the laid-out canvases and the overlay's panels and labels into the
// draw list the renderer draws (one batch per canvas, the overlay on top), with button states
// tinting their images. Texts are parsed and laid out again only when they or their boxes change.
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/overlay_item.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class UiDrawing {
public:
    /// Draws what `layout` holds, as laid out before each build.
    explicit UiDrawing(const UiLayout& layout) : layout_(layout) {}

    /// Rebuilds `out` (its batches keep their memory from frame to frame).
    void build(DrawList& out, std::span<const OverlayItem> overlay);

private:
    struct TextCache {
        std::string text;
        TextStyle style;
        Vec2 box{-1, -1};
        bool richText = true;
        std::vector<RichChar> chars;
        std::vector<PlacedGlyph> glyphs;
        long lastUsed = 0;
    };

    void tintButtons();
    void drawImage(DrawBatch& batch, const UiCanvasFrame& frame, const UiNode& n);
    void drawText(DrawBatch& batch, const UiCanvasFrame& frame, const UiNode& n);
    void drawChart(DrawBatch& batch, const UiCanvasFrame& frame, const UiNode& n);
    void drawOverlay(DrawBatch& batch, std::span<const OverlayItem> overlay);
    const std::vector<PlacedGlyph>& glyphsOf(const Text& text, Vec2 box);
    const std::vector<PlacedGlyph>& labelGlyphs(std::string_view label, float fontSize, Vec2 box);
    void sweepCaches();

    const UiLayout& layout_;
    std::unordered_map<const Text*, TextCache> textCache_;
    std::vector<TextCache> labelCache_;
    long build_ = 0;  ///< Builds so far: the caches' clock.
};

}  // namespace engine
