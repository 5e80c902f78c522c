#pragma once
// The install's random identifier, kept in the data folder.
#include <string>

namespace engine::platform {

/// Reads `folder`/device_id, or makes a new id (32 lowercase hex digits) and stores it there
/// when the file is missing or damaged.
std::string loadOrMakeDeviceId(const std::string& folder);

}  // namespace engine::platform
