/*
 * Lists a line renderer among its world's live components while it is enabled, in the order of
 * enabling, and names its fields for reflection.
 */
#include "engine/render/live_components.h"

namespace engine {

void LineRenderer::onEnable() {
    render::liveComponentsOf(*this).lines.push_back(this);
}
void LineRenderer::onDisable() {
    render::leave(render::liveComponentsOf(*this).lines, this);
}

void LineRenderer::reflect(Reflect<LineRenderer>& r) {
    r.field<&LineRenderer::positions>("positions")
        .field<&LineRenderer::width>("width")
        .field<&LineRenderer::material>("material");
}

}  // namespace engine
