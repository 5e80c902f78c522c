/*
 * Sorts the network interfaces into none, carrier or local from their small text files, and caches
 * the answer. A call to reachability() takes the override first, then a state no older than
 * kReachabilityRefresh, and reads anew only when neither serves.
 */
#include "engine/platform/reachability.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine::platform {

namespace {

constexpr unsigned long kFlagUp = 0x1;        // IFF_UP
constexpr unsigned long kFlagLoopback = 0x8;  // IFF_LOOPBACK

// A missing or empty file gives an empty word, which isUp() takes as down.
std::string readWord(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word;
}

unsigned long readFlags(const std::filesystem::path& interface) {
    std::string text = readWord(interface / "flags");
    try {
        // Base 16 accepts the "0x" prefix; text that is no number throws and counts as no flags
        // set.
        return std::stoul(text, nullptr, 16);
    } catch (const std::exception&) {
        return 0;
    }
}

// Point-to-point links (ppp, some modems) report their state as "unknown" while up.
bool isUp(const std::filesystem::path& interface, unsigned long flags) {
    std::string state = readWord(interface / "operstate");
    return state == "up" || (state == "unknown" && (flags & kFlagUp));
}

bool isCarrier(const std::string& name) {
    return name.starts_with("wwan") || name.starts_with("ppp");
}

}  // namespace

Reachability reachabilityOf(const std::string& netFolder) {
    Reachability result = Reachability::None;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives no entries, hence None, instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(netFolder, error)) {
        const std::filesystem::path& interface = entry.path();
        unsigned long flags = readFlags(interface);
        if ((flags & kFlagLoopback) || !isUp(interface, flags)) continue;
        // A local interface settles the answer at once; a carrier one is only remembered, since
        // directory order is unspecified and a local one may follow.
        if (!isCarrier(interface.filename().string())) return Reachability::LocalNetwork;
        result = Reachability::CarrierData;
    }
    return result;
}

namespace {

struct Cache {
    std::optional<Reachability> override;
    Reachability state = Reachability::None;
    std::chrono::steady_clock::time_point readAt;
    bool read = false;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

void setReachabilityOverride(std::optional<Reachability> state) {
    cache().override = state;
}

Reachability reachability() {
    Cache& c = cache();
    if (c.override) return *c.override;
    const auto now = std::chrono::steady_clock::now();
    if (!c.read || now - c.readAt > std::chrono::duration<double>(kReachabilityRefresh)) {
        c.state = readReachability();
        c.readAt = now;
        c.read = true;
    }
    return c.state;
}

}  // namespace engine::platform
