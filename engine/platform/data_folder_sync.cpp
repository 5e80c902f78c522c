/*
 * An empty body, so callers need no platform check of their own.
 */
#include "engine/platform/data_folder_sync.h"

namespace engine::platform {

void keepDataFolder() {}

}  // namespace engine::platform
