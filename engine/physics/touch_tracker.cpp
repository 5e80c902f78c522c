/*
 * Merges each step's sorted pairs with those kept from the step before and queues exits first,
 * then enters and stays. The queue is handed out one call at a time, and a pair counts as entered
 * only once its enter is handed out. Exits are therefore made just for pairs whose enter was
 * delivered.
 */
#include "engine/physics/touch_tracker.h"

namespace engine::physics {

void TouchTracker::update(const std::vector<TouchPair>& now) {
    queue_.clear();
    cursor_ = 0;
    nextPairs_.clear();
    // Both lists are sorted by (a, b): one merge finds what began, went on and ended.
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < now.size()) {
        // Its exit was settled when the collider left; dropped here, the pair starts afresh with
        // an enter if it touches again.
        if (i < pairs_.size() && pairs_[i].gone) {
            ++i;
            continue;
        }
        // Old (1,2), (3,4) against new (1,2), (2,5): the first goes on, (2,5) begins, (3,4) ends.
        bool takeOld =
            j == now.size() ||
            (i < pairs_.size() && (pairs_[i].a < now[j].userA ||
                                   (pairs_[i].a == now[j].userA && pairs_[i].b < now[j].userB)));
        bool same = !takeOld && i < pairs_.size() && pairs_[i].a == now[j].userA &&
                    pairs_[i].b == now[j].userB;
        if (takeOld) {
            const Pair& p = pairs_[i++];
            if (p.entered) queue_.push_back({Kind::Exit, -1, p.a, p.b, p.trigger});
        } else if (same) {
            Pair p = pairs_[i++];
            p.trigger = now[j++].trigger;
            nextPairs_.push_back(p);
        } else {
            nextPairs_.push_back({now[j].userA, now[j].userB, now[j].trigger});
            ++j;
        }
    }
    pairs_.swap(nextPairs_);
    for (size_t k = 0; k < pairs_.size(); ++k) {
        const Pair& p = pairs_[k];
        if (!p.entered)
            queue_.push_back({Kind::Enter, int(k), p.a, p.b, p.trigger});
        else if (p.trigger)
            queue_.push_back({Kind::Stay, int(k), p.a, p.b, p.trigger});
    }
}

bool TouchTracker::next(Call& call) {
    while (cursor_ < queue_.size()) {
        Queued& q = queue_[cursor_++];
        if (q.done) continue;
        q.done = true;
        if (q.pair >= 0) {
            Pair& p = pairs_[size_t(q.pair)];
            // An earlier call may have made this collider leave.
            if (p.gone) continue;
            if (q.kind == Kind::Enter) p.entered = true;
        }
        call = {q.kind, q.a, q.b, q.trigger};
        return true;
    }
    return false;
}

}  // namespace engine::physics
