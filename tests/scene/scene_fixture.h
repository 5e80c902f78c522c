#pragma once
// A world over an assets folder with the JSON loader, and the log lines written meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/log.h"
#include "test_components.h"

/// Collects every log line written while it exists.
class LogCapture {
public:
    LogCapture()
        : id_(engine::log::addListener(
              [this](engine::log::Level, std::string_view m) { lines.emplace_back(m); })) {}
    ~LogCapture() { engine::log::removeListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string all() const {
        std::string s;
        for (auto& l : lines)
            s += l + "\n";
        return s;
    }
    std::vector<std::string> lines;

private:
    int id_;
};

/// A world whose scenes, templates and settings come from `folder`.
struct TestWorld {
    explicit TestWorld(const std::string& folder = SHOPKEEP_TEST_DATA)
        : world(engine::WorldOptions{.assetsFolder = folder}) {
        registerTestTypes();
        world.setSceneLoader(std::make_unique<engine::JsonSceneLoader>(folder));
        Counter::awakes = Counter::starts = 0;
        Recorder::calls.clear();
    }
    engine::World world;
};
