// Makes the game's pictures from simple shapes and writes them as PNG files: the catalogue's
// item pictures (items/), the interface pictures (ui/), the shop's surface textures (world/)
// and the story's pictures (story/: speech boxes with their speakers' portraits, the code note,
// a fill bar and its frame, a star, a torch's flame in six pictures). Shapes are signed distances,
// so edges are smooth at any size; the same build always writes the same bytes.
//
//   make_pictures OUTPUT_FOLDER      (the folder that receives items/, ui/, world/ and story/)
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

// [SECTION] colours and shapes

struct Rgba {
    // Channels run from 0 to 1 and are not premultiplied, except for the pixels inside Picture. A
    // plain Rgba{} is opaque black, not transparent.
    float r = 0, g = 0, b = 0, a = 1;
};

// Takes red, green and blue from 0xRRGGBB; alpha is passed separately. 0xF5A01E becomes 245/255,
// 160/255 and 30/255, about 0.96, 0.63 and 0.12.
Rgba hex(uint32_t rgb, float a = 1) {
    return {float((rgb >> 16) & 255) / 255, float((rgb >> 8) & 255) / 255, float(rgb & 255) / 255,
            a};
}

Rgba shade(Rgba c, float k) {  // k > 1 lightens towards white, k < 1 darkens
    // With v = 0.5, k = 1.18 gives 0.5 + 0.5 * 0.18 = 0.59 and k = 0.82 gives 0.41. k = 2 reaches
    // pure white; alpha passes through untouched.
    auto f = [k](float v) { return k >= 1 ? v + (1 - v) * (k - 1) : v * k; };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// A point in pixel coordinates, x to the right and y downwards, so a smaller y is higher in the
// picture.
struct P {
    float x, y;
};

// A shape: the signed distance in pixels from a point to its edge, negative inside.
using Shape = std::function<float(P)>;

float len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

Shape circle(float cx, float cy, float r) {
    return [=](P p) { return len(p.x - cx, p.y - cy) - r; };
}

// An approximation: zero on the edge and right along the shorter axis, but too small along the
// longer one. With radii 18 and 13, a point 2 pixels past the long end gives (20/18 - 1) * 13 =
// 1.44, so a rim made with grow comes out a little wider there. Neither radius may be zero.
Shape ellipse(float cx, float cy, float rx, float ry) {
    return [=](P p) {
        float k = len((p.x - cx) / rx, (p.y - cy) / ry);
        return (k - 1) * std::min(rx, ry);
    };
}

// A rectangle of half sizes hw x hh with rounded corners, turned by `turn` degrees.
Shape box(float cx, float cy, float hw, float hh, float round = 0, float turn = 0) {
    // Worked out once here and copied into the lambda, which runs for each pixel. As y points
    // down, a positive turn is clockwise on screen.
    const float c = std::cos(turn * kPi / 180), s = std::sin(turn * kPi / 180);
    return [=](P p) {
        float x = p.x - cx, y = p.y - cy;
        // The point is turned into the box's own axes and folded into one quarter by abs. The
        // corner radius is taken off the half sizes here and given back at the end, so the outer
        // size stays hw x hh. Keep `round` no larger than the smaller half size; equal to it, the
        // short ends become half circles.
        float lx = std::abs(c * x + s * y) - (hw - round);
        float ly = std::abs(-s * x + c * y) - (hh - round);
        // The first term measures outside the box, the second inside, and at least one of them is
        // zero. For a sharp 10 x 10 box, the point (13, 14) from its centre gives len(3, 4) = 5,
        // and (4, 9) gives max(-6, -1) = -1.
        return len(std::max(lx, 0.f), std::max(ly, 0.f)) + std::min(std::max(lx, ly), 0.f) - round;
    };
}

// A line from a to b with round ends, `r` pixels thick on each side.
Shape stick(float ax, float ay, float bx, float by, float r) {
    return [=](P p) {
        float dx = bx - ax, dy = by - ay;
        // Position of the nearest point along the line, 0 at a and 1 at b; the clamp makes the
        // ends round. The two ends must differ, because the squared length is the divisor.
        float t = std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
        return len(p.x - ax - t * dx, p.y - ay - t * dy) - r;
    };
}

// Finds the distance to the nearest edge, then its sign by counting crossings. The corners may run
// either way round, but two neighbouring corners must not coincide, as each edge's squared length
// is a divisor. The lambda keeps its own copy of the list.
Shape polygon(std::vector<P> v) {
    return [v](P p) {
        float d = 1e9f;
        bool inside = false;
        // j trails i by one and starts at the last corner, so the closing edge is covered too.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            float ex = v[i].x - v[j].x, ey = v[i].y - v[j].y;
            float wx = p.x - v[j].x, wy = p.y - v[j].y;
            float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
            d = std::min(d, len(wx - t * ex, wy - t * ey));
            // Flips `inside` for each edge that crosses the horizontal line through p to the right
            // of p; an odd count means inside. A level edge fails the first test, so the division
            // below it cannot be by zero.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

// Turns a shape into a band along its edge, `half` pixels to either side: a circle of radius 30
// with half 3 covers radii 27 to 33. Like the combiners below, it holds copies of its parts, so
// the result can outlive them.
Shape ring(Shape s, float half) {
    return [=](P p) { return std::abs(s(p)) - half; };
}
// The smaller distance wins, so a point inside either shape is inside the result. Uniting before
// painting a rim gives one outline with no dark line at the joint.
Shape unite(Shape a, Shape b) {
    return [=](P p) { return std::min(a(p), b(p)); };
}
// Negating b turns it inside out, so what remains is the part of a that lies outside b.
Shape cut(Shape a, Shape b) {
    return [=](P p) { return std::max(a(p), -b(p)); };
}
// Keeps the overlap of both shapes; the drawings use it to clip labels and stripes to the object
// they lie on.
Shape within(Shape a, Shape b) {
    return [=](P p) { return std::max(a(p), b(p)); };
}
// Moves the edge outwards by `by` pixels. A hole made by cut or ring shrinks by the same amount,
// so a rim painted this way also shows inside holes.
Shape grow(Shape a, float by) {
    return [=](P p) { return a(p) - by; };
}

// [SECTION] the picture being painted

class Picture {
public:
    // The zero alpha has to be spelled out, since a default Rgba is opaque. What no shape covers
    // stays transparent in the PNG.
    Picture(int w, int h) : w_(w), h_(h), px_(size_t(w * h), Rgba{0, 0, 0, 0}) {}

    // Paints `shape` over what is there, with a colour that may vary over the picture.
    void paint(const Shape& shape, const std::function<Rgba(P)>& colour) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // Samples at the pixel's centre, so a box edge on a whole coordinate falls between
                // two pixels and stays sharp.
                P p{x + 0.5f, y + 0.5f};
                // Turns distance into coverage over a ramp one pixel wide: -0.5 or less is full, 0
                // is half, 0.25 is a quarter, 0.5 or more is nothing. This is what smooths the
                // edges, and it relies on shapes returning pixels.
                float cover = std::clamp(0.5f - shape(p), 0.f, 1.f);
                if (cover <= 0) continue;
                Rgba c = colour(p);
                // Edge coverage and the colour's own alpha are multiplied into a single weight for
                // blend.
                blend(px_[size_t(y * w_ + x)], c, cover * c.a);
            }
    }
    void paint(const Shape& shape, Rgba c) {
        paint(shape, [c](P) { return c; });
    }
    // The shape with a dark rim around it: the sticker look that keeps items apart at a glance.
    void sticker(const Shape& shape, Rgba c, float rim = 2.5f) {
        // The enlarged dark shape goes down first and the real one covers its middle, leaving the
        // border. With a see-through colour the dark would show through the whole shape.
        paint(grow(shape, rim), hex(0x2A2A30));
        paint(shape, c);
    }
    // Converts the pixels to 8-bit RGBA and writes them. PNG wants colours that are not
    // premultiplied, hence the division by alpha. The target folder must already exist; false
    // means the file could not be written.
    bool save(const std::filesystem::path& file) const {
        std::vector<uint8_t> bytes(size_t(w_ * h_ * 4));
        for (size_t i = 0; i < px_.size(); ++i) {
            const Rgba& c = px_[i];
            // An untouched pixel has alpha 0; dividing by 1 instead keeps it at zero.
            // Half-transparent white is stored as 0.5 with alpha 0.5 and comes out as 255 with
            // alpha 128.
            float a = c.a > 0 ? c.a : 1;  // stored premultiplied while painting
            uint8_t* o = &bytes[i * 4];
            o[0] = uint8_t(std::lround(std::clamp(c.r / a, 0.f, 1.f) * 255));
            o[1] = uint8_t(std::lround(std::clamp(c.g / a, 0.f, 1.f) * 255));
            o[2] = uint8_t(std::lround(std::clamp(c.b / a, 0.f, 1.f) * 255));
            o[3] = uint8_t(std::lround(std::clamp(c.a, 0.f, 1.f) * 255));
            // An alpha too faint to survive rounding leaves no stray colour behind.
            if (o[3] == 0) o[0] = o[1] = o[2] = 0;
        }
        // The last argument is the length of a row in bytes; stb returns 0 on failure.
        return stbi_write_png(file.string().c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    // Lays s over d with weight a. s is a plain colour and d is premultiplied, so s is multiplied
    // here and d is not divided. White at 0.5 painted twice on an empty pixel gives 0.5, then
    // 0.75, in colour and alpha alike, which save turns back into pure white.
    static void blend(Rgba& d, Rgba s, float a) {
        d.r = s.r * a + d.r * (1 - a);
        d.g = s.g * a + d.g * (1 - a);
        d.b = s.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
    }
    int w_, h_;
    // Row by row from the top, w_ pixels to a row.
    std::vector<Rgba> px_;  // premultiplied
};

Rgba lit(Rgba c, P p, float size = 128) {  // lighter at the top, darker at the bottom
    // The factor falls from 1.18 at y = 0 through 1 at half of `size` to 0.82 at y = `size`.
    return shade(c, 1.18f - 0.36f * p.y / size);
}

// Uses lit's default size of 128, so a lower picture gets just the upper part of the gradient.
std::function<Rgba(P)> litFill(Rgba c) {
    return [c](P p) { return lit(c, p); };
}

// The same layering as Picture::sticker, but the fill is shaded from top to bottom while the rim
// stays flat.
void rimmed(Picture& pic, const Shape& s, Rgba c, float rim = 2.5f) {
    pic.paint(grow(s, rim), hex(0x2A2A30));
    pic.paint(s, litFill(c));
}

// A see-through white highlight. Call it after the surface is painted, or later layers will hide
// it.
void shine(Picture& pic, const Shape& s) {
    pic.paint(s, hex(0xFFFFFF, 0.45f));
}

// [SECTION] items: drinks

void water(Picture& p) {
    Shape body = box(64, 76, 24, 40, 12);
    Shape neck = box(64, 28, 11, 12, 4);
    // Body and neck are joined first so that one rim runs round both; the cap comes afterwards and
    // its rim overlaps the neck.
    rimmed(p, unite(body, neck), hex(0x9FD4F5));
    rimmed(p, box(64, 14, 13, 7, 3), hex(0x1E64C8));
    p.paint(box(64, 78, 24, 13), hex(0xFFFFFF));
    // The ring is far larger than the label; clipping leaves just the arc of its top as a wave
    // across the lower half.
    p.paint(within(box(64, 78, 24, 13), ring(circle(64, 104, 26), 3)), hex(0x3C8CDC));
    p.paint(box(64, 73, 12, 4, 2), hex(0x1E64C8));
    shine(p, box(50, 70, 4, 26, 4));
}

void cola(Picture& p) {
    Shape can = box(64, 66, 28, 48, 8);
    rimmed(p, can, hex(0xD21E1E));
    p.paint(box(64, 20, 26, 4, 2), hex(0xC8C8D2));
    p.paint(box(64, 112, 26, 4, 2), hex(0xC8C8D2));
    // The ellipse starts at x = 40 - 60 = -20, well off the can, so it has to be clipped to the
    // can's outline.
    p.paint(within(can, ring(ellipse(40, 92, 60, 28), 4)), hex(0xFFFFFF));
    p.paint(circle(64, 58, 13), hex(0xFFFFFF));
    p.paint(circle(64, 58, 8), hex(0xD21E1E));
    shine(p, box(46, 64, 4, 36, 4));
}

void orangeJuice(Picture& p) {
    // The gable's base at y = 44 lies 2 pixels below the box's top at 80 - 38 = 42; the overlap
    // keeps a seam from showing.
    Shape carton = unite(box(64, 80, 30, 38, 3), polygon({{34, 44}, {64, 22}, {94, 44}}));
    rimmed(p, carton, hex(0xF5A01E));
    p.paint(box(64, 16, 10, 6, 2), hex(0xF5A01E));
    p.sticker(circle(64, 80, 18), hex(0xFF8C00), 2);
    p.paint(box(68, 60, 7, 3, 2, -30), hex(0x3CA03C));
    shine(p, circle(57, 73, 5));
}

void milk(Picture& p) {
    Shape jug = unite(box(60, 78, 30, 38, 14), box(60, 34, 14, 10, 4));
    // The ring's left side runs into the jug and merges with it in the union, so what remains
    // visible reads as a handle.
    Shape handle = ring(box(94, 72, 10, 18, 8), 4);
    rimmed(p, unite(jug, handle), hex(0xF8F8F8));
    rimmed(p, box(60, 20, 15, 6, 3), hex(0x2D6EDC));
    p.paint(box(60, 84, 28, 14), hex(0x2D6EDC));
    p.paint(ellipse(48, 84, 8, 6), hex(0xFFFFFF));
    p.paint(ellipse(70, 82, 6, 5), hex(0xFFFFFF));
}

// [SECTION] items: snacks

void chips(Picture& p) {
    Shape bag = polygon({{30, 18}, {98, 18}, {104, 64}, {98, 112}, {30, 112}, {24, 64}});
    rimmed(p, bag, hex(0xF5C81E));
    // Centred on the bag's top edge, so clipping keeps the lower half, y 18 to 24. The strip at
    // the bottom works the same way.
    p.paint(within(bag, box(64, 18, 40, 6)), hex(0xD23232));
    p.paint(within(bag, box(64, 110, 40, 6)), hex(0xD23232));
    p.sticker(ellipse(56, 66, 18, 13), hex(0xF0D264), 2);
    p.sticker(ellipse(74, 74, 16, 12), hex(0xE6BE50), 2);
}

void cookie(Picture& p, float cx, float cy, float r) {
    p.sticker(circle(cx, cy, r), hex(0xC8914B));
    // Offsets in units of the radius, so the pattern scales with the cookie. The farthest lies
    // about 0.7 out and each dot is 0.12 wide from its centre, which keeps them off the rim. With
    // r = 30 the first sits 12 left and 9 up.
    const float dots[][2] = {{-0.4f, -0.3f}, {0.3f, -0.45f}, {0.1f, 0.1f},
                             {-0.35f, 0.4f}, {0.45f, 0.3f},  {-0.05f, -0.7f}};
    for (auto& d : dots)
        p.paint(circle(cx + d[0] * r, cy + d[1] * r, r * 0.12f), hex(0x4B2814));
}

void cookies(Picture& p) {
    cookie(p, 48, 50, 30);
    // Painted second, so this cookie and its rim lie over the first.
    cookie(p, 80, 82, 32);
}

void chocolate(Picture& p) {
    Shape bar = box(64, 64, 30, 50, 4, 0);
    rimmed(p, bar, hex(0x5A2D19));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            p.paint(box(52 + c * 24, 26 + r * 22, 9, 8, 2), hex(0x6E3C23));
    // The wrapper starts at y = 74 and hides the foot of the third row of squares, which reaches
    // 78; the strip painted next covers the wrapper's upper edge.
    p.paint(within(bar, box(64, 96, 32, 22)), hex(0xD2283C));
    p.paint(within(bar, box(64, 76, 32, 3)), hex(0xF0C83C));
}

void cereal(Picture& p) {
    rimmed(p, box(64, 64, 36, 52, 3), hex(0x2D78D2));
    p.paint(box(64, 26, 32, 10, 2), hex(0xF5DC3C));
    // The box starts at y = 74, the circle's centre, so the lower half of the disc is left: a bowl
    // with a flat top. The flakes come later, to lie over its rim.
    Shape bowl = within(circle(64, 74, 26), box(64, 90, 30, 16));
    p.sticker(bowl, hex(0xFFFFFF), 2);
    const float flakes[][2] = {{50, 70}, {62, 66}, {74, 70}, {56, 62}, {70, 61}};
    for (auto& f : flakes)
        p.sticker(ellipse(f[0], f[1], 7, 5), hex(0xF0A028), 1.5f);
}

// [SECTION] items: tools

void hammer(Picture& p) {
    rimmed(p, stick(40, 108, 82, 40, 7), hex(0xB4783C));
    // The handle rises 68 for 42 across, about 32 degrees off upright, so a head turned by 32 sits
    // square on it. Change the two together.
    rimmed(p, box(82, 34, 30, 11, 3, 32), hex(0x8C96A0));
    p.paint(box(80, 30, 26, 3, 1, 32), hex(0xFFFFFF, 0.4f));
}

void screwdriver(Picture& p) {
    // The shaft goes first because the handle, reaching down to y = 66, must cover its upper end
    // at 62.
    rimmed(p, stick(64, 62, 64, 116, 3.5f), hex(0xB4BEC8));
    rimmed(p, box(64, 38, 15, 28, 10), hex(0xDC2828));
    p.paint(box(64, 38, 3, 22, 2), hex(0xF5C81E));
    p.paint(box(64, 118, 6, 2), hex(0x6E7882));
}

void wrench(Picture& p) {
    Shape shaft = stick(38, 96, 90, 36, 8);
    // The notch is cut from the head before the shaft is joined, so it cannot bite into the shaft;
    // the hole in the tail is handled the same way.
    Shape head = cut(circle(94, 32, 18), box(100, 26, 7, 14, 1, 40));
    Shape tail = cut(circle(34, 100, 14), circle(34, 100, 6));
    rimmed(p, unite(unite(shaft, head), tail), hex(0x9BA5AF));
    shine(p, stick(44, 86, 82, 42, 2));
}

void drill(Picture& p) {
    rimmed(p, box(92, 52, 6, 4), hex(0x8C96A0));
    rimmed(p, stick(98, 52, 118, 52, 2), hex(0xB4BEC8));
    // Painted after the two parts before it, so the body overlaps the near end at x = 86. The grip
    // and the foot follow, each on top of the part before.
    rimmed(p, box(54, 50, 34, 18, 9), hex(0xF5B414));
    rimmed(p, box(48, 86, 12, 26, 6, -8), hex(0x323232));
    rimmed(p, box(46, 114, 18, 7, 3), hex(0xF5B414));
    p.paint(circle(32, 50, 6), hex(0x323232));
}

// [SECTION] items: toys

void ball(Picture& p) {
    Shape b = circle(64, 64, 48);
    p.paint(grow(b, 2.5f), hex(0x2A2A30));
    const Rgba colours[] = {hex(0xE63C3C), hex(0xFFFFFF), hex(0x2D78DC),
                            hex(0xFFFFFF), hex(0xF5C81E), hex(0xFFFFFF)};
    p.paint(b, [&](P q) {
        // atan2 plus pi gives 0 to 2 pi, which is split into six sectors. Straight below the
        // centre is 3/4 of a turn, 4.5 sixths, so index 4, yellow. The % 6 catches a full turn,
        // which would otherwise index past the end.
        float a = std::atan2(q.y - 64, q.x - 64) + kPi;
        return lit(colours[int(a / (2 * kPi) * 6) % 6], q);
    });
    p.paint(circle(64, 64, 9), hex(0xF5F5F5));
    shine(p, ellipse(46, 42, 12, 8));
}

void teddyBear(Picture& p) {
    const Rgba fur = hex(0xA86A3A);
    rimmed(p, circle(34, 30, 14), fur);
    rimmed(p, circle(94, 30, 14), fur);
    // The head is painted over the ears, so they seem to sit behind it.
    rimmed(p, circle(64, 64, 44), fur);
    p.paint(circle(34, 30, 7), hex(0xE6B48C));
    p.paint(circle(94, 30, 7), hex(0xE6B48C));
    p.sticker(ellipse(64, 82, 20, 15), hex(0xE6B48C), 1.5f);
    p.paint(ellipse(64, 74, 7, 5), hex(0x2A1E14));
    p.paint(circle(48, 54, 5), hex(0x2A1E14));
    p.paint(circle(80, 54, 5), hex(0x2A1E14));
    // The box is so flat that its inside is at most 1 pixel deep, less than the band's 1.5, so the
    // ring closes up into a solid bar.
    p.paint(ring(box(64, 90, 8, 1, 1), 1.5f), hex(0x2A1E14));
}

void toyCar(Picture& p) {
    Shape hull = unite(box(64, 76, 52, 16, 8), box(60, 54, 28, 16, 10));
    rimmed(p, hull, hex(0xDC2D2D));
    p.paint(box(48, 54, 10, 9, 3), hex(0xA0D2F0));
    p.paint(box(72, 54, 10, 9, 3), hex(0xA0D2F0));
    for (float x : {36.f, 92.f}) {
        // The wheels come after the hull so that their rims cut into its lower edge.
        p.sticker(circle(x, 94, 13), hex(0x282828));
        p.paint(circle(x, 94, 5), hex(0xC8C8C8));
    }
    p.paint(box(112, 72, 3, 4, 1), hex(0xF5DC64));
}

void robot(Picture& p) {
    rimmed(p, stick(64, 10, 64, 24, 2), hex(0x8C96A0));
    p.sticker(circle(64, 10, 5), hex(0xE63C3C));
    rimmed(p, box(64, 40, 26, 18, 6), hex(0xB4BEC8));
    p.paint(circle(54, 40, 6), hex(0x1EDCF0));
    p.paint(circle(74, 40, 6), hex(0x1EDCF0));
    p.paint(box(64, 52, 10, 2, 1), hex(0x505A64));
    // The head ends at y = 58 and the body starts at 62; the two 2.5 pixel rims overlap and close
    // the gap.
    rimmed(p, box(64, 88, 30, 26, 6), hex(0x8C96A0));
    p.paint(box(64, 86, 14, 10, 3), hex(0x505A64));
    p.paint(circle(58, 86, 3), hex(0x3CDC64));
    p.paint(circle(70, 86, 3), hex(0xF5C81E));
    rimmed(p, stick(28, 76, 22, 100, 5), hex(0xB4BEC8));
    rimmed(p, stick(100, 76, 106, 100, 5), hex(0xB4BEC8));
}

// [SECTION] interface pictures (white, tinted by the image's colour)

void buttonRound(Picture& p) {
    // The shadow sits 4 pixels lower than the face painted next, so it shows mainly as a dark
    // crescent at the bottom.
    p.paint(circle(64, 66, 60), hex(0x000000, 0.35f));
    // Falls from white to 0.75 grey at y = 128. Neutral greys leave the hue to the tint.
    p.paint(circle(64, 62, 60), [](P q) { return shade(hex(0xFFFFFF), 1.0f - 0.25f * q.y / 128); });
    p.paint(ring(circle(64, 62, 56), 2), hex(0xFFFFFF, 0.8f));
}

void panel(Picture& p) {
    p.paint(box(64, 64, 63, 63, 18), hex(0x787878));
    // Four pixels smaller on each side than the grey box, which is left showing as a border.
    p.paint(box(64, 64, 59, 59, 15), hex(0xFFFFFF));
}

void crosshair(Picture& p) {
    const Rgba w = hex(0xFFFFFF);
    // A dark, half-transparent halo 1.5 pixels wider than the white mark keeps it visible on
    // bright scenes. The arms below do the same with 4.5 against 3.
    p.paint(grow(ring(circle(64, 64, 30), 3), 1.5f), hex(0x000000, 0.5f));
    p.paint(ring(circle(64, 64, 30), 3), w);
    // Each entry is a start and an end point. The first names its type and the others follow it.
    // The arms stop 20 pixels from the centre, leaving room round the dot.
    for (auto [ax, ay, bx, by] : {std::array<float, 4>{64, 8, 64, 44},
                                  {64, 84, 64, 120},
                                  {8, 64, 44, 64},
                                  {84, 64, 120, 64}}) {
        p.paint(stick(ax, ay, bx, by, 4.5f), hex(0x000000, 0.5f));
        p.paint(stick(ax, ay, bx, by, 3), w);
    }
    p.paint(circle(64, 64, 4), w);
}

void joystickBase(Picture& p) {
    p.paint(circle(64, 64, 62), hex(0xFFFFFF, 0.25f));
    p.paint(ring(circle(64, 64, 58), 3.5f), hex(0xFFFFFF, 0.9f));
    for (float a : {0.f, 90.f, 180.f, 270.f}) {
        float c = std::cos(a * kPi / 180), s = std::sin(a * kPi / 180);
        float tx = 64 + c * 48, ty = 64 + s * 48;
        // An arrowhead pointing outwards: the tip 6 pixels ahead of (tx, ty), the base 4 behind
        // and 8 to either side. For a = 0 the corners are (118, 64), (108, 72) and (108, 56). The
        // tip, 54 from the centre, stays inside the ring, whose inner edge is at 54.5.
        p.paint(polygon({{tx + c * 6, ty + s * 6},
                         {tx - c * 4 - s * 8, ty - s * 4 + c * 8},
                         {tx - c * 4 + s * 8, ty - s * 4 - c * 8}}),
                hex(0xFFFFFF, 0.9f));
    }
}

void joystickKnob(Picture& p) {
    p.paint(circle(64, 66, 58), hex(0x000000, 0.3f));
    p.paint(circle(64, 62, 58), [](P q) { return shade(hex(0xFFFFFF), 1.0f - 0.3f * q.y / 128); });
    p.paint(circle(64, 62, 40), hex(0xFFFFFF, 0.35f));
}

// Eight teeth round a wheel with a hole: the settings button.
void gear(Picture& p) {
    Shape wheel = circle(64, 64, 38);
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 45;
        // Each turn wraps the shape so far in a new union. A tooth spans radii 31 to 57, so it
        // overlaps the wheel of radius 38, and turning it by `a` points it outwards.
        wheel = unite(wheel, box(64 + 44 * std::cos(a * kPi / 180),
                                 64 + 44 * std::sin(a * kPi / 180), 13, 11, 3, a));
    }
    wheel = cut(wheel, circle(64, 64, 17));
    p.paint(grow(wheel, 3), hex(0x000000, 0.3f));
    p.paint(wheel, [](P q) { return shade(hex(0xFFFFFF), 1.0f - 0.2f * q.y / 128); });
}

void bubble(Picture& p) {
    const float w = float(p.width()), h = float(p.height());
    // Sized from the picture. The 4 pixel margin leaves room for the 3 pixel rim, and the tail
    // starts at 0.8 h, just inside the box's lower edge at 0.84 h - 4, so the two join when h is
    // 128.
    Shape cloud = unite(box(w / 2, h * 0.42f, w / 2 - 4, h * 0.42f - 4, 26),
                        polygon({{w * 0.4f, h * 0.8f}, {w * 0.5f, h - 3}, {w * 0.58f, h * 0.8f}}));
    p.paint(grow(cloud, 3), hex(0x3C3C46));
    p.paint(cloud, hex(0xFFFFFF));
}

// [SECTION] surfaces of the shop

// Deterministic noise in 0..1 from a pixel's position.
float hash(int x, int y) {
    // Unsigned arithmetic wraps on overflow by definition, so the same pixel gives the same value
    // on every machine.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits and divides by their largest value, so both 0 and 1 can occur.
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

// One tile of the shop floor: four squares, two cream and two light wood, with grout lines.
void floorTiles(Picture& p) {
    // Covers the full 128 x 128 pixels, edges included, so no transparent line appears where tiles
    // meet.
    p.paint(box(64, 64, 64, 64), hex(0x8C7A64));
    for (int ty = 0; ty < 2; ++ty)
        for (int tx = 0; tx < 2; ++tx) {
            Rgba c = (tx + ty) % 2 ? hex(0xD2B48C) : hex(0xF0E6D2);
            // A square fills 61 of its 64 pixels, leaving 1.5 on each side. Neighbours are thus 3
            // pixels apart, and the same gap arises across the tile's border when it repeats.
            p.paint(box(32 + 64 * tx, 32 + 64 * ty, 30.5f, 30.5f, 2),
                    [=](P q) { return shade(c, 0.95f + 0.05f * hash(int(q.x), int(q.y))); });
        }
}

// Paving slabs outside: grey slabs of two sizes, with speckles.
void pavement(Picture& p) {
    p.paint(box(64, 64, 64, 64), hex(0x6E6E73));
    const float slabs[][4] = {
        {32, 32, 30.5f, 30.5f}, {96, 32, 30.5f, 30.5f}, {64, 96, 62.5f, 30.5f}};
    for (int i = 0; i < 3; ++i) {
        auto& s = slabs[i];
        Rgba c = hex(i == 1 ? 0xA5A5AA : 0xB4B4B9);
        p.paint(box(s[0], s[1], s[2], s[3], 3),
                [=](P q) { return shade(c, 0.88f + 0.12f * hash(int(q.x) / 2, int(q.y) / 2)); });
    }
}

// [SECTION] story pictures

// How a speaker looks in the portrait of their speech box.
struct Look {
    // accent colours the box's rim and the ring round the portrait, backdrop the disc behind the
    // head. For a Beanie, hair is the colour of the cap itself.
    Rgba accent, backdrop, skin, hair, shirt;
    enum Hair { Short, Long, Cap, Beanie } style;
    bool glasses = false;
};

// The colours of the characters who speak: the shopkeeper Sam, Mia and Leo, and the levels'
// Grandpa Tom, Rex and Ms Kim.
const Look kPlayerLook{hex(0x2E9E5B), hex(0xD8F0E2), hex(0xF2C9A8),
                       hex(0xB4641E), hex(0xF5F5F5), Look::Short};
const Look kGirlLook{hex(0xD2508C), hex(0xF8DDE9), hex(0xF2C9A8),
                     hex(0x5A3219), hex(0xD23C3C), Look::Long};
const Look kBoyLook{hex(0x2D78D2), hex(0xDCE8F8), hex(0xC68E64),
                    hex(0x1E1E1E), hex(0x3C9650), Look::Cap};
const Look kTomLook{hex(0x8C5A2D), hex(0xF2E6D6), hex(0xE8B894), hex(0xC8C8C8),
                    hex(0x7A5A3C), Look::Short,   true};
const Look kRexLook{hex(0x46464F), hex(0xDCDCE4), hex(0xD2A07C),
                    hex(0x202028), hex(0x3A3A44), Look::Beanie};
const Look kKimLook{hex(0x2D4678), hex(0xDCE2F0), hex(0xF2C9A8), hex(0x141414),
                    hex(0x2D4678), Look::Long,    true};

// A head and shoulders inside the disc `frame`, centred on (cx, cy) with radius r.
void portrait(Picture& p, const Shape& frame, float cx, float cy, float r, const Look& look) {
    // The head is half the disc's radius and sits a little above its centre. Nearly everything
    // below is a fraction of r or hr; in a 200 pixel high box r is 74 and hr is 37.
    const float hx = cx, hy = cy - r * 0.12f, hr = r * 0.5f;
    // Order matters from here on: shirt, neck, hair behind the head, head, hair in front, then the
    // face. The ellipse reaches below the disc and is clipped to it.
    p.paint(within(ellipse(cx, cy + r * 0.95f, r * 0.8f, r * 0.55f), frame), look.shirt);
    p.paint(within(box(cx, cy + r * 0.45f, r * 0.14f, r * 0.2f, 4), frame), shade(look.skin, 0.9f));
    // The long hair falls behind the face, so it must be painted before the head; its fringe
    // follows in the switch.
    if (look.style == Look::Long)
        p.paint(within(box(hx, hy + hr * 0.55f, hr * 1.18f, hr * 1.25f, hr), frame), look.hair);
    p.sticker(circle(hx, hy, hr), look.skin, 2);
    switch (look.style) {
        case Look::Short:
            // A disc slightly larger than the head, of which the box keeps the part above 0.2 hr
            // over the head's centre. The other styles use the same trick with other heights.
            p.paint(within(circle(hx, hy - hr * 0.1f, hr * 1.04f),
                           box(hx, hy - hr * 0.7f, hr * 1.2f, hr * 0.5f)),
                    look.hair);
            break;
        case Look::Long:
            p.paint(within(circle(hx, hy - hr * 0.05f, hr * 1.06f),
                           box(hx, hy - hr * 0.72f, hr * 1.2f, hr * 0.45f)),
                    look.hair);
            p.paint(box(hx + hr * 0.55f, hy - hr * 0.55f, hr * 0.22f, hr * 0.12f, 3, 20),
                    hex(0xF5F5F5));
            break;
        case Look::Cap:
            p.paint(within(circle(hx, hy - hr * 0.1f, hr * 1.04f),
                           box(hx, hy - hr * 0.6f, hr * 1.2f, hr * 0.5f)),
                    look.hair);
            // The cap ends at 0.4 hr above the centre and the hair at 0.1, so a band of hair shows
            // beneath it. The peak painted next reaches past the head on the right.
            p.paint(within(circle(hx, hy - hr * 0.2f, hr * 1.08f),
                           box(hx, hy - hr * 0.95f, hr * 1.3f, hr * 0.55f)),
                    hex(0xF0C828));
            p.paint(box(hx + hr * 0.55f, hy - hr * 0.5f, hr * 0.65f, hr * 0.12f, 4), hex(0xD2AA14));
            break;
        case Look::Beanie:  // a knitted cap pulled down to the brows, its rim rolled up
            p.paint(within(circle(hx, hy - hr * 0.15f, hr * 1.08f),
                           box(hx, hy - hr * 0.62f, hr * 1.3f, hr * 0.62f)),
                    look.hair);
            p.paint(box(hx, hy - hr * 0.12f, hr * 1.04f, hr * 0.13f, 4), shade(look.hair, 1.35f));
            break;
    }
    // Mirrors eye, glint, cheek and lens about hx. This runs after the switch, so the eyes lie
    // over a low cap rim.
    for (float side : {-1.f, 1.f}) {
        p.paint(circle(hx + side * hr * 0.38f, hy + hr * 0.05f, hr * 0.11f), hex(0x1E1E28));
        p.paint(circle(hx + side * hr * 0.34f, hy + hr * 0.0f, hr * 0.04f), hex(0xFFFFFF));
        p.paint(circle(hx + side * hr * 0.62f, hy + hr * 0.32f, hr * 0.12f), hex(0xF08080, 0.45f));
        if (look.glasses)
            p.paint(ring(circle(hx + side * hr * 0.38f, hy + hr * 0.05f, hr * 0.22f), hr * 0.05f),
                    hex(0x303030));
    }
    // The bridge is 0.12 hr to each side, just enough to meet the lenses, whose inner edges are at
    // 0.38 - 0.22 - 0.05 = 0.11.
    if (look.glasses) p.paint(box(hx, hy + hr * 0.02f, hr * 0.12f, hr * 0.03f), hex(0x303030));
    // The box starts below the circle's centre and keeps the lower arc of the ring, which makes
    // the smile.
    p.paint(within(ring(circle(hx, hy + hr * 0.22f, hr * 0.32f), hr * 0.05f),
                   box(hx, hy + hr * 0.5f, hr * 0.5f, hr * 0.2f)),
            hex(0x7A2E2E));
}

// A speech box: white, rimmed in the speaker's colour, the speaker's portrait on the left.
void chatBox(Picture& p, const Look& look) {
    const float w = float(p.width()), h = float(p.height());
    p.paint(box(w / 2, h / 2 + 5, w / 2 - 4, h / 2 - 9, 30), hex(0x000000, 0.3f));
    // The white box painted next is 6 pixels smaller on each side, and its corner radius is 6
    // smaller too (22 against 28), so the coloured rim keeps its width round the corners.
    p.paint(box(w / 2, h / 2, w / 2 - 6, h / 2 - 10, 28), look.accent);
    p.paint(box(w / 2, h / 2, w / 2 - 12, h / 2 - 16, 22), hex(0xFFFFFF));
    // Leaves 26 pixels above, below and to the left of the disc. With h = 200 that gives r = 74
    // and a centre at (100, 100).
    const float r = h / 2 - 26, cx = 26 + r, cy = h / 2;
    const Shape disc = circle(cx, cy, r);
    p.paint(grow(disc, 5), look.accent);
    p.paint(disc, look.backdrop);
    // The disc is passed along as the frame, so the shoulders end at its edge.
    portrait(p, disc, cx, cy, r, look);
}

// The note the safe's code is written on: a yellow slip held by a strip of tape.
void codeNote(Picture& p) {
    const float w = float(p.width()), h = float(p.height());
    // The lower right corner is left out: the edge runs straight from (w - 8, h - 40) to (w - 40,
    // h - 8). The darker triangle below uses the same two points, so it reads as the corner folded
    // over; move them together.
    Shape slip = polygon({{10, 24}, {w - 12, 16}, {w - 8, h - 40}, {w - 40, h - 8}, {14, h - 12}});
    p.paint(grow(slip, 3), hex(0x000000, 0.25f));
    p.paint(slip, [h](P q) { return shade(hex(0xFFE680), 1.04f - 0.1f * q.y / h); });
    p.paint(polygon({{w - 8, h - 40}, {w - 40, h - 8}, {w - 44, h - 44}}), hex(0xE6C850));
    p.paint(box(w / 2, 20, 46, 14, 2, -4), hex(0xFFFFFF, 0.6f));
}

// A rounded bar, white, tinted and filled by its image; and its outline, drawn over it so the
// part still empty shows.
void fillBar(Picture& p) {
    // Drawn for a 256 x 48 picture. The corner radius equals the half height, so the ends are half
    // circles.
    p.paint(box(128, 24, 124, 20, 20), hex(0xFFFFFF));
}
void fillFrame(Picture& p) {
    p.paint(box(128, 24, 124, 20, 20), hex(0x000000, 0.25f));
    // Centred 2 pixels inside the bar's edge with 2.5 to either side, so the line covers the edge
    // of the fill.
    p.paint(ring(box(128, 24, 122, 18, 18), 2.5f), hex(0xFFFFFF));
}

void star(Picture& p) {
    std::vector<P> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between radius 58 and 26. Starting at -90
        // degrees puts the first tip straight up, at (64, 10), as y points down. The centre is at
        // 68 because a star reaches less far down than up.
        const float a = -kPi / 2 + float(i) * kPi / 5, r = i % 2 ? 26.f : 58.f;
        points.push_back({64 + r * std::cos(a), 68 + r * std::sin(a)});
    }
    rimmed(p, polygon(points), hex(0xFFD54A), 3);
    shine(p, ellipse(52, 46, 10, 6));
}

// One picture of a burning torch's flame; `step` 0..5 sways it.
void flame(Picture& p, int step) {
    // Steps are 60 degrees apart, giving about 0, 5.2, 5.2, 0, -5.2, -5.2. Step 6 would equal step
    // 0, so the six pictures loop without a jump.
    const float sway = 6 * std::sin(float(step) * kPi / 3);
    // Runs at twice the pace of the sway: 1.08 at steps 0 and 3, 0.96 at the others.
    const float tall = 1 + 0.08f * std::cos(float(step) * kPi / 3 * 2);
    // A round base with a point on top. `scale` shrinks width and height but not the sway, so the
    // tips of the three layers move sideways together.
    auto tongue = [&](float scale) {
        return unite(ellipse(32, 66, 18 * scale, 24 * scale),
                     polygon({{32 - 17 * scale, 62},
                              {32 + sway, 62 - 52 * scale * tall},
                              {32 + 17 * scale, 62}}));
    };
    // From the largest to the smallest, since each layer covers the middle of the one before.
    p.paint(tongue(1), hex(0xE8501E));
    p.paint(tongue(0.66f), hex(0xF5A01E));
    p.paint(tongue(0.36f), hex(0xFFF0A0));
    rimmed(p, box(32, 90, 10, 6, 2), hex(0x6E3C23), 1.5f);
}

// [SECTION] the story's ground marks

// The map line's sprite sheet: 8 x 4 cells, each a row of chevrons pointing along the line (+x),
// shifted by a 32nd of their spacing from one cell to the next, so that stepping through the
// cells moves them on. The line shows one cell at a time (its material's scale is 1/8 x 1/4); a
// cell's number counts from the bottom row, as texture offsets do.
void pathArrows(Picture& p) {
    constexpr int kColumns = 8, kRows = 4, kChevrons = 8;
    const float cellW = float(p.width()) / kColumns, cellH = float(p.height()) / kRows;
    const float spacing = cellW / kChevrons;
    // A faint white band over the whole sheet; the chevrons are painted on it fully opaque.
    p.paint(box(p.width() / 2.f, p.height() / 2.f, p.width() / 2.f, p.height() / 2.f),
            hex(0xFFFFFF, 0.35f));
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        const float x0 = float(cell % kColumns) * cellW;
        // Picture rows count from the top, so the lowest cells get the largest y0: in a 128 high
        // sheet cell 0 starts at y = 96.
        const float y0 = float(kRows - 1 - cell / kColumns) * cellH;  // from the bottom
        // In a 1024 wide sheet the spacing is 16, so each cell moves on by half a pixel. Cell 31
        // is at 15.5, and the next step, back to cell 0, looks like 16, one full spacing, so the
        // loop has no jump.
        const float shift = spacing * float(cell) / (kColumns * kRows);
        p.paint(
            [=](P q) {
                // A distance of 1 means no coverage, so this pass leaves the other cells alone.
                // The bounds take in the near edge but not the far one, so neighbours do not share
                // pixels.
                if (q.x < x0 || q.x >= x0 + cellW || q.y < y0 || q.y >= y0 + cellH) return 1.f;
                // Distance to the nearest chevron ">" of the row, in pixels.
                const float across = std::fabs(q.y - (y0 + cellH / 2)) / (cellH / 2);
                // `across` is 0 on the middle line and 1 at the cell's top and bottom. Adding to
                // `along` there sets the arms back by up to 0.45 of a spacing, so the point leads
                // towards +x.
                const float along = q.x - x0 - shift + across * spacing * 0.45f;
                // Folds the position into one spacing. floor keeps the result from going negative
                // where `along` is below zero, at the start of shifted cells.
                const float phase = along - spacing * std::floor(along / spacing);
                // The stroke lies in the middle of the spacing and reaches 0.18 of it to either
                // side, measured along x.
                return std::fabs(phase - spacing / 2) - spacing * 0.18f;
            },
            hex(0xFFFFFF));
    }
}

// One footprint, toes up: a white sole and five toes, tinted by its material.
void footprint(Picture& p) {
    const float w = float(p.width()), h = float(p.height());
    // Ball and heel overlap between 0.58 h and 0.64 h, which joins them into one sole with a
    // narrower middle.
    p.paint(unite(ellipse(w * 0.5f, h * 0.42f, w * 0.3f, h * 0.22f),
                  ellipse(w * 0.52f, h * 0.74f, w * 0.22f, h * 0.16f)),
            hex(0xFFFFFF));
    // Centre x, centre y and radius, as fractions of w, h and w; the radius is enlarged by 1.6
    // when painted. In a 64 x 128 picture the first toe is at (19.2, 19.2) with radius 7.7.
    const float toes[5][3] = {{0.3f, 0.15f, 0.075f},
                              {0.45f, 0.11f, 0.07f},
                              {0.6f, 0.12f, 0.065f},
                              {0.72f, 0.16f, 0.055f},
                              {0.8f, 0.21f, 0.045f}};
    for (auto& t : toes)
        p.paint(circle(w * t[0], h * t[1], w * t[2] * 1.6f), hex(0xFFFFFF));
}

// [SECTION] the list

struct Entry {
    const char* file;
    // Many painters use fixed coordinates, such as 128 x 128 for the items, and do not scale, so
    // changing the size in their row crops them or leaves empty space.
    int width, height;
    void (*draw)(Picture&);
};

// Adding a picture takes a painter and a row here; main walks the table in order.
const Entry kPictures[] = {
    {"items/water.png", 128, 128, water},
    {"items/cola.png", 128, 128, cola},
    {"items/orange_juice.png", 128, 128, orangeJuice},
    {"items/milk.png", 128, 128, milk},
    {"items/chips.png", 128, 128, chips},
    {"items/cookies.png", 128, 128, cookies},
    {"items/chocolate.png", 128, 128, chocolate},
    {"items/cereal.png", 128, 128, cereal},
    {"items/hammer.png", 128, 128, hammer},
    {"items/screwdriver.png", 128, 128, screwdriver},
    {"items/wrench.png", 128, 128, wrench},
    {"items/drill.png", 128, 128, drill},
    {"items/ball.png", 128, 128, ball},
    {"items/teddy_bear.png", 128, 128, teddyBear},
    {"items/toy_car.png", 128, 128, toyCar},
    {"items/robot.png", 128, 128, robot},
    {"ui/button_round.png", 128, 128, buttonRound},
    {"ui/panel.png", 128, 128, panel},
    {"ui/crosshair.png", 128, 128, crosshair},
    {"ui/joystick_base.png", 128, 128, joystickBase},
    {"ui/joystick_knob.png", 128, 128, joystickKnob},
    {"ui/bubble.png", 192, 128, bubble},
    {"ui/gear.png", 128, 128, gear},
    {"world/floor_tiles.png", 128, 128, floorTiles},
    {"world/pavement.png", 128, 128, pavement},
    {"story/chat_box_player.png", 640, 200, [](Picture& p) { chatBox(p, kPlayerLook); }},
    {"story/chat_box_girl.png", 640, 200, [](Picture& p) { chatBox(p, kGirlLook); }},
    {"story/chat_box_boy.png", 640, 200, [](Picture& p) { chatBox(p, kBoyLook); }},
    {"story/chat_box_tom.png", 640, 200, [](Picture& p) { chatBox(p, kTomLook); }},
    {"story/chat_box_rex.png", 640, 200, [](Picture& p) { chatBox(p, kRexLook); }},
    {"story/chat_box_kim.png", 640, 200, [](Picture& p) { chatBox(p, kKimLook); }},
    {"story/code_note.png", 320, 200, codeNote},
    {"story/fill_bar.png", 256, 48, fillBar},
    {"story/fill_frame.png", 256, 48, fillFrame},
    {"story/star.png", 128, 128, star},
    {"story/flame_01.png", 64, 100, [](Picture& p) { flame(p, 0); }},
    {"story/flame_02.png", 64, 100, [](Picture& p) { flame(p, 1); }},
    {"story/flame_03.png", 64, 100, [](Picture& p) { flame(p, 2); }},
    {"story/flame_04.png", 64, 100, [](Picture& p) { flame(p, 3); }},
    {"story/flame_05.png", 64, 100, [](Picture& p) { flame(p, 4); }},
    {"story/flame_06.png", 64, 100, [](Picture& p) { flame(p, 5); }},
    {"world/path_arrows.png", 1024, 128, pathArrows},
    {"world/footprint.png", 64, 128, footprint},
};

}  // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for a wrong call, 1 for a picture that could not be written, 0 when the whole
    // table is done.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (const Entry& e : kPictures) {
        Picture picture(e.width, e.height);
        e.draw(picture);
        const auto file = out / e.file;
        // save does not create folders, so this must come first. A folder that is already there is
        // no error.
        std::filesystem::create_directories(file.parent_path());
        // Stops at the first failure; pictures written before it stay on disk.
        if (!picture.save(file)) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    std::printf("make_pictures: %zu pictures in %s\n", std::size(kPictures), out.string().c_str());
    return 0;
}
