#pragma once
// Watches every customer of the gameplay scene, frame after frame: its arrivals at each place of
// its line, and customers that stand still with their patience not counting (a jammed queue),
// noted one line each for a test or a harness to report.
#include <glm/geometric.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/math.h"
#include "engine_interface/object.h"
#include "engine_interface/scenes.h"
#include "shop_trading/queue_customer.h"

class QueueWatch {
public:
    static constexpr double kStandingStill =
        10;  // game seconds without moving or counting patience

    void look(double now) {
        std::erase_if(seen_, [](const Seen& s) { return !s.customer; });
        for (const char* tag : {"Buyer", "Seller"}) {
            objects_.clear();
            engine::findAllWithTag(tag, objects_);
            for (engine::Object* o : objects_)
                if (auto* c = o->getComponent<QueueCustomer>()) watch(*c, tag, now);
        }
    }
    int arrivals() const { return arrivals_; }
    /// Arrivals at `place` (0 first place, 1 second, 2 chair) of the "Buyer" or "Seller" line.
    int arrivalsAt(std::string_view tag, int place) const {
        return placeArrivals_[tag == "Buyer" ? 0 : 1][place];
    }
    const std::vector<std::string>& standingStill() const { return standingStill_; }

private:
    struct Seen {
        engine::Ref<QueueCustomer> customer;
        engine::Vec3 position;
        float patience;
        double since;
        bool held[3];
        bool arrived = false;
        bool stuck = false;
    };
    void watch(QueueCustomer& c, std::string_view tag, double now) {
        auto it = std::find_if(seen_.begin(), seen_.end(),
                               [&](const Seen& s) { return s.customer.get() == &c; });
        if (it == seen_.end()) {
            seen_.push_back({&c, c.transform().position(), c.TimeToWait, now, {}, false, false});
            it = seen_.end() - 1;
        }
        Seen& s = *it;
        const bool held[3] = {c.firstposoccur, c.secondposoccur, c.chairoccur};
        for (int p = 0; p < 3; ++p) {
            if (held[p] && !s.held[p]) {
                ++placeArrivals_[tag == "Buyer" ? 0 : 1][p];
                if (!s.arrived) ++arrivals_;
                s.arrived = true;
            }
            s.held[p] = held[p];
        }
        const engine::Vec3 at = c.transform().position();
        if (glm::length(at - s.position) > 0.05f || c.TimeToWait != s.patience) {
            s.position = at;
            s.patience = c.TimeToWait;
            s.since = now;
            s.stuck = false;
        } else if (!s.stuck && now - s.since > kStandingStill) {
            s.stuck = true;
            standingStill_.push_back(c.object().path() + " stands still since " +
                                     std::to_string(s.since) + " s at (" + std::to_string(at.x) +
                                     ", " + std::to_string(at.z) + ") with patience " +
                                     std::to_string(c.TimeToWait) + (c.DealDone ? ", done" : ""));
        }
    }

    std::vector<Seen> seen_;
    std::vector<engine::Object*> objects_;
    int arrivals_ = 0;
    int placeArrivals_[2][3] = {};
    std::vector<std::string> standingStill_;
};
