#pragma once
// What one drawn frame cost the GPU side, for the frame-stats line.

namespace engine::render {

struct DrawStats {
    int drawCalls = 0;
    long triangles = 0;
    int meshesDrawn = 0;   ///< Mesh renderers in view.
    int meshesCulled = 0;  ///< Mesh renderers left out, outside the view.
};

}  // namespace engine::render
