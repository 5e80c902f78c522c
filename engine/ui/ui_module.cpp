#include "engine/ui/ui_module.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/utf8.h"
#include "engine_interface/screen.h"
#include "engine_interface/time.h"

namespace engine {
namespace {

constexpr float kLookPerPixel = 0.1f;
constexpr long kCacheSweepFrames = 300;

Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

template <class T>
void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void removeFrom(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

size_t codePointCount(std::string_view s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Cuts a UTF-8 text after `count` code points.
void keepCodePoints(std::string& s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((s[i] & 0xC0) != 0x80 && seen++ == count) {
            s.resize(i);
            return;
        }
}

void dropLastCodePoint(std::string& s) {
    while (!s.empty() && (s.back() & 0xC0) == 0x80)
        s.pop_back();
    if (!s.empty()) s.pop_back();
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
    if (focused_.get() == &f) focus(nullptr);
    removeFrom(fields_, f);
}

void UiModule::startFade(Graphic& g) {
    for (auto& r : fading_)
        if (r.get() == &g) return;
    fading_.push_back(Ref<Graphic>(&g));
}

void UiModule::layoutNow() {
    layout_.build(canvases_, {float(screen::width()), float(screen::height())});
}

// ---- Pointer routing ---------------------------------------------------------------------------

void UiModule::beginFrame() {
    ++frame_;
    releases_.clear();
    for (size_t i = 0; i < captures_.size();)
        if (holds(captures_[i])) {
            ++i;
        } else {
            release(captures_[i]);
            captures_.erase(captures_.begin() + long(i));
        }
    InputModule* input = world().module<InputModule>();
    if (!input) return;
    if (!input->pointerEvents().empty()) {
        layoutNow();
        for (const PointerEvent& e : input->pointerEvents())
            route(e);
    }
    typeIntoFocused(*input);
    feedPlayerInput(*input);
}

bool UiModule::holds(const Capture& c) const {
    if (c.overlay || c.target == nullptr) return true;
    Component* t = c.target.get();
    if (!t || !t->isActiveAndEnabled()) return false;
    // Switching off a joystick's image lets go of its finger too.
    if (auto* j = dynamic_cast<Joystick*>(t))
        if (auto* image = j->getComponent<Image>(); image && !image->enabled()) return false;
    return true;
}

void UiModule::release(const Capture& c) {
    Component* t = c.target.get();
    if (auto* b = dynamic_cast<Button*>(t); b && b->pressedBy_ == c.pointer)
        b->pressedBy_ = Button::kNoPointer;
    if (auto* j = dynamic_cast<Joystick*>(t)) resetJoystick(*j);
}

void UiModule::route(const PointerEvent& e) {
    if (e.kind == PointerEvent::Kind::Down) {
        pointerDown(e);
        return;
    }
    auto it = std::find_if(captures_.begin(), captures_.end(),
                           [&](const Capture& c) { return c.pointer == e.id; });
    if (it == captures_.end()) return;
    if (e.kind == PointerEvent::Kind::Move) {
        pointerMove(e, *it);
        return;
    }
    Capture c = *it;
    captures_.erase(it);
    releases_.push_back({c.down, e.position});
    if (!c.overlay) pointerUp(e, c);
}

Component* UiModule::handlerAt(Vec2 screen) const {
    int hit = layout_.hit(screen);
    auto nodes = layout_.nodes();
    // The element hit, or the nearest element above it that handles pointers.
    for (int i = hit; i >= 0; i = nodes[i].parent) {
        const UiNode& n = nodes[i];
        for (Component* c : {static_cast<Component*>(n.button), static_cast<Component*>(n.slider),
                             static_cast<Component*>(n.field), static_cast<Component*>(n.joystick),
                             static_cast<Component*>(n.pad)})
            if (c && c->enabled()) return c;
    }
    return nullptr;
}

void UiModule::pointerDown(const PointerEvent& e) {
    Capture c{e.id, nullptr, e.position, e.position};
    for (const GuiItem& item : lastGui_)
        if (item.rect.contains(e.position)) c.overlay = true;
    Component* target = c.overlay ? nullptr : handlerAt(e.position);
    // A tap anywhere but on the focused field ends its entry.
    if (focused_ && target != focused_.get()) focus(nullptr);
    if (auto* b = dynamic_cast<Button*>(target)) {
        if (b->interactable) {
            b->pressedBy_ = e.id;
            c.target = b;
        }
    } else if (auto* s = dynamic_cast<Slider*>(target)) {
        if (s->interactable) {
            c.target = s;
            dragSlider(*s, e.position);
        }
    } else if (auto* f = dynamic_cast<InputField*>(target)) {
        if (f->interactable) focus(f);
    } else if (auto* j = dynamic_cast<Joystick*>(target)) {
        c.target = j;
        dragJoystick(*j, e.position);
    } else if (target) {
        c.target = target;  // a track pad
    }
    std::erase_if(captures_, [&](const Capture& old) { return old.pointer == e.id; });
    captures_.push_back(c);
}

void UiModule::pointerMove(const PointerEvent& e, Capture& c) {
    Component* t = c.target.get();
    if (auto* s = dynamic_cast<Slider*>(t))
        dragSlider(*s, e.position);
    else if (auto* j = dynamic_cast<Joystick*>(t))
        dragJoystick(*j, e.position);
    else if (auto* pad = dynamic_cast<TouchPad*>(t)) {
        Vec2 d = e.position - c.last;
        if (auto* input = world().module<InputModule>())
            input->addTouchLook(Vec2{d.x, -d.y} * (kLookPerPixel * pad->sensitivity));
    }
    c.last = e.position;
}

void UiModule::pointerUp(const PointerEvent& e, const Capture& c) {
    Component* t = c.target.get();
    release(c);
    // A button clicks when the pointer that pressed it is let go over it.
    if (auto* b = dynamic_cast<Button*>(t); b && b->interactable && handlerAt(e.position) == b)
        b->onClick.raise();
}

void UiModule::dragSlider(Slider& s, Vec2 screen) {
    auto* rt = s.getComponent<RectTransform>();
    Rect r = rt ? rt->screenRect() : Rect{};
    if (r.width <= 0) return;
    float t = std::clamp((screen.x - r.x) / r.width, 0.f, 1.f);
    s.setValue(s.minValue + (s.maxValue - s.minValue) * t);
}

void UiModule::dragJoystick(Joystick& j, Vec2 screen) {
    int node = layout_.nodeOf(j.object());
    if (node < 0) return;
    const UiNode& n = layout_.nodes()[node];
    Rect r = layout_.screenRect(n);
    float radius = 0.5f * std::min(r.width, r.height) * j.handleRange;
    if (radius <= 0) return;
    Vec2 v = (screen - r.center()) / radius;
    v.y = -v.y;
    if (float len = glm::length(v); len > 1) v /= len;
    j.value_ = v;
    Vec2 local = n.localMax - n.localMin;
    if (auto* h = j.handle.get())
        h->anchoredPosition = v * (0.5f * std::min(local.x, local.y) * j.handleRange);
}

void UiModule::resetJoystick(Joystick& j) {
    j.value_ = {0, 0};
    if (auto* h = j.handle.get()) h->anchoredPosition = {0, 0};
}

void UiModule::feedPlayerInput(InputModule& input) {
    for (const Capture& c : captures_)
        if (auto* j = dynamic_cast<Joystick*>(c.target.get())) input.addTouchMove(j->value_);
}

// ---- Text entry --------------------------------------------------------------------------------

void UiModule::focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    focused_ = field;
    if (field) field->focused_ = true;
    if (auto* input = world().module<InputModule>()) input->setTextEntry(field != nullptr);
    if (old) {
        old->focused_ = false;
        old->onEndEdit.raise();
    }
}

void UiModule::typeIntoFocused(const InputModule& input) {
    InputField* f = focused_.get();
    if (!f) return;
    if (!f->isActiveAndEnabled() || !f->interactable) {
        focus(nullptr);
        return;
    }
    static const int kBackspace = input::keyIndex("Backspace"), kReturn = input::keyIndex("Return");
    bool changed = false;
    std::string_view typed = input.text();
    for (size_t pos = 0; pos < typed.size();) {
        size_t start = pos;
        char32_t cp = utf8::next(typed, pos);
        if (cp == utf8::kInvalid || cp < 0x20 || cp == 0x7F) continue;
        if (f->characterLimit > 0 && codePointCount(f->text) >= size_t(f->characterLimit)) break;
        f->text.append(typed.substr(start, pos - start));
        changed = true;
    }
    if (input.keyDown(kBackspace) && !f->text.empty()) {
        dropLastCodePoint(f->text);
        changed = true;
    }
    if (changed) f->onValueChanged.raise();
    if (input.keyDown(kReturn)) focus(nullptr);
}

// ---- The frame's picture -----------------------------------------------------------------------

void UiModule::afterLateUpdate(float) {
    advanceFades();
    syncControls();
    layoutNow();
    buildDrawList();
    std::swap(lastGui_, gui_);
    gui_.clear();
    if (frame_ % kCacheSweepFrames == 0) {
        std::erase_if(textCache_, [&](const auto& e) {
            return e.second.lastUsed < frame_ - kCacheSweepFrames;
        });
        std::erase_if(labelCache_,
                      [&](const TextCache& c) { return c.lastUsed < frame_ - kCacheSweepFrames; });
    }
}

void UiModule::advanceFades() {
    for (size_t i = 0; i < fading_.size();) {
        Graphic* g = fading_[i].get();
        bool done = true;
        if (g) {
            g->fadeElapsed_ += g->fadeRealTime_ ? time::unscaledDeltaTime() : time::deltaTime();
            // Frame times summed in floats fall just short of the duration: count that as done.
            float t = g->fadeElapsed_ >= g->fadeSeconds_ - 1e-4f
                          ? 1.f
                          : g->fadeElapsed_ / g->fadeSeconds_;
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
            fill->anchorMin.x = 0;
            fill->anchorMax.x = n;
        }
        if (auto* handle = s->handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = n;
    }
    for (InputField* f : fields_) {
        if (f->characterLimit > 0 && codePointCount(f->text) > size_t(f->characterLimit))
            keepCodePoints(f->text, size_t(f->characterLimit));
        if (auto* t = f->textComponent.get(); t && t->text != f->text) t->text = f->text;
        if (auto* p = f->placeholder.get(); p && p->enabled() != f->text.empty())
            p->setEnabled(f->text.empty());
    }
}

const std::vector<PlacedGlyph>& UiModule::glyphsOf(const Text& text, Vec2 box) {
    TextCache& c = textCache_[&text];
    c.lastUsed = frame_;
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

const std::vector<PlacedGlyph>& UiModule::labelGlyphs(std::string_view label, float fontSize,
                                                      Vec2 box) {
    for (TextCache& c : labelCache_)
        if (c.text == label && c.style.fontSize == fontSize && c.box == box) {
            c.lastUsed = frame_;
            return c.glyphs;
        }
    TextCache& c = labelCache_.emplace_back();
    c.text = label;
    c.box = box;
    c.style.fontSize = fontSize;
    c.style.alignment = TextAnchor::MiddleCenter;
    c.style.verticalOverflow = VerticalWrapMode::Overflow;
    c.lastUsed = frame_;
    parseRichText(c.text, false, c.chars);
    layoutText(Font::defaultFont(), c.chars, c.style, box, c.glyphs);
    return c.glyphs;
}

bool UiModule::guiButton(Rect rect, std::string_view label) {
    gui_.push_back({rect, std::string(label)});
    for (const Release& r : releases_)
        if (rect.contains(r.down) && rect.contains(r.up)) return true;
    return false;
}

void UiModule::buildDrawList() {
    Renderer* renderer = world().module<Renderer>();
    drawList_ = renderer ? &renderer->uiDrawList() : &ownList_;
    DrawList& out = *drawList_;
    auto frames = layout_.canvases();
    auto nodes = layout_.nodes();
    // Batches are reused from frame to frame so that their quads keep their memory.
    out.batches.resize(frames.size() + (gui_.empty() ? 0 : 1));
    for (auto& b : out.batches)
        b.quads.clear();

    // Button states tint their images.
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

    const Font& font = Font::defaultFont();
    float screenHeight = layout_.screen().y;
    for (size_t f = 0; f < frames.size(); ++f) {
        const UiCanvasFrame& frame = frames[f];
        DrawBatch& batch = out.batches[f];
        batch.world = frame.world;
        batch.canvasToWorld = frame.toWorld;
        for (size_t i = frame.first; i < frame.end; ++i) {
            const UiNode& n = nodes[i];
            if (Image* image = n.image; image && image->enabled()) {
                Color c = image->color * image->tint_;
                c.a *= image->fadeAlpha_;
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
                    emit(batch, frame, screenHeight, cmin, cmax, uv0, uv1, c, image->sprite.get(),
                         false);
            }
            if (Text* text = n.text; text && text->enabled() && font.atlas()) {
                Color base = text->color * text->tint_;
                base.a *= text->fadeAlpha_;
                if (base.a <= 0) continue;
                // Glyphs are placed from the box's top left, y down, in the text's own units.
                Vec2 topLeft{n.localMin.x, n.localMax.y};
                for (const PlacedGlyph& g : glyphsOf(*text, n.localMax - n.localMin)) {
                    Vec2 a = n.offset + n.scale * (topLeft + Vec2{g.min.x, -g.max.y});
                    Vec2 b = n.offset + n.scale * (topLeft + Vec2{g.max.x, -g.min.y});
                    emit(batch, frame, screenHeight, a, b, g.uvMin, g.uvMax,
                         drawColor(g.color, g.tagged, base), font.atlas(), true);
                }
            }
        }
    }

    if (gui_.empty()) return;
    DrawBatch& overlay = out.batches.back();
    overlay.world = false;
    UiCanvasFrame pixels;
    for (const GuiItem& item : gui_) {
        Vec2 topLeft{item.rect.x, item.rect.y};
        Vec2 size{item.rect.width, item.rect.height};
        emit(overlay, pixels, 0, {topLeft.x, -topLeft.y - size.y}, {topLeft.x + size.x, -topLeft.y},
             {0, 0}, {1, 1}, Color{0.15f, 0.15f, 0.15f, 0.85f}, nullptr, false);
        if (!font.atlas()) continue;
        float fontSize = std::clamp(size.y * 0.5f, 10.f, 32.f);
        for (const PlacedGlyph& g : labelGlyphs(item.label, fontSize, size))
            emit(overlay, pixels, 0, {topLeft.x + g.min.x, -topLeft.y - g.max.y},
                 {topLeft.x + g.max.x, -topLeft.y - g.min.y}, g.uvMin, g.uvMax, Color{},
                 font.atlas(), true);
    }
}

}  // namespace engine
