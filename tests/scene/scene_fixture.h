#pragma once
// A world over an assets folder with the JSON loader, and the log lines written meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "test_components.h"
#include "tests/support/log_capture.h"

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
