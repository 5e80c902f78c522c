/*
 * Keeps one random id per data folder in a small text file. The first call reads it, or makes and
 * stores a new one when the file is absent or malformed, and later calls return the same string. A
 * failed write is only logged, so the run still has an id.
 */
#include "engine/platform/device_id.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "engine_interface/log.h"
#include "engine_interface/platform.h"

namespace engine::platform {

namespace {

constexpr size_t kIdDigits = 32;  // 128 bits

bool isValidId(const std::string& id) {
    if (id.size() != kIdDigits) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string makeId() {
    std::random_device device;  // the kernel's generator on Linux
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(kIdDigits);
    // Four 32-bit words give eight digits each, highest four bits first: 0x1A2B3C4D becomes
    // 1a2b3c4d.
    for (size_t word = 0; word < kIdDigits / 8; ++word) {
        uint32_t bits = device();
        for (int shift = 28; shift >= 0; shift -= 4)
            id += kHex[(bits >> shift) & 0xF];
    }
    return id;
}

std::optional<std::string> readId(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // No value means the file could not be opened; an empty file yields an empty string, which
    // counts as damaged.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    std::string id = text.str();
    // Drops the one newline that writeId adds; any other extra character fails the length check.
    if (!id.empty() && id.back() == '\n') id.pop_back();
    return id;
}

// Written beside and renamed over, so a kill mid-write never leaves half an id.
bool writeId(const std::string& path, const std::string& id) {
    std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << id << '\n';
        if (!out.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

std::string loadOrMakeDeviceId(const std::string& folder) {
    std::string path = folder + "/device_id";
    std::optional<std::string> stored = readId(path);
    if (stored && isValidId(*stored)) return *stored;
    if (stored) log::warning("PLATFORM", "device id in '{}' is damaged; making a new one", path);
    std::string id = makeId();
    if (!writeId(path, id))
        log::error("PLATFORM", "cannot store the device id in '{}'; it is new on every run", path);
    return id;
}

const std::string& deviceId() {
    // Made once per run; the folder is fixed before the first call.
    static const std::string id = loadOrMakeDeviceId(dataFolder());
    return id;
}

}  // namespace engine::platform
