#pragma once
// The render components of one world between their onEnable and onDisable, in the order they
// went live: what the renderer draws and where Camera::current looks. Every world has these,
// with or without a renderer (headless tests ask for the current camera too).
#include <algorithm>
#include <vector>

#include "engine/core/module.h"
#include "engine_interface/render.h"

namespace engine {
class World;
}

namespace engine::render {

struct LiveComponents : Module {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshes;
    std::vector<LineRenderer*> lines;
    std::vector<Light*> lights;
};

/// The live components of the world `component` is in, made on first use.
LiveComponents& liveComponentsOf(const Component& component);

/// The live camera of `world` with the highest depth (ties: the first shown), or nullptr.
Camera* currentCamera(const World& world);

template <class T>
void leave(std::vector<T*>& list, T* component) {
    // Order matters (camera ties, draw order of blended meshes), so no swap-and-pop.
    if (auto it = std::find(list.begin(), list.end(), component); it != list.end()) list.erase(it);
}

}  // namespace engine::render
