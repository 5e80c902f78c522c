#include <gtest/gtest.h>

#include "engine/render/line_strip.h"

using namespace engine;

TEST(LineStrip, BandHasTheWidthAcrossTheLineAndUAlongItsLength) {
    // An L-shaped line on the ground seen from high above.
    const std::vector<Vec3> points{{0, 0, 0}, {3, 0, 0}, {3, 0, 1}};
    std::vector<render::MeshVertex> out;
    const Vec3 eye{1, 50, 0.5f};
    render::appendLineStrip(points, 0.2f, eye, out);
    ASSERT_EQ(out.size(), 6u);

    const float u[] = {0, 0.75f, 1};
    for (size_t i = 0; i < points.size(); ++i) {
        const auto &a = out[2 * i], &b = out[2 * i + 1];
        SCOPED_TRACE(i);
        EXPECT_NEAR(glm::length(a.position - b.position), 0.2f, 1e-4f);
        EXPECT_NEAR(glm::length((a.position + b.position) / 2.0f - points[i]), 0, 1e-4f);
        // Facing the eye: the band's width is square to the line of sight.
        EXPECT_NEAR(
            glm::dot(glm::normalize(b.position - a.position), glm::normalize(eye - points[i])), 0,
            1e-4f);
        EXPECT_FLOAT_EQ(a.uv.x, u[i]);
        EXPECT_FLOAT_EQ(b.uv.x, u[i]);
        EXPECT_EQ(a.uv.y, 0);
        EXPECT_EQ(b.uv.y, 1);
    }
    // The first segment runs along x, so its band spreads along z.
    EXPECT_NEAR(std::abs(out[0].position.z - out[1].position.z), 0.2f, 1e-4f);
}

TEST(LineStrip, FewerThanTwoPointsAppendNothingAndKeepWhatWasThere) {
    std::vector<render::MeshVertex> out(3);
    const std::vector<Vec3> one{{1, 2, 3}};
    render::appendLineStrip(one, 1, {0, 0, -5}, out);
    render::appendLineStrip({}, 1, {0, 0, -5}, out);
    EXPECT_EQ(out.size(), 3u);
}

TEST(LineStrip, PointSeenEndOnKeepsAWidth) {
    // The eye sits on the line's extension: the cross product is zero there.
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    std::vector<render::MeshVertex> out;
    render::appendLineStrip(points, 0.5f, {1, 0, 5}, out);
    for (size_t i = 0; i < out.size(); i += 2) {
        EXPECT_NEAR(glm::length(out[i].position - out[i + 1].position), 0.5f, 1e-4f);
        EXPECT_FALSE(glm::any(glm::isnan(out[i].position)));
    }
}
