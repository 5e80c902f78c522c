// Timed routines: started by components, resumed by the frame, ended with their object.
#include <exception>

#include "engine/core/world_impl.h"
#include "engine_interface/log.h"

namespace engine {
namespace {
// The slot whose coroutine is executing now, null between routines. This is how an await deep
// inside a routine finds the slot to record its wait in.
detail::RoutineSlot* gRunning = nullptr;
}

namespace detail {
RoutineSlot* currentRoutine() {
    return gRunning;
}

// Called as a coroutine suspends. leaf is the innermost coroutine, which may be one that the
// routine itself awaits, so the next resume continues exactly there and not at the root.
void suspendCurrent(std::coroutine_handle<> leaf, WaitState wait) {
    if (!gRunning) {
        log::error("ROUTINE", "awaited outside a started routine");
        return;
    }
    gRunning->leaf = leaf;
    gRunning->wait = std::move(wait);
    gRunning->suspendFrame = World::current().frameCount();
}

double gameTimeNow() {
    return World::current().gameTime();
}
double realTimeNow() {
    return World::current().realTime();
}
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    // Rethrown only to learn its type. Returning normally lets the coroutine go to its final
    // suspend point, so the routine ends without the exception reaching the frame.
    try {
        throw;
    } catch (const std::exception& e) {
        log::writeException(std::string("ROUTINE: ended by an exception: ") + e.what());
    } catch (...) {
        log::writeException("ROUTINE: ended by an exception");
    }
}

namespace {

/// Resumes a slot; true when the routine has ended (finished or stopped from inside).
bool resume(detail::RoutineSlot& slot) {
    // Saved because a running routine may start another, which resumes inside this call;
    // afterwards the outer one must be current again.
    detail::RoutineSlot* outer = gRunning;
    gRunning = &slot;
    slot.running = true;
    slot.wait = {};
    slot.leaf.resume();
    slot.running = false;
    gRunning = outer;
    return slot.root.done() || slot.stopRequested;
}

}  // namespace

// Destroys the coroutine frame, which runs the destructors of its locals, and recycles the slot.
// The generation is raised and carried over the reset so that old ids stop matching: after slot 3
// goes from generation 7 to 8, stopping id {3, 7} does nothing. The entry in activeRoutines stays
// behind for resumeRoutines to drop.
void World::Impl::freeRoutine(uint32_t index) {
    auto& slot = routines[index];
    if (slot.root) slot.root.destroy();
    if (slot.owner) --routineCount(*slot.owner);
    const uint32_t nextGeneration = slot.generation + 1;
    slot = detail::RoutineSlot{};
    slot.generation = nextGeneration;
    freeRoutines.push_back(index);
}

RoutineId World::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    Running running(*this);
    uint32_t index;
    if (!impl_->freeRoutines.empty()) {
        index = impl_->freeRoutines.back();
        impl_->freeRoutines.pop_back();
    } else {
        index = uint32_t(impl_->routines.size());
        impl_->routines.emplace_back();
    }
    auto& slot = impl_->routines[index];
    // Both start at the same coroutine; leaf moves deeper once the routine awaits a nested one.
    slot.root = slot.leaf = h;
    slot.owner = &owner;
    slot.used = true;
    ++owner.routineCount_;
    RoutineId id{index, slot.generation};
    // Like a call: the routine runs at once up to its first wait.
    if (resume(slot)) {
        // Finished before its first wait. The returned id is then already out of date, and
        // stopping it has no effect.
        impl_->freeRoutine(index);
    } else {
        impl_->activeRoutines.push_back(id);
    }
    return id;
}

void World::stopRoutine(RoutineId id) {
    if (id.index >= impl_->routines.size()) return;
    Running running(*this);  // ending a routine runs the destructors of its locals
    auto& slot = impl_->routines[id.index];
    if (!slot.used || slot.generation != id.generation) return;
    if (slot.running) {
        slot.stopRequested = true;  // ends when it next suspends; its frame is still running
        return;
    }
    impl_->freeRoutine(id.index);
}

void World::stopRoutines(Component& owner) {
    Running running(*this);
    // stopRoutine does not erase from activeRoutines, so this loop can go on while it ends
    // routines.
    for (RoutineId id : impl_->activeRoutines) {
        auto& slot = impl_->routines[id.index];
        if (slot.used && slot.generation == id.generation && slot.owner == &owner) stopRoutine(id);
    }
    // A routine that is starting right now is not in the active list yet.
    if (auto* running = detail::currentRoutine(); running && running->owner == &owner)
        running->stopRequested = true;
}

void World::Impl::resumeRoutines(bool fixedStep, World& world) {
    // Fixed before the loop: routines started by a resumed one have already run up to their first
    // wait and are not looked at until the next pass.
    size_t n = activeRoutines.size();
    const long frame = world.frameCount();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = activeRoutines[i].index;
        auto* slot = &routines[index];
        // The routine was stopped earlier, and its slot may already serve another one.
        if (!slot->used || slot->generation != activeRoutines[i].generation) continue;
        const WaitState& w = slot->wait;
        bool ready = false;
        switch (w.kind) {
            case WaitState::Kind::FixedStep:
                ready = fixedStep;
                break;
            case WaitState::Kind::GameTime:
                // The small tolerance makes up for rounding in the summed time: a wait until 1.0
                // counts as over at 0.9999999999 instead of lasting a frame more.
                ready = !fixedStep && world.gameTime() >= w.until - 1e-9;
                break;
            case WaitState::Kind::RealTime:
                ready = !fixedStep && world.realTime() >= w.until - 1e-9;
                break;
            case WaitState::Kind::Frame:
                // A routine that began its wait in frame 10 goes on in frame 11 at the earliest,
                // even if this pass of frame 10 comes after the wait began.
                ready = !fixedStep && frame > slot->suspendFrame;
                break;
            case WaitState::Kind::Until:
                ready = !fixedStep && frame > slot->suspendFrame && w.predicate && w.predicate();
                break;
            case WaitState::Kind::None:
                ready = !fixedStep;
                break;
        }
        if (!ready) continue;
        if (resume(*slot)) freeRoutine(index);
    }
    std::erase_if(activeRoutines, [this](RoutineId id) {
        return !routines[id.index].used || routines[id.index].generation != id.generation;
    });
}

}  // namespace engine
