/*
 * Lists a light among its world's live components while it is enabled, and names its fields for
 * reflection.
 */
#include "engine/render/live_components.h"

namespace engine {

void Light::onEnable() {
    render::liveComponentsOf(*this).lights.push_back(this);
}
void Light::onDisable() {
    render::leave(render::liveComponentsOf(*this).lights, this);
}

void Light::reflect(Reflect<Light>& r) {
    r.field<&Light::color>("color").field<&Light::intensity>("intensity");
}

}  // namespace engine
