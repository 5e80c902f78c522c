#pragma once
// The UI's picture: turns the laid-out canvases and the overlay's panels and labels into the
// draw list the renderer draws (one batch per canvas, the overlay on top), with button states
// tinting their images. Only what changed is built again: a canvas whose elements all look as
// they did (place, colour, picture, fill, text, a chart's points) keeps its quads, the overlay
// keeps its own while the same items are asked for, and a frame in which nothing changed leaves
// the draw list as it was. Texts are parsed and laid out again only when they, their style or their
// boxes change.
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

/// What the last build did.
struct UiBuildStats {
    int canvasesBuilt = 0;       ///< Canvases whose quads were made again.
    int textsLaidOut = 0;        ///< Texts and labels parsed and placed again.
    bool overlayBuilt = false;   ///< The overlay's quads were made again.
    bool drawListBuilt = false;  ///< The draw list was filled again.
};

class UiDrawing {
public:
    /// Draws what `layout` holds, as laid out before each build.
    explicit UiDrawing(const UiLayout& layout) : layout_(layout) {}

    /// Brings `out` up to date: leaves it as it is when nothing changed since the last build into
    /// it (its batches keep their memory from frame to frame).
    void build(DrawList& out, std::span<const OverlayItem> overlay);
    const UiBuildStats& lastBuild() const { return stats_; }

private:
    /// Everything a node's quads are made from.
    struct NodeLook {
        const Object* object = nullptr;
        Vec2 min{0, 0}, max{0, 0}, localMin{0, 0}, localMax{0, 0}, scale{1, 1}, offset{0, 0};
        const Image* image = nullptr;  ///< Shown images only.
        Color imageColor;
        ImageType type = ImageType::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        int fillOrigin = 0;
        float fillAmount = 1;
        const Texture* sprite = nullptr;
        const Text* text = nullptr;  ///< Shown texts only.
        Color textColor;
        const LineChart* chart = nullptr;  ///< Shown charts only.
        Color chartColor;
        float chartThickness = 0;
        bool operator==(const NodeLook&) const = default;
    };
    struct CanvasState {
        const Canvas* canvas = nullptr;
        bool world = false;
        float pixelsPerUnit = 0;
        Mat4 toWorld{1};
        float screenHeight = -1;
        std::vector<NodeLook> looks;
        std::vector<uint32_t> firstQuad;  ///< Each element's first quad in its batch, then the end.
    };
    struct TextCache {
        std::string text;
        TextStyle style;
        Vec2 box{-1, -1};
        bool richText = true;
        std::vector<RichChar> chars;
        std::vector<PlacedGlyph> glyphs;
        long lastUsed = 0;
    };
    struct ChartCache {
        std::vector<Vec2> points;  ///< As last drawn.
        long lastUsed = 0;
    };

    void tintButtons();
    NodeLook lookOf(const UiNode& n);
    /// Brings `state` up to this frame: true when something changed; `whole` when the canvas
    /// itself did (else the elements that did are in dirty_).
    bool canvasChanged(CanvasState& state, const UiCanvasFrame& frame, bool& whole);
    void buildCanvas(DrawBatch& batch, CanvasState& state, const UiCanvasFrame& frame, bool whole);
    bool sameLayout(const TextCache& cache, const Text& text, Vec2 box) const;
    void drawImage(std::vector<DrawQuad>& quads, const UiCanvasFrame& frame, const NodeLook& look);
    void drawText(std::vector<DrawQuad>& quads, const UiCanvasFrame& frame, const NodeLook& look);
    void drawChart(std::vector<DrawQuad>& quads, const UiCanvasFrame& frame, const NodeLook& look);
    /// The quads of one element.
    void drawLook(std::vector<DrawQuad>& quads, const UiCanvasFrame& frame, const NodeLook& look);
    void drawOverlay(DrawBatch& out, std::span<const OverlayItem> overlay);
    const std::vector<PlacedGlyph>& glyphsOf(const Text& text, Vec2 box);
    const std::vector<PlacedGlyph>& labelGlyphs(std::string_view label, float fontSize, Vec2 box);
    void sweepCaches();

    const UiLayout& layout_;
    std::vector<CanvasState> canvases_;  ///< As the layout's canvases were at the last build.
    std::vector<OverlayItem> overlay_;   ///< Asked for at the last build.
    const DrawList* lastOut_ = nullptr;  ///< Built into at the last build: its batches are ours.
    std::vector<uint32_t> dirty_;        ///< Elements of the canvas in hand that changed.
    std::vector<DrawQuad> quads_;        ///< One element's quads, made again.
    std::unordered_map<const Text*, TextCache> textCache_;
    std::unordered_map<const LineChart*, ChartCache> chartCache_;
    std::vector<TextCache> labelCache_;
    long build_ = 0;  ///< Builds so far: the caches' clock.
    UiBuildStats stats_;
};

}  // namespace engine
