/*
 * Each build takes one path: button tints are written into the images, every canvas element is
 * reduced to a NodeLook, and that look is compared with the one kept from the previous build. The
 * comparison leaves the indices of differing elements in dirty_, which the quad building for the
 * same canvas reads straight afterwards, so the two steps must stay paired canvas by canvas. Quads
 * all pass through one function that settles the y direction. Laid-out glyphs and chart points
 * live in caches stamped with the build count, which a periodic sweep uses to drop idle entries.
 */
#include "engine/ui/ui_drawing.h"

#include <algorithm>

namespace engine {
namespace {

constexpr long kCacheSweepBuilds = 300;  // texts not drawn for this long are forgotten

Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A quad of a canvas rectangle (y up), whose picture runs from uvTopLeft to uvBottomRight.
void emit(std::vector<DrawQuad>& quads, const UiCanvasFrame& frame, float screenHeight, Vec2 cmin,
          Vec2 cmax, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color, const Texture* texture,
          bool glyph) {
    DrawQuad q;
    if (frame.world) {
        q.min = cmin;
        q.max = cmax;
        // World quads stay y up, so q.min is the bottom left corner and has to take the lower
        // picture edge, uvBottomRight.y.
        q.uvMin = {uvTopLeft.x, uvBottomRight.y};
        q.uvMax = {uvBottomRight.x, uvTopLeft.y};
    } else {
        float s = frame.pixelsPerUnit;
        // The y flip swaps the corners: with a screen height of 600 and 2 pixels per unit, canvas
        // y from 10 to 60 becomes 480 to 580, and the upper edge ends in q.min.
        q.min = {cmin.x * s, screenHeight - cmax.y * s};
        q.max = {cmax.x * s, screenHeight - cmin.y * s};
        q.uvMin = uvTopLeft;
        q.uvMax = uvBottomRight;
    }
    q.color = color;
    q.texture = texture;
    q.alphaTexture = glyph;
    quads.push_back(q);
}

}  // namespace

void UiDrawing::build(DrawList& out, std::span<const OverlayItem> overlay) {
    // Counted before anything is drawn, so that every lastUsed stamp of this build carries the new
    // number.
    ++build_;
    stats_ = {};
    auto frames = layout_.canvases();
    // Another list, or other canvases in it: every batch is made again.
    bool all = &out != lastOut_ || frames.size() != canvases_.size();
    // A differing number of canvases has already set `all`, which keeps this loop from indexing
    // past the end of canvases_.
    for (size_t f = 0; f < frames.size() && !all; ++f)
        all = canvases_[f].canvas != frames[f].canvas;
    lastOut_ = &out;
    canvases_.resize(frames.size());
    const bool overlayChanged =
        !std::equal(overlay.begin(), overlay.end(), overlay_.begin(), overlay_.end());
    if (overlayChanged) overlay_.assign(overlay.begin(), overlay.end());
    // The overlay takes one extra batch at the back, and only while it has items; when the last
    // item goes, this resize removes its batch.
    out.batches.resize(frames.size() + (overlay_.empty() ? 0 : 1));
    // Has to run before the canvases are compared, because lookOf multiplies the tint into the
    // image colour and a press shows up as a changed look.
    tintButtons();
    bool changed = all || overlayChanged;
    for (size_t f = 0; f < frames.size(); ++f) {
        bool whole = false;
        // canvasChanged stands on the left of the || so that it runs even when `all` is set: it
        // also refreshes the stored looks that buildCanvas draws from.
        if (canvasChanged(canvases_[f], frames[f], whole) || all) {
            buildCanvas(out.batches[f], canvases_[f], frames[f], whole || all);
            changed = true;
        }
    }
    if (!overlay_.empty() && (overlayChanged || all)) drawOverlay(out.batches.back(), overlay_);
    stats_.drawListBuilt = changed;
    if (build_ % kCacheSweepBuilds == 0) sweepCaches();
}

// [SECTION] canvases

void UiDrawing::tintButtons() {
    // Two passes, because a button may tint an image that belongs to another node: resetting and
    // tinting in one loop could wipe a tint just set. The reset also clears images that no button
    // targets any more. If two buttons share a target, the later node wins.
    auto nodes = layout_.nodes();
    for (const UiNode& n : nodes)
        if (n.image) n.image->tint_ = Color{};
    for (const UiNode& n : nodes)
        if (n.button) {
            Image* target = n.button->targetGraphic.get();
            if (!target) target = n.image;
            if (!target) continue;
            target->tint_ = !n.button->interactable ? n.button->disabledColor
                            : n.button->isPressed() ? n.button->pressedColor
                                                    : n.button->normalColor;
        }
}

// A component that is missing or disabled leaves its pointer null and its fields at their
// defaults, so changes to a hidden component do not make the element differ. Colours are stored
// with tint and fade applied: an alpha of 0.5 at a fade of 0.5 is kept as 0.25.
UiDrawing::NodeLook UiDrawing::lookOf(const UiNode& n) {
    NodeLook look;
    look.object = n.object;
    look.min = n.min;
    look.max = n.max;
    look.localMin = n.localMin;
    look.localMax = n.localMax;
    look.scale = n.scale;
    look.offset = n.offset;
    if (const Image* image = n.image; image && image->enabled()) {
        look.image = image;
        look.imageColor = image->color * image->tint_;
        look.imageColor.a *= image->fadeAlpha();
        look.type = image->type;
        look.fillMethod = image->fillMethod;
        look.fillOrigin = image->fillOrigin;
        look.fillAmount = image->fillAmount;
        look.sprite = image->sprite.get();
    }
    if (const Text* text = n.text; text && text->enabled()) {
        look.text = text;
        look.textColor = text->color * text->tint_;
        look.textColor.a *= text->fadeAlpha();
    }
    if (const LineChart* chart = n.chart; chart && chart->enabled()) {
        look.chart = chart;
        look.chartColor = chart->color;
        look.chartColor.a *= chart->fadeAlpha();
        look.chartThickness = chart->thickness;
    }
    return look;
}

bool UiDrawing::canvasChanged(CanvasState& state, const UiCanvasFrame& frame, bool& whole) {
    auto nodes = layout_.nodes();
    const size_t count = frame.end - frame.first;
    // Must be evaluated before the resize below, which would make the element counts agree.
    whole = state.canvas != frame.canvas || state.world != frame.world ||
            state.pixelsPerUnit != frame.pixelsPerUnit || state.toWorld != frame.toWorld ||
            state.screenHeight != layout_.screen().y || state.looks.size() != count;
    state.looks.resize(count);
    dirty_.clear();
    // Compared in place: what differs is overwritten, so the state ends as this frame's.
    for (size_t i = 0; i < count; ++i) {
        NodeLook look = lookOf(nodes[frame.first + i]);
        bool same = state.looks[i] == look;
        if (!same) state.looks[i] = look;
        // A text also changes inside its look: its string, its style.
        if (const Text* t = look.text; same && t) {
            // An unchanged canvas is not drawn and never reaches glyphsOf, so the stamp is renewed
            // here; without it the sweep would drop texts that are still on screen.
            TextCache& c = textCache_[t];
            c.lastUsed = build_;
            same = sameLayout(c, *t, look.localMax - look.localMin);
        }
        // So does a chart: its points.
        if (const LineChart* chart = look.chart; same && chart) {
            ChartCache& c = chartCache_[chart];
            c.lastUsed = build_;
            same = c.points == chart->points;
        }
        // The index counts from the canvas's first node, as in `looks` and `firstQuad`, not from
        // the start of the layout's nodes.
        if (!same) dirty_.push_back(uint32_t(i));
    }
    if (!whole && dirty_.empty()) return false;
    state.canvas = frame.canvas;
    state.world = frame.world;
    state.pixelsPerUnit = frame.pixelsPerUnit;
    state.toWorld = frame.toWorld;
    state.screenHeight = layout_.screen().y;
    return true;
}

void UiDrawing::buildCanvas(DrawBatch& batch, CanvasState& state, const UiCanvasFrame& frame,
                            bool whole) {
    ++stats_.canvasesBuilt;
    const size_t count = state.looks.size();
    // From element `first` on, every quad is made again.
    auto buildFrom = [&](size_t first) {
        // Cuts the batch back to the quads of the elements before `first`, which stay as they are.
        // The extra last entry of firstQuad keeps this valid for a canvas with no elements.
        batch.quads.resize(state.firstQuad[first]);
        for (size_t i = first; i < count; ++i) {
            state.firstQuad[i] = uint32_t(batch.quads.size());
            drawLook(batch.quads, frame, state.looks[i]);
        }
        state.firstQuad[count] = uint32_t(batch.quads.size());
    };
    if (whole || state.firstQuad.size() != count + 1) {
        batch.world = frame.world;
        batch.canvasToWorld = frame.toWorld;
        state.firstQuad.assign(count + 1, 0);
        return buildFrom(0);
    }
    // Only the elements that changed: in place while each keeps its number of quads.
    for (uint32_t i : dirty_) {
        quads_.clear();
        drawLook(quads_, frame, state.looks[i]);
        const uint32_t begin = state.firstQuad[i], end = state.firstQuad[i + 1];
        // dirty_ is in ascending order, so rebuilding from here also covers the changed elements
        // still to come. With firstQuad {0, 1, 4, 5}, element 1 owns quads 1 to 3; if it now makes
        // two, the batch is cut to one quad and elements 1 and 2 are drawn again.
        if (quads_.size() != end - begin) return buildFrom(i);
        std::copy(quads_.begin(), quads_.end(), batch.quads.begin() + begin);
    }
}

void UiDrawing::drawLook(std::vector<DrawQuad>& quads, const UiCanvasFrame& frame,
                         const NodeLook& look) {
    drawImage(quads, frame, look);
    drawText(quads, frame, look);
    drawChart(quads, frame, look);
}

void UiDrawing::drawImage(std::vector<DrawQuad>& quads, const UiCanvasFrame& frame,
                          const NodeLook& look) {
    if (!look.image) return;
    Color c = look.imageColor;
    Vec2 cmin = look.min, cmax = look.max, uv0{0, 0}, uv1{1, 1};
    if (look.type == ImageType::Filled) {
        // The rectangle and the picture are cut by the same share, so the picture is cropped, not
        // squeezed. For x from 10 to 110 and a fill of 0.25, origin 0 keeps 10 to 35 with u from 0
        // to 0.25; any other origin keeps 85 to 110 with u from 0.75 to 1.
        float fill = std::clamp(look.fillAmount, 0.f, 1.f);
        Vec2 size = cmax - cmin;
        if (look.fillMethod == FillMethod::Horizontal) {
            if (look.fillOrigin == 0)
                cmax.x = cmin.x + size.x * fill, uv1.x = fill;
            else
                cmin.x = cmax.x - size.x * fill, uv0.x = 1 - fill;
        } else {
            // Origin 0 fills from the bottom. As v runs downwards, the lowest quarter of the
            // picture is v from 0.75 to 1.
            if (look.fillOrigin == 0)
                cmax.y = cmin.y + size.y * fill, uv0.y = 1 - fill;
            else
                cmin.y = cmax.y - size.y * fill, uv1.y = fill;
        }
    }
    // A fill of 0 makes no quad at all, so growing from 0 changes the element's quad count and
    // buildCanvas rebuilds from there on.
    if (c.a > 0 && cmax.x > cmin.x && cmax.y > cmin.y)
        emit(quads, frame, layout_.screen().y, cmin, cmax, uv0, uv1, c, look.sprite, false);
}

void UiDrawing::drawText(std::vector<DrawQuad>& quads, const UiCanvasFrame& frame,
                         const NodeLook& look) {
    const Font& font = Font::defaultFont();
    if (!look.text || !font.atlas()) return;
    Color base = look.textColor;
    if (base.a <= 0) return;
    // Glyphs are placed from the box's top left, y down, in the text's own units.
    Vec2 topLeft{look.localMin.x, look.localMax.y};
    for (const PlacedGlyph& g : glyphsOf(*look.text, look.localMax - look.localMin)) {
        // Negating y turns the glyph's lower edge, g.max.y, into the smaller canvas y. With
        // topLeft (-50, 20), a glyph from (2, 3) to (10, 15) spans (-48, 5) to (-40, 17) before
        // scale and offset.
        Vec2 a = look.offset + look.scale * (topLeft + Vec2{g.min.x, -g.max.y});
        Vec2 b = look.offset + look.scale * (topLeft + Vec2{g.max.x, -g.min.y});
        emit(quads, frame, layout_.screen().y, a, b, g.uvMin, g.uvMax,
             drawColor(g.color, g.tagged, base), font.atlas(), true);
    }
}

// Two strokes a point: across to the next point's x, then up or down to it.
void UiDrawing::drawChart(std::vector<DrawQuad>& quads, const UiCanvasFrame& frame,
                          const NodeLook& look) {
    if (!look.chart) return;
    ChartCache& cache = chartCache_[look.chart];
    cache.lastUsed = build_;
    // Recorded before the early return below, so that a transparent chart still compares equal in
    // the next build.
    cache.points = look.chart->points;
    const std::vector<Vec2>& points = cache.points;
    const Color c = look.chartColor;
    if (points.size() < 2 || c.a <= 0) return;
    const Vec2 size = look.max - look.min;
    // The absolute scale keeps the half thickness positive when an element is mirrored.
    const Vec2 half = 0.5f * std::max(look.chartThickness, 0.f) * glm::abs(look.scale);
    // Points are fractions of the box, (0, 0) being its lower left corner; values outside 0 to 1
    // are held at the edge.
    auto at = [&](Vec2 p) { return look.min + glm::clamp(p, Vec2(0), Vec2(1)) * size; };
    auto stroke = [&](Vec2 a, Vec2 b) {
        emit(quads, frame, layout_.screen().y, glm::min(a, b) - half, glm::max(a, b) + half, {0, 0},
             {1, 1}, c, nullptr, false);
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 from = at(points[i]), to = at(points[i + 1]);
        const Vec2 corner{to.x, from.y};
        // Strokes of no length are skipped, so two equal neighbouring points add no quads.
        if (corner.x != from.x) stroke(from, corner);
        if (corner.y != to.y) stroke(corner, to);
    }
}

// [SECTION] the overlay

void UiDrawing::drawOverlay(DrawBatch& out, std::span<const OverlayItem> overlay) {
    const Font& font = Font::defaultFont();
    stats_.overlayBuilt = true;
    out.world = false;
    out.quads.clear();
    std::vector<DrawQuad>& batch = out.quads;
    UiCanvasFrame pixels;
    for (const OverlayItem& item : overlay) {
        Vec2 topLeft{item.rect.x, item.rect.y};
        Vec2 size{item.rect.width, item.rect.height};
        if (!item.label) {
            // Overlay rectangles are y down, so y is negated here and emit's flip with a screen
            // height of 0 turns it back: y 30 with height 20 goes in as -50 to -30 and comes out
            // as 30 to 50 at one pixel per unit.
            emit(batch, pixels, 0, {topLeft.x, -topLeft.y - size.y},
                 {topLeft.x + size.x, -topLeft.y}, {0, 0}, {1, 1}, item.color, nullptr, false);
            continue;
        }
        if (!font.atlas()) continue;
        for (const PlacedGlyph& g : labelGlyphs(item.text, item.fontSize, size))
            emit(batch, pixels, 0, {topLeft.x + g.min.x, -topLeft.y - g.max.y},
                 {topLeft.x + g.max.x, -topLeft.y - g.min.y}, g.uvMin, g.uvMax, item.color,
                 font.atlas(), true);
    }
}

// [SECTION] laid-out texts

bool UiDrawing::sameLayout(const TextCache& c, const Text& text, Vec2 box) const {
    // Covers each input the layout takes from the text. Colour is left out on purpose of reuse:
    // drawText applies it to the cached glyphs, so recolouring a text needs no new layout.
    return c.text == text.text && c.box == box && c.richText == text.richText &&
           c.style.fontSize == float(text.fontSize) && c.style.alignment == text.alignment &&
           c.style.horizontalOverflow == text.horizontalOverflow &&
           c.style.verticalOverflow == text.verticalOverflow &&
           c.style.lineSpacing == text.lineSpacing;
}

const std::vector<PlacedGlyph>& UiDrawing::glyphsOf(const Text& text, Vec2 box) {
    // Keyed by address, but the contents are compared too, so a different Text at a reused address
    // is laid out afresh.
    TextCache& c = textCache_[&text];
    c.lastUsed = build_;
    if (!sameLayout(c, text, box)) {
        ++stats_.textsLaidOut;
        c.text = text.text;
        c.box = box;
        c.richText = text.richText;
        c.style = TextStyle{float(text.fontSize), text.alignment, text.horizontalOverflow,
                            text.verticalOverflow, text.lineSpacing};
        parseRichText(c.text, c.richText, c.chars);
        layoutText(Font::defaultFont(), c.chars, c.style, box, c.glyphs);
    }
    return c.glyphs;
}

const std::vector<PlacedGlyph>& UiDrawing::labelGlyphs(std::string_view label, float fontSize,
                                                       Vec2 box) {
    for (TextCache& c : labelCache_)
        if (c.text == label && c.style.fontSize == fontSize && c.box == box) {
            c.lastUsed = build_;
            return c.glyphs;
        }
    ++stats_.textsLaidOut;
    // Growing the vector may move its entries, so a returned reference holds only until the next
    // call; drawOverlay finishes one label before asking for another.
    TextCache& c = labelCache_.emplace_back();
    c.text = label;
    c.box = box;
    c.style.fontSize = fontSize;
    c.style.alignment = TextAnchor::MiddleCenter;
    // A label taller than its box keeps all its lines, while the default horizontal mode still
    // wraps it at the box's width.
    c.style.verticalOverflow = VerticalWrapMode::Overflow;
    c.lastUsed = build_;
    parseRichText(c.text, false, c.chars);
    layoutText(Font::defaultFont(), c.chars, c.style, box, c.glyphs);
    return c.glyphs;
}

void UiDrawing::sweepCaches() {
    // At build 600 an entry last used at 299 goes and one used at 300 stays. Sweeps come every 300
    // builds, so an entry can idle for up to 599 before it is dropped.
    const long oldest = build_ - kCacheSweepBuilds;
    std::erase_if(textCache_, [&](const auto& e) { return e.second.lastUsed < oldest; });
    std::erase_if(chartCache_, [&](const auto& e) { return e.second.lastUsed < oldest; });
    std::erase_if(labelCache_, [&](const TextCache& c) { return c.lastUsed < oldest; });
}

}  // namespace engine
