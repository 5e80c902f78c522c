/*
 * Runs the UI in two halves of a frame. beginFrame routes input to the canvases and controls, and
 * afterLateUpdate brings fades and controls up to date, lays everything out and builds the draw
 * list. The gui calls made in between fill overlay_ and learn of clicks from the releases the
 * router recorded in beginFrame. At the end the overlay and its modal flag move to lastOverlay_
 * and lastModal_, against which the next frame's pointers are tested.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/font.h"
#include "engine/ui/utf8.h"
#include "engine_interface/screen.h"

namespace engine {
namespace {

constexpr Color kFocusColor{1.0f, 0.82f, 0.25f, 1};  // the game's gold
constexpr float kFocusWidth = 5;                     // pixels

// The lists hold plain pointers that the frame code uses unchecked, so a component must be removed
// before it is destroyed. A second entry would make it be handled twice.
template <class T>
void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void removeFrom(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

}  // namespace

// [SECTION] the components

void UiModule::addCanvas(Canvas& c) {
    addOnce(canvases_, c);
}
void UiModule::removeCanvas(Canvas& c) {
    removeFrom(canvases_, c);
}
void UiModule::addControl(Slider& s) {
    addOnce(sliders_, s);
}
void UiModule::removeControl(Slider& s) {
    removeFrom(sliders_, s);
}
void UiModule::addControl(InputField& f) {
    addOnce(fields_, f);
}

void UiModule::removeControl(InputField& f) {
    // Ends the entry while the field is still registered; this raises its onEndEdit.
    router_.forget(f, world().module<InputModule>());
    removeFrom(fields_, f);
}

void UiModule::startFade(Graphic& g) {
    // One entry per graphic, or its fade would advance twice in a frame. Held by Ref, unlike the
    // lists above, because a graphic may go away in the middle of a fade.
    for (auto& r : fading_)
        if (r.get() == &g) return;
    fading_.push_back(Ref<Graphic>(&g));
}

// [SECTION] the overlay

OverlayItem& UiModule::nextOverlayItem() {
    // A reused slot still holds its old values, so callers must set every field that matters for
    // their kind of item. Growing may move the items, so the returned reference holds only until
    // the next call.
    if (overlayCount_ == overlay_.size()) overlay_.emplace_back();
    return overlay_[overlayCount_++];
}

void UiModule::guiPanel(Rect rect, Color color) {
    OverlayItem& item = nextOverlayItem();
    item.rect = rect;
    item.color = color;
    item.label = false;
    item.takesPointers = true;
}

void UiModule::guiFrame(Rect r, Color color, float w) {
    // The left and right sides leave out the corners, so a translucent colour is not laid on twice
    // there. For 100 by 50 and a width of 5 they are 5 by 40.
    const Rect sides[] = {{r.x, r.y, r.width, w},
                          {r.x, r.y + r.height - w, r.width, w},
                          {r.x, r.y + w, w, r.height - 2 * w},
                          {r.x + r.width - w, r.y + w, w, r.height - 2 * w}};
    for (const Rect& side : sides) {
        guiPanel(side, color);
        // guiPanel has just turned this on for the item it added last.
        overlay_[overlayCount_ - 1].takesPointers = false;
    }
}

void UiModule::guiLabel(Rect rect, std::string_view text, float fontSize, Color color) {
    OverlayItem& item = nextOverlayItem();
    item.rect = rect;
    item.color = color;
    // takesPointers is left as the slot had it, since the router passes over labels before reading
    // it.
    item.label = true;
    item.text.assign(text);
    item.fontSize = fontSize;
}

bool UiModule::guiButton(Rect rect, std::string_view label) {
    guiPanel(rect, {0.15f, 0.15f, 0.15f, 0.85f});
    // Half the height, within limits: a height of 40 gives 20, and one of 100 gives 32.
    guiLabel(rect, label, std::clamp(rect.height * 0.5f, 10.f, 32.f), Color{});
    return guiClicked(rect);
}

bool UiModule::guiClicked(Rect rect) const {
    return router_.releasedIn(rect);
}

void UiModule::guiModal() {
    // Holds for one frame only: afterLateUpdate clears it, so a modal overlay has to ask again in
    // every frame.
    modal_ = true;
}

// [SECTION] the frame

void UiModule::layoutNow() {
    layout_.build(canvases_, {float(screen::width()), float(screen::height())});
}

void UiModule::beginFrame() {
    // Comes before the check for an input module, so that pointers are let go and old releases
    // forgotten without one too.
    router_.releaseGone(lastModal_);
    InputModule* input = world().module<InputModule>();
    if (!input) return;
    const auto pointers = input->pointerEvents();
    if (!pointers.empty()) {
        // Objects may have changed since the last layout, so hit tests need a new one.
        layoutNow();
        router_.route(*input, {lastOverlay_.data(), lastOverlayCount_}, lastModal_);
    }
    if (focus_.wantsLayout(*input)) {
        // With pointer events the layout was already built above.
        if (pointers.empty()) layoutNow();
        const bool pointerWentDown = std::any_of(pointers.begin(), pointers.end(), [](auto& e) {
            return e.kind == PointerEvent::Kind::Down;
        });
        focus_.handle(*input, pointerWentDown, lastModal_);
    }
    // After routing, so a field tapped in this frame takes this frame's text, and joysticks add
    // the position they were just dragged to.
    router_.typeIntoFocused(*input);
    router_.feedPlayerInput(*input);
}

void UiModule::afterLateUpdate(float) {
    advanceFades();
    // Moves the anchors of fills and handles and sets the texts, so it has to come before the
    // layout that reads them.
    syncControls();
    layoutNow();
    // Added last, so the frame is drawn over the rest of the overlay, and before the draw list is
    // built from it.
    if (Rect focused; focus_.shown(focused)) guiFrame(focused, kFocusColor, kFocusWidth);
    Renderer* renderer = world().module<Renderer>();
    drawList_ = renderer ? &renderer->uiDrawList() : &ownList_;
    if (renderer && renderer->drawing()) Font::defaultFont().bakeAtlas();
    drawing_.build(*drawList_, {overlay_.data(), overlayCount_});
    // Swapped rather than copied, so both lists keep their slots. The counts, not the vector
    // sizes, tell how many items are in use.
    std::swap(lastOverlay_, overlay_);
    lastOverlayCount_ = overlayCount_;
    overlayCount_ = 0;
    lastModal_ = modal_;
    modal_ = false;
}

void UiModule::advanceFades() {
    const float scaled = world().deltaTime(), real = world().unscaledDeltaTime();
    for (size_t i = 0; i < fading_.size();) {
        Graphic* g = fading_[i].get();
        // Stays true for a graphic that no longer exists, so its entry is dropped.
        bool done = true;
        if (g) {
            g->fadeElapsed_ += g->fadeRealTime_ ? real : scaled;
            // Frame times summed in floats fall just short of the duration: count that as done.
            float t = g->fadeElapsed_ >= g->fadeSeconds_ - 1e-4f
                          ? 1.f
                          : g->fadeElapsed_ / g->fadeSeconds_;
            // A fade from 1 to 0 that is 0.5 s into 2 s has t = 0.25 and alpha 0.75. A duration of
            // zero gives t = 1 above without dividing.
            g->fadeAlpha_ = g->fadeFrom_ + (g->fadeTo_ - g->fadeFrom_) * t;
            done = t >= 1;
        }
        if (done)
            fading_.erase(fading_.begin() + long(i));
        else
            ++i;
    }
}

void UiModule::syncControls() {
    for (Slider* s : sliders_) {
        float n = s->normalizedValue();
        if (auto* fill = s->fillRect.get()) {
            // The fill stretches from the left edge to n, while the handle has both anchors at n
            // and so keeps its width.
            fill->anchorMin.x = 0;
            fill->anchorMax.x = n;
        }
        if (auto* handle = s->handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = n;
    }
    for (InputField* f : fields_) {
        // Typing stops at the limit by itself; this cuts text that was set in other ways.
        if (f->characterLimit > 0 && utf8::codePointCount(f->text) > size_t(f->characterLimit))
            utf8::keepCodePoints(f->text, size_t(f->characterLimit));
        if (auto* t = f->textComponent.get(); t && t->text != f->text) t->text = f->text;
        // The placeholder shows exactly while the text is empty, and is switched only when that
        // changes.
        if (auto* p = f->placeholder.get(); p && p->enabled() != f->text.empty())
            p->setEnabled(f->text.empty());
    }
}

}  // namespace engine
