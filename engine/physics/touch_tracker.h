#pragma once
// Turns the set of touching pairs of each physics step into enter, stay and exit calls, and
// makes the exit calls of a collider that leaves between steps. Calls may hide or remove
// colliders while they are being made; a pair whose collider left is never called again.
#include <cstdint>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine::physics {

class TouchTracker {
public:
    enum class Kind : uint8_t { Enter, Stay, Exit };
    struct Call {
        Kind kind;
        uint32_t a, b;
        bool trigger;
    };

    /// Takes this step's touching pairs (sorted) and queues exits, then enters and stays.
    /// Stays are for trigger pairs that already touched at the previous step.
    void update(const std::vector<TouchPair>& now);

    /// The next queued call, or false when there is none left.
    bool next(Call& call);

    /// `id` leaves now: `deliver(Call)` gets the exit of every pair it had entered, and its
    /// queued calls are dropped (queued exits are delivered at once instead).
    template <class F>
    void leave(uint32_t id, F&& deliver);

    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        uint32_t a, b;
        bool trigger;
        bool entered = false;
        bool gone = false;
    };
    struct Queued {
        Kind kind;
        int pair;  // index into pairs_ (enter, stay), or -1 with a, b (exit)
        uint32_t a, b;
        bool trigger;
        bool done = false;
    };
    std::vector<Pair> pairs_, nextPairs_;
    std::vector<Queued> queue_;
    size_t cursor_ = 0;
};

template <class F>
void TouchTracker::leave(uint32_t id, F&& deliver) {
    // Index loops: a delivered call may make another collider leave, which marks more entries
    // but never resizes these lists.
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.gone || (p.a != id && p.b != id)) continue;
        p.gone = true;
        if (p.entered) deliver(Call{Kind::Exit, p.a, p.b, p.trigger});
    }
    for (size_t i = cursor_; i < queue_.size(); ++i) {
        Queued& q = queue_[i];
        if (q.done || (q.a != id && q.b != id)) continue;
        q.done = true;
        if (q.kind == Kind::Exit) deliver(Call{Kind::Exit, q.a, q.b, q.trigger});
    }
}

}  // namespace engine::physics
