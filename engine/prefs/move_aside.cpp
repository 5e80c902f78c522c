/*
 * Renames a damaged database to a stamped name that is still free, then brings its companion files
 * along under the same new name, so that SQLite still finds them beside it. The main file goes
 * first: if that rename fails, the companions stay where they are. The store must close its
 * connection before this runs.
 */
#include "engine/prefs/move_aside.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine_interface/log.h"

namespace engine {

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A companion alone also blocks a name, since the later rename would replace it.
bool taken(const std::string& name) {
    std::error_code error;
    if (std::filesystem::exists(name, error)) return true;
    for (const char* companion : kCompanions)
        if (std::filesystem::exists(name + companion, error)) return true;
    return false;
}

}  // namespace

std::string moveAside(const std::string& path) {
    const std::string base = path + ".damaged-" + utcStamp();
    std::string target = base;
    // With base X in use, the names tried are X-2, X-3 and so on.
    for (int n = 2; taken(target); ++n)
        target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) return {};
    std::error_code error;
    for (const char* companion : kCompanions) {
        std::string from = path + companion;
        if (!std::filesystem::exists(from, error)) continue;
        if (std::rename(from.c_str(), (target + companion).c_str()) != 0) {
            // Left in place it would be replayed into the new store: remove it instead.
            log::error("PREFS", "cannot move '{}' aside; removing it", from);
            std::filesystem::remove(from, error);
        }
    }
    return target;
}

}  // namespace engine
