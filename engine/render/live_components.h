#pragma once
// The render components between their onEnable and onDisable, in the order they went live.
#include <algorithm>
#include <vector>

#include "engine_interface/render.h"

namespace engine::render {

struct LiveComponents {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshes;
    std::vector<LineRenderer*> lines;
    std::vector<Light*> lights;
};

LiveComponents& liveComponents();

template <class T>
void leave(std::vector<T*>& list, T* component) {
    // Order matters (camera ties, draw order of blended meshes), so no swap-and-pop.
    if (auto it = std::find(list.begin(), list.end(), component); it != list.end()) list.erase(it);
}

}  // namespace engine::render
