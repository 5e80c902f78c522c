/*
 * Resolves asset names to files under the assets folder, and refuses names that are empty,
 * absolute or contain a ".." part.
 */
#include "engine/core/asset_path.h"

#include <filesystem>

#include "engine/core/world.h"
#include "engine_interface/log.h"

namespace engine {

std::string assetsFolder() {
    World* world = World::currentOrNull();
    return world ? world->options().assetsFolder : std::string(SHOPKEEP_ASSETS_DIR);
}

std::string assetFile(std::string_view relativePath, std::string_view module) {
    bool inside = !relativePath.empty() && relativePath.front() != '/';
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would end up
    // inside.
    for (const auto& part : std::filesystem::path(relativePath))
        inside = inside && part != "..";
    if (!inside) {
        log::error(module, "'{}' is not a path inside the assets folder", relativePath);
        return {};
    }
    return assetsFolder() + "/" + std::string(relativePath);
}

}  // namespace engine
