#pragma once
// Baked nav meshes kept as files named by the hash of what they were baked from, so an
// unchanged scene loads its mesh instead of baking it.
#include <cstdint>
#include <string>

#include "engine/navigation/nav_bake.h"

namespace engine::navigation {

class BakeCache {
public:
    explicit BakeCache(std::string folder)
        : folder_(std::move(folder)) {}  ///< Empty: keeps nothing.

    /// The mesh stored under `hash`, or an empty one when there is none (or it is damaged).
    BakedMesh load(uint64_t hash) const;
    /// Stores a copy of `mesh`; a failure is logged and leaves the cache as it was.
    void store(uint64_t hash, const BakedMesh& mesh) const;
    std::string pathOf(uint64_t hash) const;

private:
    std::string folder_;
};

}  // namespace engine::navigation
