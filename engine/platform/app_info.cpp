// The app's identity and its request to quit.
#include "engine_interface/platform.h"

namespace engine::platform {

namespace {
bool quitFlag = false;
}

const std::string& applicationId() {
    static const std::string id = "com.quorvane.shopkeep";
    return id;
}

void quit() {
    quitFlag = true;
}

bool quitRequested() {
    return quitFlag;
}

}  // namespace engine::platform
