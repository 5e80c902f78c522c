#pragma once
// The table behind Ref<T>: one slot per live object or component, reused with a new generation.
#include "engine_interface/ref.h"

namespace engine::detail {

Handle allocateHandle(void* target);
void releaseHandle(Handle handle);

}  // namespace engine::detail
