#pragma once
// Network reachability: natively from the kernel's list of network interfaces.
#include <optional>
#include <string>

#include "engine_interface/platform.h"

namespace engine::platform {

/// Looks at the interfaces under `netFolder` (normally /sys/class/net) that are up and not
/// loopback: any local one gives LocalNetwork, else a wwan*/ppp* one gives CarrierData.
Reachability reachabilityOf(const std::string& netFolder);

/// What the device says now, each platform its own way (read_reachability.cpp: the interfaces
/// under /sys/class/net; browser/read_reachability.cpp: the browser's navigator.onLine).
Reachability readReachability();

/// How long reachability() keeps what it read of the interfaces, so that a per-frame check
/// costs nothing most frames. [Units: s]
constexpr double kReachabilityRefresh = 1.0;

/// Makes reachability() answer `state` from now on (tests and playtest scripts); nullopt goes
/// back to the device's own.
void setReachabilityOverride(std::optional<Reachability> state);

}  // namespace engine::platform
