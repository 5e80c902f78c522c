// Calls scheduled by operation name, fired in game time after the frame's routines.
#include "engine/core/world_impl.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"

namespace engine {

void World::invoke(Component& owner, std::string_view operation, float delay, float repeat) {
    const OperationInfo* op = owner.type().findOperation(operation);
    if (!op || op->argument != ArgKind::None) {
        log::error("INVOKE", "{} on '{}' has no operation '{}' without an argument",
                   owner.type().name, owner.object().path(), operation);
        return;
    }
    // The due time is absolute game time, and a negative delay counts as 0.
    impl_->scheduled.push_back({&owner, op, gameTime_ + std::max(0.0f, delay), repeat});
    ++owner.invokeCount_;
}

void World::cancelInvoke(Component& owner, std::string_view operation) {
    for (auto& call : impl_->scheduled)
        if (call.owner == &owner && !call.cancelled &&
            (operation.empty() || call.operation->name == operation)) {
            // Entries are only marked, because an operation may cancel calls while
            // fireScheduledCalls walks the list by index; erasing here would shift the entries
            // under it.
            call.cancelled = true;
            --owner.invokeCount_;
        }
}

bool World::isInvoking(const Component& owner, std::string_view operation) const {
    for (auto& call : impl_->scheduled)
        if (call.owner == &owner && !call.cancelled && call.operation->name == operation)
            return true;
    return false;
}

void World::Impl::fireScheduledCalls(World& world) {
    // The count is taken once, so calls scheduled by the operations below wait for the next pass,
    // even with a delay of 0.
    size_t n = scheduled.size();
    for (size_t i = 0; i < n; ++i) {
        // The small tolerance lets a call fire on time when rounding leaves the clock a hair
        // short.
        if (scheduled[i].cancelled || world.gameTime() < scheduled[i].at - 1e-9) continue;
        // Copy: the call may schedule more and grow the list.
        ScheduledCall call = scheduled[i];
        if (call.repeat > 0) {
            // Counted from the due time, not from now, so late frames do not stretch the rhythm. A
            // call due at 1.0 with repeat 0.5, reached at 2.2, fires once in this pass and is next
            // due at 1.5, so it catches up one firing a pass.
            scheduled[i].at += call.repeat;
        } else {
            // Retired before it is called, so the operation no longer finds itself pending and can
            // schedule itself again.
            scheduled[i].cancelled = true;
            --invokeCount(*call.owner);
        }
        call.operation->call(call.owner, Value{});
    }
    // Only now, with the walk over, can entries be removed without moving those still to be
    // visited.
    std::erase_if(scheduled, [](const ScheduledCall& c) { return c.cancelled; });
}

}  // namespace engine
