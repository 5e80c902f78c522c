/*
 * Works out how many screen pixels one canvas unit takes and keeps the UI module's set of canvases
 * in step with enabling and disabling. World-space canvases and those without a CanvasScaler use a
 * scale of 1. Otherwise the scaler compares the screen with its reference resolution.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/screen.h"
#include "engine_interface/ui.h"

namespace engine {

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    auto* scaler = getComponent<CanvasScaler>();
    return scaler ? scaler->scaleFactor({float(screen::width()), float(screen::height())}) : 1;
}

void Canvas::onEnable() {
    if (auto* ui = World::of(object())->module<UiModule>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* ui = World::of(object())->module<UiModule>()) ui->removeCanvas(*this);
}

void Canvas::reflect(Reflect<Canvas>& r) {
    r.field<&Canvas::renderMode>("renderMode").field<&Canvas::sortingOrder>("sortingOrder");
}

// Sizes of zero or less give a scale of 1, since the logarithms below need positive ratios.
float CanvasScaler::scaleFactor(Vec2 screenPixels) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenPixels.x <= 0 ||
        screenPixels.y <= 0)
        return 1;
    // Blending the logarithms keeps a half-way match fair to both axes (2x wider and 2x
    // shorter averages to 1, not 1.25).
    float byWidth = std::log2(screenPixels.x / referenceResolution.x);
    float byHeight = std::log2(screenPixels.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // For a 1000x500 reference on a 2000x500 screen the logarithms are 1 and 0: match 0 gives a
    // scale of 2, match 1 gives 1, and match 0.5 gives about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void CanvasScaler::reflect(Reflect<CanvasScaler>& r) {
    r.field<&CanvasScaler::referenceResolution>("referenceResolution")
        .field<&CanvasScaler::matchWidthOrHeight>("matchWidthOrHeight");
}

void RectTransform::reflect(Reflect<RectTransform>& r) {
    r.field<&RectTransform::anchorMin>("anchorMin")
        .field<&RectTransform::anchorMax>("anchorMax")
        .field<&RectTransform::pivot>("pivot")
        .field<&RectTransform::sizeDelta>("sizeDelta")
        .field<&RectTransform::anchoredPosition>("anchoredPosition");
}

}  // namespace engine
