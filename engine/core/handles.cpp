/*
 * Gives out handles for raw pointers and resolves them back, yielding null once a handle is
 * released. A handle pairs a slot's index with the generation it had when allocated; releasing
 * raises the generation, so older handles to a reused slot no longer match.
 */
#include "engine/core/handles.h"

#include <vector>

namespace engine::detail {
namespace {

struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
};

// Slot 0 stays empty so that the zero handle is null.
std::vector<Slot>& slots() {
    static std::vector<Slot> s(1);
    return s;
}
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> f;
    return f;
}

}  // namespace

Handle allocateHandle(void* target) {
    auto& s = slots();
    uint32_t index;
    if (!freeSlots().empty()) {
        index = freeSlots().back();
        freeSlots().pop_back();
    } else {
        index = uint32_t(s.size());
        s.push_back({});
    }
    s[index].target = target;
    return {index, s[index].generation};
}

void releaseHandle(Handle handle) {
    auto& s = slots();
    if (handle.index == 0 || handle.index >= s.size()) return;
    Slot& slot = s[handle.index];
    // A second release of the same handle ends here; otherwise the slot would be listed free twice
    // and given to two targets.
    if (slot.generation != handle.generation) return;
    slot.target = nullptr;
    // After {3, 1} is released, slot 3 has generation 2: its next user gets {3, 2}, and {3, 1}
    // resolves to null.
    ++slot.generation;
    freeSlots().push_back(handle.index);
}

void* resolve(Handle h) {
    auto& s = slots();
    if (h.index == 0 || h.index >= s.size()) return nullptr;
    const Slot& slot = s[h.index];
    return slot.generation == h.generation ? slot.target : nullptr;
}

}  // namespace engine::detail
