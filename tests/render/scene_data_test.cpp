/*
 * Builds a small scene from JSON text held in the test and checks that camera, mesh, line and
 * light components receive the values given under their field names, nested material values
 * included. The loader and the world share one temporary assets folder, where a one-pixel picture
 * is written before the text that names it is built. Two faulty texts then go through the same
 * loader, and the error string has to name the field at fault.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/render.h"

using namespace engine;

TEST(RenderSceneData, ComponentsAreAuthoredByFieldName) {
    const auto folder = std::filesystem::temp_directory_path() / "render-scene-data";
    std::filesystem::create_directories(folder / "pictures");
    // The three colour bytes differ, so the later check that byte 2 is 3 also shows that the
    // channels kept their order.
    const uint8_t rgba[4] = {1, 2, 3, 255};
    ASSERT_TRUE(stbi_write_png((folder / "pictures/line.png").c_str(), 1, 1, 4, rgba, 4));
    World world(WorldOptions{.assetsFolder = folder.string()});
    registerType<Camera>();
    registerType<MeshRenderer>();
    registerType<LineRenderer>();
    registerType<Light>();
    JsonSceneLoader loader(folder.string());

    std::vector<Object*> roots;
    std::string error;
    ASSERT_TRUE(loader.buildText(R"({"objects": [
        {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 45, "nearClipPlane": 0.1,
            "farClipPlane": 50, "depth": 2, "backgroundColor": "#FF0000"}]},
        {"name": "Ball", "components": [{"type": "MeshRenderer", "mesh": "Sphere",
            "material": {"color": [0, 1, 0, 0.5], "lit": false}}]},
        {"name": "Guide", "components": [{"type": "LineRenderer", "width": 0.3,
            "positions": [[0, 0, 0], [1, 0, 2]],
            "material": {"mainTexture": "pictures/line.png", "mainTextureOffset": [0.125, 0.25],
                         "mainTextureScale": [0.125, 0.25]}}]},
        {"name": "Sun", "components": [{"type": "Light", "color": [1, 0.9, 0.8], "intensity": 0.5}]}
    ]})",
                                 "inline.json", roots, error))
        << error;
    world.adoptRoots(roots);
    ASSERT_EQ(roots.size(), 4u);
    const Camera& cam = *roots[0]->getComponent<Camera>();
    EXPECT_EQ(cam.fieldOfView, 45);
    EXPECT_FLOAT_EQ(cam.nearClipPlane, 0.1f);
    EXPECT_EQ(cam.farClipPlane, 50);
    EXPECT_EQ(cam.depth, 2);
    // Six hex digits carry no alpha, and the colour comes out with alpha 1.
    EXPECT_EQ(cam.backgroundColor, (Color{1, 0, 0, 1}));
    const MeshRenderer& ball = *roots[1]->getComponent<MeshRenderer>();
    EXPECT_EQ(ball.mesh, MeshShape::Sphere);
    EXPECT_EQ(ball.material.color, (Color{0, 1, 0, 0.5f}));
    EXPECT_FALSE(ball.material.lit);
    const LineRenderer& guide = *roots[2]->getComponent<LineRenderer>();
    EXPECT_FLOAT_EQ(guide.width, 0.3f);
    EXPECT_EQ(guide.positions, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 2}}));
    ASSERT_TRUE(guide.material.mainTexture);
    EXPECT_EQ(guide.material.mainTexture->pixels()[2], 3);
    // 0.125 and 0.25 are exact in binary, so plain equality holds here, while 0.1 and 0.3 above
    // need the float comparison.
    EXPECT_EQ(guide.material.mainTextureOffset, Vec2(0.125f, 0.25f));
    EXPECT_EQ(guide.material.mainTextureScale, Vec2(0.125f, 0.25f));
    const Light& sun = *roots[3]->getComponent<Light>();
    // An array of three numbers is a whole colour too: the missing fourth becomes alpha 1.
    EXPECT_EQ(sun.color, (Color{1, 0.9f, 0.8f, 1}));
    EXPECT_EQ(sun.intensity, 0.5f);

    // A mesh that does not exist or a picture that cannot be read fails with its JSON path.
    roots.clear();
    // The search for "mesh" is case sensitive, so a message that held only the type name
    // MeshRenderer would not satisfy it.
    EXPECT_FALSE(loader.buildText(
        R"({"objects": [{"name": "X", "components": [{"type": "MeshRenderer", "mesh": "Cone"}]}]})",
        "bad.json", roots, error));
    EXPECT_NE(error.find("mesh"), std::string::npos) << error;
    EXPECT_FALSE(loader.buildText(
        R"({"objects": [{"name": "X", "components": [{"type": "MeshRenderer",
            "material": {"mainTexture": "pictures/none.png"}}]}]})",
        "bad.json", roots, error));
    EXPECT_NE(error.find("mainTexture"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}
