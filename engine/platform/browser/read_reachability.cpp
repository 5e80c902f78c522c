// The browser's word on the network: navigator.onLine, and on phones that tell it (Chrome on
// Android), navigator.connection.type for carrier data.
#include <emscripten.h>

#include "engine/platform/reachability.h"

namespace engine::platform {

Reachability readReachability() {
    const int state = EM_ASM_INT({
        if (!navigator.onLine) return 0;
        const connection = navigator.connection;
        return connection && connection.type == 'cellular' ? 1 : 2;
    });
    return state == 0 ? Reachability::None
                      : (state == 1 ? Reachability::CarrierData : Reachability::LocalNetwork);
}

}  // namespace engine::platform
