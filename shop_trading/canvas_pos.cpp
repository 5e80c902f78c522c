#include "shop_trading/canvas_pos.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// [SECTION] Lifecycle

void CanvasPos::start() {
    if (engine::Camera* camera = engine::Camera::main()) Pos = &camera->object();
    CurrentPos = &object();
    rect_ = getComponent<engine::RectTransform>();
    base_ = transform().localPosition();
    baseScale_ = transform().localScale();
    started_ = true;
    findPeers();
}

// Every canvas knows every other, so that any of them can place them all. One that has not
// started yet has no authored place to go by; it joins the others when it starts.
void CanvasPos::findPeers() {
    std::vector<CanvasPos*> all;
    engine::findObjectsOfType(all, true);
    peers_.clear();
    for (CanvasPos* other : all) {
        if (other == this || !other->started_) continue;
        peers_.emplace_back(other);
        auto& theirs = other->peers_;
        if (std::none_of(theirs.begin(), theirs.end(),
                         [&](const engine::Ref<CanvasPos>& p) { return p.get() == this; }))
            theirs.emplace_back(this);
    }
}

// Looking at the camera mirrored through itself points the canvas's face at the camera.
void CanvasPos::update() {
    // A story camera may hide the main one when a canvas starts.
    if (!Pos)
        if (engine::Camera* camera = engine::Camera::main()) Pos = &camera->object();
    engine::Camera* camera = Pos ? Pos->getComponent<engine::Camera>() : nullptr;
    if (!camera || !CurrentPos) return;
    if (placedFrame_ != engine::time::frameCount()) place(*camera);
    offset_ += (target_ - offset_) * std::min(1.0f, kMoveRate * engine::time::deltaTime());
    const Vec3 eye = Pos->transform().position();
    const Vec3 at = anchor();
    engine::Transform& own = CurrentPos->transform();
    own.setLocalScale(baseScale_ * growth(glm::length(at - eye)));
    own.setPosition(at + offset_);
    own.lookAt(2.0f * own.position() - eye);
}

// [SECTION] Stacking

Vec3 CanvasPos::anchor() const {
    const engine::Object* parent = object().parent();
    return parent ? parent->transform().transformPoint(base_) : base_;
}

float CanvasPos::growth(float distance) const {
    return std::max(1.0f, distance / kReadableDistance);
}

bool CanvasPos::takesRoom() const {
    const auto children = object().children();
    return children.empty() || std::any_of(children.begin(), children.end(),
                                           [](const engine::Object* c) { return c->activeSelf(); });
}

bool CanvasPos::see(const View& view, Box& out) {
    const Vec3 at = anchor();
    const Vec4 clip = view.viewProjection * Vec4(at, 1);
    // Only a canvas whose place is on the screen takes room: one beside or behind the camera
    // would spread over the whole view.
    if (clip.w <= view.nearest || std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w)
        return false;
    const Vec2 size = rect_ ? rect_->sizeDelta : Vec2{100, 100};
    const Vec2 pivot = rect_ ? rect_->pivot : Vec2{0.5f, 0.5f};
    const engine::Object* parent = object().parent();
    const Vec2 scale = Vec2(baseScale_ * (parent ? parent->transform().lossyScale() : Vec3(1)));
    out.canvas = this;
    out.at = at;
    out.distance = glm::length(at - view.eye);
    // Its corners once it faces the camera from there, as its turn will set them.
    const Vec2 span = size * scale * growth(out.distance);
    const Vec3 facing = (at - view.eye) / std::max(out.distance, 1e-6f);
    const Vec3 right = glm::normalize(glm::cross(engine::kUp, facing));
    const Vec3 up = glm::cross(facing, right);
    out.left = out.bottom = 1e9f;
    out.right = out.top = -1e9f;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Vec2 local = (corner - pivot) * span;
        const Vec4 c = view.viewProjection * Vec4(at + right * local.x + up * local.y, 1);
        if (c.w <= view.nearest) return false;
        out.left = std::min(out.left, c.x / c.w);
        out.right = std::max(out.right, c.x / c.w);
        out.bottom = std::min(out.bottom, c.y / c.w);
        out.top = std::max(out.top, c.y / c.w);
    }
    return true;
}

