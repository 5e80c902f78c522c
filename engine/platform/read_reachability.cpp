/*
 * Natively, reachability() refreshes its cached state from the kernel's interface folder.
 */
#include "engine/platform/reachability.h"

namespace engine::platform {

Reachability readReachability() {
    return reachabilityOf("/sys/class/net");
}

}  // namespace engine::platform
