// Baking, the cache and path queries on Recast and Detour alone.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/navigation/bake_cache.h"
#include "engine/navigation/nav_mesh.h"
#include "tests/support/log_capture.h"

namespace engine::navigation {
namespace {

// A 10 x 10 floor with a 6 x 1 block in the middle.
BakeGeometry floorWithBlock() {
    BakeGeometry g;
    // addBox takes half extents, so this floor is 1 m thick and, lowered by 0.5, has its top at y
    // 0. The block then spans x -3 to 3 and z -0.5 to 0.5, with its top at y 1.
    g.addBox(glm::translate(Mat4(1), {0, -0.5f, 0}), {5, 0.5f, 5});
    g.addBox(glm::translate(Mat4(1), {0, 0.5f, 0}), {3, 0.5f, 0.5f});
    return g;
}

// A folder of its own for the running test, emptied before use and removed by the destructor,
// which also runs when a failed ASSERT leaves the test early. Create it inside a test body:
// current_test_info() is null outside one.
struct TempFolder {
    std::filesystem::path path;
    TempFolder()
        : path(std::filesystem::temp_directory_path() /
               ("navcache-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

TEST(NavMesh, PathAroundAnObstacleStartsAtTheStartAndEndsAtTheGoal) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.load(bake(floorWithBlock(), {})));
    std::vector<Vec3> corners;
    Vec3 from{0, 0, -2}, to{0, 0, 2};
    // -1 has all bits of the area mask set, so no area is excluded; the 0 used further down
    // excludes them all.
    ASSERT_TRUE(mesh.findPath(from, to, -1, corners));
    ASSERT_GE(corners.size(), 3u) << "a straight line would cross the block";
    EXPECT_NEAR(glm::length(corners.front() - from), 0, 0.1f);
    EXPECT_NEAR(glm::length(corners.back() - to), 0, 0.1f);
    // The turns keep about the agent radius (0.3) off the block.
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        // Distance from the corner to the block's footprint: the excess over the half size on each
        // axis, zero where there is none. A corner at (3.2, -0.7) gives 0.2 and 0.2, so about
        // 0.28; one inside the block gives 0 and fails.
        float dx = std::max(std::abs(corners[i].x) - 3, 0.0f),
              dz = std::max(std::abs(corners[i].z) - 0.5f, 0.0f);
        EXPECT_GT(std::hypot(dx, dz), 0.25f) << "corner " << i;
    }
    EXPECT_FALSE(mesh.findPath(from, to, 0, corners)) << "an empty area mask walks nowhere";
    // The vector still held the corners of the successful query, so a failed one has to clear it.
    EXPECT_TRUE(corners.empty());
}

TEST(NavMesh, BlockTopIsNotReachableAndFarPointsAreNotOnTheMesh) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.load(bake(floorWithBlock(), {})));
    Vec3 onMesh;
    EXPECT_FALSE(mesh.nearest({20, 0, 20}, kPlaceReach, onMesh));
    std::vector<Vec3> corners;
    // The top of the 1 m block is walkable but higher than the 0.3 m climb: the path stops short.
    mesh.findPath({0, 0, -2}, {0, 1, 0}, -1, corners);
    ASSERT_FALSE(corners.empty());
    EXPECT_LT(corners.back().y, 0.3f);
}

TEST(NavMesh, NothingToBakeOrBadSettingsGiveNoMesh) {
    BakeSettings bad;
    bad.agentRadius = 0;
    EXPECT_EQ(bake({}, {}).data, nullptr);
    EXPECT_EQ(bake(floorWithBlock(), bad).data, nullptr);
    NavMesh mesh;
    // A refused load leaves the mesh empty, and a query on it has to report failure.
    EXPECT_FALSE(mesh.load(BakedMesh{}));
    std::vector<Vec3> corners;
    EXPECT_FALSE(mesh.findPath({0, 0, 0}, {1, 0, 1}, -1, corners));
}