namespace {

/// Whether two boxes come closer than the gaps.
bool crowds(const CanvasPos::Box& a, const CanvasPos::Box& b, Vec2 gap) {
    return a.left < b.right + gap.x && b.left < a.right + gap.x && a.bottom < b.top + gap.y &&
           b.bottom < a.top + gap.y;
}

/// Moves `box` along `direction` (up, left or right) until it crowds none of `placed`, each
/// move taking it just past the box in its way. Moves only go one way, so a box once passed
/// stays passed: at most one move per placed box.
void clear(CanvasPos::Box& box, std::span<const CanvasPos::Box> placed, Vec2 direction, Vec2 gap) {
    const Vec2 size{box.right - box.left, box.top - box.bottom};
    for (size_t moves = 0; moves < placed.size(); ++moves) {
        const auto in = std::find_if(placed.begin(), placed.end(),
                                     [&](const CanvasPos::Box& o) { return crowds(box, o, gap); });
        if (in == placed.end()) return;
        if (direction.y > 0)
            box.bottom = in->top + gap.y;
        else if (direction.x > 0)
            box.left = in->right + gap.x;
        else
            box.left = in->left - gap.x - size.x;
        box.right = box.left + size.x;
        box.top = box.bottom + size.y;
    }
}

/// How far along `direction` (world) a point must go for its clip-space `axis` (0: x, 1: y)
/// to land at `target` (normalised screen units).
float along(const Mat4& viewProjection, Vec3 point, Vec3 direction, int axis, float target) {
    const Vec4 c0 = viewProjection * Vec4(point, 1);
    const Vec4 c1 = viewProjection * Vec4(direction, 0);
    const float d = c1[axis] - target * c1.w;
    return std::abs(d) > 1e-6f ? (target * c0.w - c0[axis]) / d : 0;
}

}  // namespace

// Nearest first, each canvas moves clear of the nearer ones it would crowd: a little to one
// side while that keeps it over its own place, else up; its target is the world offset that
// takes its box there. The first canvas to update in a frame places all of them, from their
// authored places, so the result does not depend on which one goes first.
void CanvasPos::place(const engine::Camera& camera) {
    const float aspect =
        float(engine::screen::width()) / float(std::max(1, engine::screen::height()));
    const View view{camera.projectionMatrix(aspect) * camera.viewMatrix(),
                    camera.transform().position(), camera.nearClipPlane};
    std::erase_if(peers_, [](const engine::Ref<CanvasPos>& p) { return !p; });
    seen_.clear();
    auto consider = [&](CanvasPos& canvas) {
        canvas.target_ = Vec3(0);
        canvas.placedFrame_ = engine::time::frameCount();
        Box box;
        if (canvas.isActiveAndEnabled() && canvas.takesRoom() && canvas.see(view, box))
            seen_.push_back(box);
    };
    consider(*this);
    for (const auto& peer : peers_)
        consider(*peer);
    std::sort(seen_.begin(), seen_.end(), [](const Box& a, const Box& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.canvas < b.canvas;
    });
    // Normalised screen units span two screen heights up and two screen widths across.
    const Vec2 gap{2 * kGap / aspect, 2 * kGap};
    const Vec3 right = camera.transform().right();
    for (size_t i = 0; i < seen_.size(); ++i) {
        const std::span<const Box> nearer(seen_.data(), i);
        Box& box = seen_[i];
        // Least moved wins; but a move that takes it off its customer, or off the screen (where
        // nobody reads it), only when every move does.
        const float sideLimit = kSideways * (box.right - box.left);
        auto cost = [&](const Box& moved) {
            const float aside = std::abs(moved.left - box.left);
            return aside * aspect + (moved.bottom - box.bottom) + (aside > sideLimit ? 10.f : 0) +
                   (moved.top > 1 || moved.left < -1 || moved.right > 1 ? 100.f : 0);
        };
        Box best = box;
        clear(best, nearer, {0, 1}, gap);
        for (float side : {-1.f, 1.f}) {
            Box aside = box;
            clear(aside, nearer, {side, 0}, gap);
            if (cost(aside) < cost(best)) best = aside;
        }
        const Vec4 clip = view.viewProjection * Vec4(box.at, 1);
        const float up = along(view.viewProjection, box.at, engine::kUp, 1,
                               clip.y / clip.w + (best.bottom - box.bottom));
        const float aside =
            along(view.viewProjection, box.at, right, 0, clip.x / clip.w + (best.left - box.left));
        box.canvas->target_ = engine::kUp * std::max(0.0f, up) + right * aside;
        box = best;
    }
}
