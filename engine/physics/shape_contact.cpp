#include "engine/physics/shape_contact.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Below this a distance is no direction.
constexpr float kTiny = 1e-6f;
// Halvings of the golden-section search along a segment: far below a millimetre on any
// segment this game has.
constexpr int kSearchSteps = 40;

bool isRound(const PlacedShape& s) {
    return s.kind != ShapeKind::Box;
}

struct Segment {
    Vec3 a, b;
};

Segment coreOf(const PlacedShape& s) {
    Vec3 axis = s.rotation * Vec3(0, s.halfSegment, 0);
    return {s.center - axis, s.center + axis};
}

// Closest points of two segments (Ericson, Real-Time Collision Detection, 5.1.9).
void closestPoints(const Segment& s1, const Segment& s2, Vec3& c1, Vec3& c2) {
    Vec3 d1 = s1.b - s1.a, d2 = s2.b - s2.a, r = s1.a - s2.a;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        // both points
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    c1 = s1.a + d1 * s;
    c2 = s2.a + d2 * t;
}

float squaredToBox(Vec3 p, Vec3 half, Vec3& onBox) {
    onBox = glm::clamp(p, -half, half);
    Vec3 d = p - onBox;
    return glm::dot(d, d);
}

// The point of a segment nearest a box centred at the origin, and the box's point nearest it
// (both in box space). The distance to a convex body is convex along a segment, so a
// golden-section search finds its least.
float closestToBox(const Segment& s, Vec3 half, Vec3& onSegment, Vec3& onBox) {
    const float ratio = 0.618034f;
    float lo = 0, hi = 1;
    Vec3 q;
    auto at = [&](float t) { return squaredToBox(s.a + (s.b - s.a) * t, half, q); };
    float x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
    float f1 = at(x1), f2 = at(x2);
    for (int i = 0; i < kSearchSteps && glm::dot(s.b - s.a, s.b - s.a) > kTiny; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = at(x2);
        }
    }
    // The ends too: the least may sit at one of them.
    float best = 2, bestDistance = 0;
    for (float t : {0.f, (lo + hi) * 0.5f, 1.f}) {
        float d = at(t);
        if (best > 1 || d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    onSegment = s.a + (s.b - s.a) * best;
    squaredToBox(onSegment, half, onBox);
    return bestDistance;
}

// A round shape whose core reaches into the box: out along the box axis that needs the least
// travel. `core` is in box space.
float deepInBox(const Segment& core, float radius, Vec3 half, Vec3& wayOut) {
    float least = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        float lo = std::min(core.a[axis], core.b[axis]) - radius;
        float hi = std::max(core.a[axis], core.b[axis]) + radius;
        for (float side : {1.f, -1.f}) {
            float travel = side > 0 ? half[axis] - lo : hi + half[axis];
            if (travel < least) {
                least = travel;
                wayOut = Vec3(0);
                wayOut[axis] = side;
            }
        }
    }
    return least;
}

// Depth and way out of round `a` against round `b`.
float roundInRound(const PlacedShape& a, const PlacedShape& b, Vec3& wayOut) {
    Vec3 ca, cb;
    closestPoints(coreOf(a), coreOf(b), ca, cb);
    Vec3 d = ca - cb;
    float distance = glm::length(d);
    float depth = a.radius + b.radius - distance;
    if (depth <= 0) return 0;
    if (distance > kTiny) {
        wayOut = d / distance;
    } else {
        Vec3 apart = a.center - b.center;
        apart.y = 0;
        wayOut = glm::length(apart) > kTiny ? glm::normalize(apart) : Vec3(0, 1, 0);
    }
    return depth;
}

// Depth and way out of round `a` against box `b`.
float roundInBox(const PlacedShape& a, const PlacedShape& box, Vec3& wayOut) {
    // Apart when the round shape's ball clears the box's: most pairs end here.
    float reach = a.radius + a.halfSegment + glm::length(box.halfExtents);
    Vec3 apart = a.center - box.center;
    if (glm::dot(apart, apart) >= reach * reach) return 0;
    Quat toBox = glm::conjugate(box.rotation);
    Segment core = coreOf(a);
    core.a = toBox * (core.a - box.center);
    core.b = toBox * (core.b - box.center);
    Vec3 onCore, onBox;
    float squared = closestToBox(core, box.halfExtents, onCore, onBox);
    if (squared >= a.radius * a.radius) return 0;
    float distance = std::sqrt(squared);
    float depth;
    Vec3 out;
    if (distance > kTiny) {
        depth = a.radius - distance;
        out = (onCore - onBox) / distance;
    } else {
        depth = deepInBox(core, a.radius, box.halfExtents, out);
    }
    wayOut = box.rotation * out;
    return depth;
}

}  // namespace

PlacedShape place(const ShapeDesc& shape, Vec3 center, Quat rotation) {
    PlacedShape p;
    p.kind = shape.kind;
    p.center = center;
    p.rotation = rotation;
    // The same floors as the Bullet shapes, so both agree on tiny shapes.
    p.halfExtents = glm::max(shape.halfExtents, Vec3(1e-3f));
    p.radius = std::max(shape.radius, 1e-3f);
    if (shape.kind == ShapeKind::Capsule)
        p.halfSegment = std::max(shape.height - 2 * p.radius, 0.0f) * 0.5f;
    return p;
}

bool canMeasure(const PlacedShape& a, const PlacedShape& b) {
    return isRound(a) || isRound(b);
}

bool overlap(const PlacedShape& a, const PlacedShape& b) {
    Vec3 unused;
    if (!isRound(a)) return penetration(b, a, unused) > 0;
    return penetration(a, b, unused) > 0;
}

float penetration(const PlacedShape& a, const PlacedShape& b, Vec3& wayOut) {
    return isRound(b) ? roundInRound(a, b, wayOut) : roundInBox(a, b, wayOut);
}

}  // namespace engine::physics
