#pragma once
// What the scene draws: cameras, meshes with materials, textured lines and a light.
#include <vector>

#include "engine_interface/math.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/texture.h"

namespace engine {

/// The built-in meshes, at the sizes game scenes are authored for (scale through the transform).
enum class MeshShape {
    Box,       ///< 1 x 1 x 1, centred.
    Sphere,    ///< Diameter 1.
    Capsule,   ///< Diameter 1, height 2 along y.
    Cylinder,  ///< Diameter 1, height 2 along y, capped.
    Plane,     ///< 10 x 10 in x and z, seen from +y.
    Quad,      ///< 1 x 1 in x and y, seen from -z: a world-space picture.
};

/// How a mesh or a line is coloured.
struct Material {
    static constexpr const char* kTypeName = "Material";
    Color color;                    ///< Multiplies the picture; alpha below 1 blends.
    AssetRef<Texture> mainTexture;  ///< The main picture; none draws the plain colour.
    Vec2 mainTextureOffset{0, 0};   ///< Shift of the picture, in picture widths and heights.
    Vec2 mainTextureScale{1, 1};    ///< Repeats of the picture across the surface.
    bool lit = true;                ///< Shaded by the light; unlit shows the colour as it is.
    static void reflect(Reflect<Material>& r);
};

/// Renders the scene; the live camera (enabled, on a shown object) with the highest depth wins,
/// so showing and hiding camera objects switches views.
class Camera : public Component {
public:
    static constexpr const char* kTypeName = "Camera";
    float fieldOfView = 60;      ///< Vertical, degrees.
    float nearClipPlane = 0.3f;  ///< Units.
    float farClipPlane = 1000;   ///< Units.
    float depth = 0;             ///< Among live cameras the highest renders; ties: the first shown.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};  ///< Clears the screen behind the scene.

    static Camera* current();  ///< The camera that renders now; nullptr when none is live.
    static Camera* main();     ///< The first live camera on an object tagged "MainCamera".
    Mat4 viewMatrix() const;   ///< World to view (looking down -z, as GL expects).
    Mat4 projectionMatrix(float aspect) const;  ///< aspect: width / height.

    void onEnable();
    void onDisable();
    static void reflect(Reflect<Camera>& r);
};

/// Draws one of the built-in meshes with the object's transform.
class MeshRenderer : public Component {
public:
    static constexpr const char* kTypeName = "MeshRenderer";
    MeshShape mesh = MeshShape::Box;
    Material material;

    void onEnable();
    void onDisable();
    static void reflect(Reflect<MeshRenderer>& r);
};

/// A textured strip through world-space points, turned towards the camera; the picture is
/// stretched once along its length (scroll it with the material's offset). Always unlit.
class LineRenderer : public Component {
public:
    static constexpr const char* kTypeName = "LineRenderer";
    std::vector<Vec3> positions;  ///< World space; the point count is positions.size().
    float width = 0.1f;           ///< Units.
    Material material;

    void onEnable();
    void onDisable();
    static void reflect(Reflect<LineRenderer>& r);
};

/// Directional light along the object's forward axis; the first live one lights lit materials.
class Light : public Component {
public:
    static constexpr const char* kTypeName = "Light";
    Color color;
    float intensity = 1;  ///< 1 is full strength.

    void onEnable();
    void onDisable();
    static void reflect(Reflect<Light>& r);
};

template <>
inline const EnumInfo& enumOf<MeshShape>() {
    static const EnumInfo& info = makeEnum(
        "MeshShape",
        {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}});
    return info;
}

}  // namespace engine
