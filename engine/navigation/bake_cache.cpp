/*
 * Keeps baked nav meshes on disk, one file per hash, each with a small header in front of the tile
 * data. Loading checks the header against the requested hash before it takes memory for the data,
 * and a miss or a damaged file gives an empty mesh, so the caller bakes again. Storing writes a
 * temporary file and renames it once complete.
 */
#include "engine/navigation/bake_cache.h"

#include <DetourAlloc.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine_interface/log.h"

namespace engine::navigation {
namespace {

constexpr char kMagic[8] = {'S', 'K', 'N', 'A', 'V', 'M', 'S', '1'};

// Written and read as raw memory, so a change of fields or their order needs a new kMagic.
struct Header {
    char magic[8];
    uint64_t hash;
    uint64_t size;
};

}  // namespace

std::string BakeCache::pathOf(uint64_t hash) const {
    // 16 hex digits, ".navmesh" and the final null take 25 of the 32 bytes; hash 255 gives
    // 00000000000000ff.navmesh.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", (unsigned long long)hash);
    return (std::filesystem::path(folder_) / name).string();
}

BakedMesh BakeCache::load(uint64_t hash) const {
    BakedMesh out;
    if (folder_.empty()) return out;
    std::ifstream in(pathOf(hash), std::ios::binary);
    if (!in) return out;
    Header h{};
    // The size limit of 64 MiB keeps a corrupt header from asking for a huge block, and makes the
    // cast to int below lossless.
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) ||
        std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.hash != hash || h.size == 0 ||
        h.size > (64u << 20)) {
        log::warning("NAVIGATION", "ignoring damaged cache file {}", pathOf(hash));
        return out;
    }
    // Must come from dtAlloc, since BakedMesh and Detour release it with dtFree.
    auto* data = static_cast<unsigned char*>(dtAlloc(size_t(h.size), DT_ALLOC_PERM));
    if (!data || !in.read(reinterpret_cast<char*>(data), std::streamsize(h.size))) {
        dtFree(data);
        log::warning("NAVIGATION", "ignoring short cache file {}", pathOf(hash));
        return out;
    }
    out.data = data;
    out.size = int(h.size);
    return out;
}

void BakeCache::store(uint64_t hash, const BakedMesh& mesh) const {
    if (folder_.empty() || !mesh.data) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::string path = pathOf(hash), temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.hash = hash;
        h.size = uint64_t(mesh.size);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(mesh.data), mesh.size);
        // One check covers a failed open, either write and the flush, because stream errors stick.
        if (!out.flush()) {
            log::error("NAVIGATION", "could not write the nav mesh cache file {}", temp);
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // Renamed into place, so a reader never sees half a file.
    std::filesystem::rename(temp, path, ec);
    if (ec) log::error("NAVIGATION", "could not store {}: {}", path, ec.message());
}

}  // namespace engine::navigation
