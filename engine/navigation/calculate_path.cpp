#include "engine/navigation/navigation_module.h"

namespace engine::navigation {

bool calculatePath(Vec3 from, Vec3 to, int areaMask, std::vector<Vec3>& corners) {
    corners.clear();
    auto* m = NavigationModule::find();
    return m && m->calculatePath(from, to, areaMask, corners);
}

}  // namespace engine::navigation
