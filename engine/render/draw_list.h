#pragma once
// What the UI toolkit hands the renderer each frame: screen-space quads, back to front.
// Pixels, origin at the top left of the window; world-space canvases give their quads in
// world units with `world` set and the canvas's transform.
// uvMin is the texture coordinate at corner `min`, uvMax at `max`; v = 0 is a picture's top row.
// World-space quads are in canvas units with y up and the canvas's pivot at the origin, so their
// `min` is the bottom left corner.
#include <cstdint>
#include <vector>

#include "engine_interface/math.h"
#include "engine_interface/texture.h"

namespace engine {

struct DrawQuad {
    Vec2 min, max;  ///< Corners; pixels for screen space, canvas units for world space.
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    Color color;                       ///< Multiplies the texture; alpha is the opacity.
    const Texture* texture = nullptr;  ///< nullptr draws plain colour.
    bool alphaTexture = false;         ///< The texture's red channel is coverage (glyphs).
};

struct DrawBatch {
    bool world = false;     ///< A world-space canvas.
    Mat4 canvasToWorld{1};  ///< For world-space batches.
    std::vector<DrawQuad> quads;
};

struct DrawList {
    std::vector<DrawBatch> batches;  ///< Screen batches are drawn over the 3D scene.
    void clear() {
        for (auto& b : batches)
            b.quads.clear();
        batches.clear();
    }
};

}  // namespace engine