// Geometry outside what one bake's grid holds is refused with the reason, before Recast is
// handed a grid it cannot allocate or index; at the edge it still bakes.
TEST(NavMesh, GeometryBeyondTheGridIsRefused) {
    BakeSettings coarse;
    coarse.cellSize = 1;  // a strip kMaxBakeCells long stays cheap to bake
    // The strip runs from x 0 to length, so with 1 m cells its length in metres is also its length
    // in cells. It is 8 m wide.
    auto strip = [](float length) {
        BakeGeometry g;
        g.addBox(glm::translate(Mat4(1), {length / 2, -0.5f, 0}), {length / 2, 0.5f, 4});
        return g;
    };
    EXPECT_NE(bake(strip(kMaxBakeCells), coarse).data, nullptr) << "at the edge";

    BakeGeometry tooLong = strip(kMaxBakeCells + 1);
    BakeGeometry far = floorWithBlock();
    // 3e38 is still a finite float (the largest is about 3.4e38), so this geometry gets past a
    // finite check and has to be refused for its span.
    far.addBox(glm::translate(Mat4(1), {3e38f, 3e38f, 3e38f}), {1, 1, 1});
    BakeGeometry notFinite = floorWithBlock();
    // One bad coordinate among good ones must be enough for a refusal.
    notFinite.vertices[4] = std::nanf("");
    BakeGeometry tall = floorWithBlock();
    // The box reaches from y 0 to 500 and the floor's underside is at y -1, which gives the 501.0
    // m in the expected message.
    tall.addBox(glm::translate(Mat4(1), {0, 250, 0}), {0.5f, 250, 0.5f});  // 500 m up
    // The members are references. Where a case gives {} for the settings, a default BakeSettings
    // is created that lives as long as the array does.
    struct Case {
        const char* label;
        const BakeGeometry& geometry;
        const BakeSettings& settings;
        const char* reason;
    } cases[] = {
        {"one cell too long", tooLong, coarse, "spans 2049.0 m across"},
        {"3e38 m out", far, {}, "more than 2048 cells of 0.1 m across"},
        {"not a number", notFinite, {}, "a vertex is not a finite number"},
        {"too tall", tall, {}, "spans 10.0 m across and 501.0 m up"},
    };
    for (const Case& c : cases) {
        // A capture per case keeps the reason logged for one geometry from satisfying the check of
        // the next.
        LogCapture logs;
        EXPECT_EQ(bake(c.geometry, c.settings).data, nullptr) << c.label;
        EXPECT_TRUE(logs.has({"NAVIGATION: bake refused: ", c.reason})) << c.label << logs.all();
    }
}

TEST(BakeCache, HashFollowsGeometryAndSettings) {
    BakeGeometry g = floorWithBlock();
    BakeSettings s;
    uint64_t h = bakeHash(g, s);
    // The second geometry is built afresh, so equal hashes show that contents count, not the
    // object.
    EXPECT_EQ(h, bakeHash(floorWithBlock(), s));
    BakeSettings wider = s;
    wider.agentRadius = 0.5f;
    EXPECT_NE(h, bakeHash(g, wider));
    BakeGeometry moved = g;
    // A centimetre is well below the default 0.1 m cell, yet it must still change the hash.
    moved.vertices[0] += 0.01f;
    EXPECT_NE(h, bakeHash(moved, s));
}

TEST(BakeCache, StoredMeshLoadsBackAndDamagedFilesAreIgnored) {
    TempFolder folder;
    BakeCache cache(folder.path.string());
    BakedMesh baked = bake(floorWithBlock(), {});
    ASSERT_NE(baked.data, nullptr);
    EXPECT_EQ(cache.load(42).data, nullptr) << "nothing stored yet";
    cache.store(42, baked);
    BakedMesh back = cache.load(42);
    // The sizes must match before memcmp, which would otherwise read past the shorter buffer.
    ASSERT_EQ(back.size, baked.size);
    EXPECT_EQ(std::memcmp(back.data, baked.data, size_t(baked.size)), 0);
    NavMesh mesh;
    // The load takes over the data in back, so the byte comparison has to come first.
    EXPECT_TRUE(mesh.load(std::move(back)));

    // Damaged files: cut short, or holding another hash.
    auto path = cache.pathOf(42);
    std::filesystem::resize_file(path, 40);
    EXPECT_EQ(cache.load(42).data, nullptr);
    std::filesystem::copy_file(path, cache.pathOf(7));
    EXPECT_EQ(cache.load(7).data, nullptr);
    EXPECT_EQ(BakeCache("").load(42).data, nullptr) << "no folder, no cache";
}

}  // namespace
}  // namespace engine::navigation
