/*
 * Keeps enabled mesh renderers in the live list that the scene pass walks, and registers their two
 * fields with reflection.
 */
#include "engine/render/live_components.h"

namespace engine {

void MeshRenderer::onEnable() {
    render::liveComponentsOf(*this).meshes.push_back(this);
}
void MeshRenderer::onDisable() {
    render::leave(render::liveComponentsOf(*this).meshes, this);
}

void MeshRenderer::reflect(Reflect<MeshRenderer>& r) {
    r.field<&MeshRenderer::mesh>("mesh").field<&MeshRenderer::material>("material");
}

}  // namespace engine
