#pragma once
// A component that notes every lifecycle call it gets, as "Object.call", in one shared journal,
// and can run a test's own action after each call; ProbeTest gives each test a world of its own.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine_interface/object.h"
#include "engine_interface/scenes.h"

namespace core_test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

inline size_t firstIndex(std::string_view line) {
    auto& j = journal();
    return size_t(std::find(j.begin(), j.end(), line) - j.begin());
}

inline int count(std::string_view line) {
    auto& j = journal();
    return int(std::count(j.begin(), j.end(), line));
}

/// Lines that end with `suffix` (".start"), in order.
inline std::vector<size_t> indicesOf(std::string_view suffix) {
    std::vector<size_t> found;
    auto& j = journal();
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i].ends_with(suffix)) found.push_back(i);
    return found;
}

struct Probe : engine::Component {
    static constexpr const char* kTypeName = "TestProbe";

    /// Runs after each call is noted, with the call's name.
    std::function<void(Probe&, std::string_view)> action;

    void awake() { note("awake"); }
    void onEnable() { note("onEnable"); }
    void start() { note("start"); }
    void update() { note("update"); }
    void fixedUpdate() { note("fixedUpdate"); }
    void lateUpdate() { note("lateUpdate"); }
    void onDisable() { note("onDisable"); }
    void onDestroy() { note("onDestroy"); }

private:
    void note(std::string_view call) {
        journal().push_back(object().name() + "." + std::string(call));
        if (action) action(*this, call);
    }
};

/// A fresh world and journal per test. Actions are dropped before the world goes, since they
/// may hold references to the test's locals and the world's end still disables and destroys.
class ProbeTest : public ::testing::Test {
protected:
    ProbeTest() { journal().clear(); }
    ~ProbeTest() override {
        std::vector<Probe*> probes;
        engine::findObjectsOfType(probes, /*includeInactive=*/true);
        for (Probe* p : probes)
            p->action = nullptr;
    }
    void frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
    engine::World world;
};

}  // namespace core_test
