#include "engine/render/live_components.h"

namespace engine::render {

LiveComponents& liveComponents() {
    static LiveComponents components;
    return components;
}

}  // namespace engine::render
