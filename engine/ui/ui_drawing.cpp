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
        q.uvMin = {uvTopLeft.x, uvBottomRight.y};
        q.uvMax = {uvBottomRight.x, uvTopLeft.y};
    } else {
        float s = frame.pixelsPerUnit;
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
    ++build_;
    stats_ = {};
    auto frames = layout_.canvases();
    bool changed = &out != lastOut_ || frames.size() != canvases_.size();
    lastOut_ = &out;
    canvases_.resize(frames.size());
    tintButtons();
    for (size_t f = 0; f < frames.size(); ++f)
        if (canvasChanged(canvases_[f], frames[f])) {
            buildCanvas(canvases_[f], frames[f]);
            changed = true;
        }
    if (!std::equal(overlay.begin(), overlay.end(), overlay_.begin(), overlay_.end())) {
        overlay_.assign(overlay.begin(), overlay.end());
        drawOverlay(overlay);
        changed = true;
    }
    if (build_ % kCacheSweepBuilds == 0) sweepCaches();
    if (!changed) return;
    stats_.drawListBuilt = true;
    out.batches.resize(frames.size() + (overlay_.empty() ? 0 : 1));
    for (size_t f = 0; f < frames.size(); ++f) {
        out.batches[f].world = canvases_[f].world;
        out.batches[f].canvasToWorld = canvases_[f].toWorld;
        out.batches[f].quads.assign(canvases_[f].quads.begin(), canvases_[f].quads.end());
    }
    if (!overlay_.empty()) {
        out.batches.back().world = false;
        out.batches.back().quads.assign(overlayQuads_.begin(), overlayQuads_.end());
    }
}

// [SECTION] canvases

void UiDrawing::tintButtons() {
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

bool UiDrawing::canvasChanged(CanvasState& state, const UiCanvasFrame& frame) {
    auto nodes = layout_.nodes();
    const size_t count = frame.end - frame.first;
    bool changed = state.canvas != frame.canvas || state.world != frame.world ||
                   state.pixelsPerUnit != frame.pixelsPerUnit || state.toWorld != frame.toWorld ||
                   state.screenHeight != layout_.screen().y || state.looks.size() != count;
    state.looks.resize(count);
    // Compared in place: what differs is overwritten, so the state ends as this frame's.
    for (size_t i = 0; i < count; ++i) {
        NodeLook look = lookOf(nodes[frame.first + i]);
        if (state.looks[i] == look) continue;
        state.looks[i] = look;
        changed = true;
    }
    // A text changes inside its look: its string, its style.
    for (size_t i = 0; i < count && !changed; ++i)
        if (const Text* t = state.looks[i].text) {
            TextCache& c = textCache_[t];
            c.lastUsed = build_;
            changed = !sameLayout(c, *t, state.looks[i].localMax - state.looks[i].localMin);
        }
    // So does a chart: its points.
    for (size_t i = 0; i < scratch_.size() && !changed; ++i)
        if (const LineChart* chart = scratch_[i].chart) {
            ChartCache& c = chartCache_[chart];
            c.lastUsed = build_;
            changed = c.points != chart->points;
        }
    if (!changed) return false;
    state.canvas = frame.canvas;
    state.world = frame.world;
    state.pixelsPerUnit = frame.pixelsPerUnit;
    state.toWorld = frame.toWorld;
    state.screenHeight = layout_.screen().y;
    return true;
}

void UiDrawing::buildCanvas(CanvasState& state, const UiCanvasFrame& frame) {
    ++stats_.canvasesBuilt;
    state.quads.clear();
    for (const NodeLook& look : state.looks) {
        drawImage(state.quads, frame, look);
        drawText(state.quads, frame, look);
        drawChart(state.quads, frame, look);
    }
}

void UiDrawing::drawImage(std::vector<DrawQuad>& quads, const UiCanvasFrame& frame,
                          const NodeLook& look) {
    if (!look.image) return;
    Color c = look.imageColor;
    Vec2 cmin = look.min, cmax = look.max, uv0{0, 0}, uv1{1, 1};
    if (look.type == ImageType::Filled) {
        float fill = std::clamp(look.fillAmount, 0.f, 1.f);
        Vec2 size = cmax - cmin;
        if (look.fillMethod == FillMethod::Horizontal) {
            if (look.fillOrigin == 0)
                cmax.x = cmin.x + size.x * fill, uv1.x = fill;
            else
                cmin.x = cmax.x - size.x * fill, uv0.x = 1 - fill;
        } else {
            if (look.fillOrigin == 0)
                cmax.y = cmin.y + size.y * fill, uv0.y = 1 - fill;
            else
                cmin.y = cmax.y - size.y * fill, uv1.y = fill;
        }
    }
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
    cache.points = look.chart->points;
    const std::vector<Vec2>& points = cache.points;
    const Color c = look.chartColor;
    if (points.size() < 2 || c.a <= 0) return;
    const Vec2 size = look.max - look.min;
    const Vec2 half = 0.5f * std::max(look.chartThickness, 0.f) * glm::abs(look.scale);
    auto at = [&](Vec2 p) { return look.min + glm::clamp(p, Vec2(0), Vec2(1)) * size; };
    auto stroke = [&](Vec2 a, Vec2 b) {
        emit(quads, frame, layout_.screen().y, glm::min(a, b) - half, glm::max(a, b) + half, {0, 0},
             {1, 1}, c, nullptr, false);
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 from = at(points[i]), to = at(points[i + 1]);
        const Vec2 corner{to.x, from.y};
        if (corner.x != from.x) stroke(from, corner);
        if (corner.y != to.y) stroke(corner, to);
    }
}

// [SECTION] the overlay

void UiDrawing::drawOverlay(std::span<const OverlayItem> overlay) {
    const Font& font = Font::defaultFont();
    stats_.overlayBuilt = true;
    overlayQuads_.clear();
    std::vector<DrawQuad>& batch = overlayQuads_;
    UiCanvasFrame pixels;
    for (const OverlayItem& item : overlay) {
        Vec2 topLeft{item.rect.x, item.rect.y};
        Vec2 size{item.rect.width, item.rect.height};
        if (!item.label) {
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
    return c.text == text.text && c.box == box && c.richText == text.richText &&
           c.style.fontSize == float(text.fontSize) && c.style.alignment == text.alignment &&
           c.style.horizontalOverflow == text.horizontalOverflow &&
           c.style.verticalOverflow == text.verticalOverflow &&
           c.style.lineSpacing == text.lineSpacing;
}

const std::vector<PlacedGlyph>& UiDrawing::glyphsOf(const Text& text, Vec2 box) {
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
    TextCache& c = labelCache_.emplace_back();
    c.text = label;
    c.box = box;
    c.style.fontSize = fontSize;
    c.style.alignment = TextAnchor::MiddleCenter;
    c.style.verticalOverflow = VerticalWrapMode::Overflow;
    c.lastUsed = build_;
    parseRichText(c.text, false, c.chars);
    layoutText(Font::defaultFont(), c.chars, c.style, box, c.glyphs);
    return c.glyphs;
}

void UiDrawing::sweepCaches() {
    const long oldest = build_ - kCacheSweepBuilds;
    std::erase_if(textCache_, [&](const auto& e) { return e.second.lastUsed < oldest; });
    std::erase_if(chartCache_, [&](const auto& e) { return e.second.lastUsed < oldest; });
    std::erase_if(labelCache_, [&](const TextCache& c) { return c.lastUsed < oldest; });
}

}  // namespace engine
