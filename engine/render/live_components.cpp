/*
 * Finds the live component lists of a world and picks its current camera by depth, scanning the
 * list on each call.
 */
#include "engine/render/live_components.h"

#include "engine/core/world.h"

namespace engine::render {

LiveComponents& liveComponentsOf(const Component& component) {
    return World::of(component.object())->moduleOrAdd<LiveComponents>();
}

Camera* currentCamera(const World& world) {
    const LiveComponents* live = world.module<LiveComponents>();
    if (!live) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : live->cameras)
        if (!best || c->depth > best->depth) best = c;
    return best;
}

}  // namespace engine::render
