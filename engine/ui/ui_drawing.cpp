#include "engine/ui/ui_drawing.h"

#include <algorithm>

namespace engine {
namespace {

constexpr long kCacheSweepBuilds = 300;  // texts not drawn for this long are forgotten

Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A quad of a canvas rectangle (y up), whose picture runs from uvTopLeft to uvBottomRight.
void emit(DrawBatch& batch, const UiCanvasFrame& frame, float screenHeight, Vec2 cmin, Vec2 cmax,
          Vec2 uvTopLeft, Vec2 uvBottomRight, Color color, const Texture* texture, bool glyph) {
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
    batch.quads.push_back(q);
}

}  // namespace

void UiDrawing::build(DrawList& out, std::span<const OverlayItem> overlay) {
    ++build_;
    auto frames = layout_.canvases();
    auto nodes = layout_.nodes();
    out.batches.resize(frames.size() + (overlay.empty() ? 0 : 1));
    for (auto& b : out.batches)
        b.quads.clear();
    tintButtons();
    for (size_t f = 0; f < frames.size(); ++f) {
        const UiCanvasFrame& frame = frames[f];
        DrawBatch& batch = out.batches[f];
        batch.world = frame.world;
        batch.canvasToWorld = frame.toWorld;
        for (size_t i = frame.first; i < frame.end; ++i) {
            drawImage(batch, frame, nodes[i]);
            drawText(batch, frame, nodes[i]);
            drawChart(batch, frame, nodes[i]);
        }
    }
    if (!overlay.empty()) drawOverlay(out.batches.back(), overlay);
    if (build_ % kCacheSweepBuilds == 0) sweepCaches();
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

void UiDrawing::drawImage(DrawBatch& batch, const UiCanvasFrame& frame, const UiNode& n) {
    Image* image = n.image;
    if (!image || !image->enabled()) return;
    Color c = image->color * image->tint_;
    c.a *= image->fadeAlpha();
    Vec2 cmin = n.min, cmax = n.max, uv0{0, 0}, uv1{1, 1};
    if (image->type == ImageType::Filled) {
        float fill = std::clamp(image->fillAmount, 0.f, 1.f);
        Vec2 size = cmax - cmin;
        if (image->fillMethod == FillMethod::Horizontal) {
            if (image->fillOrigin == 0)
                cmax.x = cmin.x + size.x * fill, uv1.x = fill;
            else
                cmin.x = cmax.x - size.x * fill, uv0.x = 1 - fill;
        } else {
            if (image->fillOrigin == 0)
                cmax.y = cmin.y + size.y * fill, uv0.y = 1 - fill;
            else
                cmin.y = cmax.y - size.y * fill, uv1.y = fill;
        }
    }
    if (c.a > 0 && cmax.x > cmin.x && cmax.y > cmin.y)
        emit(batch, frame, layout_.screen().y, cmin, cmax, uv0, uv1, c, image->sprite.get(), false);
}

void UiDrawing::drawText(DrawBatch& batch, const UiCanvasFrame& frame, const UiNode& n) {
    const Font& font = Font::defaultFont();
    Text* text = n.text;
    if (!text || !text->enabled() || !font.atlas()) return;
    Color base = text->color * text->tint_;
    base.a *= text->fadeAlpha();
    if (base.a <= 0) return;
    // Glyphs are placed from the box's top left, y down, in the text's own units.
    Vec2 topLeft{n.localMin.x, n.localMax.y};
    for (const PlacedGlyph& g : glyphsOf(*text, n.localMax - n.localMin)) {
        Vec2 a = n.offset + n.scale * (topLeft + Vec2{g.min.x, -g.max.y});
        Vec2 b = n.offset + n.scale * (topLeft + Vec2{g.max.x, -g.min.y});
        emit(batch, frame, layout_.screen().y, a, b, g.uvMin, g.uvMax,
             drawColor(g.color, g.tagged, base), font.atlas(), true);
    }
}

// Two strokes a point: across to the next point's x, then up or down to it.
void UiDrawing::drawChart(DrawBatch& batch, const UiCanvasFrame& frame, const UiNode& n) {
    LineChart* chart = n.chart;
    if (!chart || !chart->enabled() || chart->points.size() < 2) return;
    Color c = chart->color;
    c.a *= chart->fadeAlpha();
    if (c.a <= 0) return;
    const Vec2 size = n.max - n.min;
    const Vec2 half = 0.5f * std::max(chart->thickness, 0.f) * glm::abs(n.scale);
    auto at = [&](Vec2 p) { return n.min + glm::clamp(p, Vec2(0), Vec2(1)) * size; };
    auto stroke = [&](Vec2 a, Vec2 b) {
        emit(batch, frame, layout_.screen().y, glm::min(a, b) - half, glm::max(a, b) + half, {0, 0},
             {1, 1}, c, nullptr, false);
    };
    for (size_t i = 0; i + 1 < chart->points.size(); ++i) {
        const Vec2 from = at(chart->points[i]), to = at(chart->points[i + 1]);
        const Vec2 corner{to.x, from.y};
        if (corner.x != from.x) stroke(from, corner);
        if (corner.y != to.y) stroke(corner, to);
    }
}

// [SECTION] the overlay

void UiDrawing::drawOverlay(DrawBatch& batch, std::span<const OverlayItem> overlay) {
    const Font& font = Font::defaultFont();
    batch.world = false;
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

const std::vector<PlacedGlyph>& UiDrawing::glyphsOf(const Text& text, Vec2 box) {
    TextCache& c = textCache_[&text];
    c.lastUsed = build_;
    TextStyle style{float(text.fontSize), text.alignment, text.horizontalOverflow,
                    text.verticalOverflow, text.lineSpacing};
    bool same = c.text == text.text && c.box == box && c.richText == text.richText &&
                c.style.fontSize == style.fontSize && c.style.alignment == style.alignment &&
                c.style.horizontalOverflow == style.horizontalOverflow &&
                c.style.verticalOverflow == style.verticalOverflow &&
                c.style.lineSpacing == style.lineSpacing;
    if (!same) {
        c.text = text.text;
        c.box = box;
        c.richText = text.richText;
        c.style = style;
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
    std::erase_if(labelCache_, [&](const TextCache& c) { return c.lastUsed < oldest; });
}

}  // namespace engine
