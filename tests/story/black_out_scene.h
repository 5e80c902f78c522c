#pragma once
// A world with the UI modules, a canvas holding a full-screen black image (authored hidden:
// the black-out shows it) and the fader that blacks it out.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"
#include "story/black_out_fade_in_out.h"
#include "tests/support/play.h"

namespace story_test {

class BlackOutScene : public ::testing::Test {
protected:
    BlackOutScene() {
        world.addModule(std::make_unique<engine::InputModule>());
        world.addModule(std::make_unique<engine::UiModule>());
        auto& canvas = engine::createObject("Canvas");
        canvas.addComponent<engine::RectTransform>();
        canvas.addComponent<engine::Canvas>();
        auto& black = engine::createObject("Black", &canvas);
        black.setActive(false);
        image = &black.addComponent<engine::Image>();
        image->color = {0, 0, 0, 1};
        fade = &engine::createObject("Fader").addComponent<BlackOutFadeInOut>();
        fade->blackScreenImage = image;
    }

    /// Runs frames until the game clock reads `seconds`.
    void until(double seconds) { playUntil(world, seconds); }

    engine::World world;
    engine::Image* image = nullptr;
    BlackOutFadeInOut* fade = nullptr;
};

}  // namespace story_test
