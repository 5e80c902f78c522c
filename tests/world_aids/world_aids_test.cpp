/*
 * Checks two small screen helpers, each in a world built for the test and run frame by frame. One
 * sets the match of canvas scalers from the screen's shape when it starts, and is judged by the
 * scalers' values. The other draws a button while its flag is on, and is judged by the batches in
 * the UI's draw list.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/ui.h"
#include "world_aids/gui_functions.h"
#include "world_aids/screen_resolution_handler.h"

namespace {

struct ScreenCase {
    int width, height;
    float match;  // what every scaler holds afterwards; 0.3 is the authored value
};

// The cases lie on both sides of two limits: a ratio above 2 gives 1, one above 1.7 and up to 2
// gives 0.8, and 1.7 or less leaves the authored value. Both limits are exclusive, as the exact 2
// and 1.7 show.
TEST(ScreenResolution, WideScreensScaleCanvasesByHeight) {
    const ScreenCase cases[] = {
        {2400, 1080, 1.0f},  // 2.22
        {2161, 1080, 1.0f},  // just above 2
        {2160, 1080, 0.8f},  // exactly 2
        {1920, 1080, 0.8f},  // 1.78
        {1700, 1000, 0.3f},  // exactly 1.7
        {1280, 800, 0.3f},   // 1.6
    };
    for (const ScreenCase& c : cases) {
        engine::World world;
        engine::screen::setSize(c.width, c.height);
        std::vector<engine::CanvasScaler*> scalers;
        // Hidden canvases have to be set as well, or they would show with the wrong scale once
        // switched on.
        for (bool active : {true, false}) {
            auto& o = engine::createObject(active ? "Shown canvas" : "Hidden canvas");
            o.setActive(active);
            o.addComponent<engine::Canvas>();
            scalers.push_back(&o.addComponent<engine::CanvasScaler>());
            scalers.back()->matchWidthOrHeight = 0.3f;
        }
        // A scaler with no Canvas beside it has to keep its authored value.
        auto& plainScaler =
            engine::createObject("Scaler without a canvas").addComponent<engine::CanvasScaler>();
        plainScaler.matchWidthOrHeight = 0.3f;
        // Made after the canvases, as it changes only those present when it starts.
        engine::createObject("Screen").addComponent<ScreenResolutionHandler>();
        world.frame(1 / 60.f);
        for (auto* s : scalers)
            EXPECT_FLOAT_EQ(s->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(plainScaler.matchWidthOrHeight, 0.3f);

        // Once per scene start: a canvas made later keeps its match.
        auto& later = engine::createObject("Later");
        later.addComponent<engine::Canvas>();
        auto& laterScaler = later.addComponent<engine::CanvasScaler>();
        laterScaler.matchWidthOrHeight = 0.3f;
        world.frame(1 / 60.f);
        EXPECT_FLOAT_EQ(laterScaler.matchWidthOrHeight, 0.3f);
    }
    // The size is set anew for each case, so a common one is put back for whatever runs next.
    engine::screen::setSize(1280, 720);
}

TEST(GuiFunctions, TheTestButtonIsDrawnOnlyWhileSwitchedOnAndDoesNothing) {
    engine::World world;
    world.addModule(std::make_unique<engine::InputModule>());
    auto& ui = world.addModule(std::make_unique<engine::UiModule>());
    auto& gui = engine::createObject("Dev").addComponent<GuiFunctions>();
    world.frame(1 / 60.f);
    EXPECT_TRUE(ui.drawList().batches.empty()) << "off unless set";
    gui.isToShowGuiFucntions = true;
    world.frame(1 / 60.f);
    ASSERT_EQ(ui.drawList().batches.size(), 1u);
    const auto& overlay = ui.drawList().batches.back();
    ASSERT_EQ(overlay.quads.size(), 5u) << "a background and the four letters of Test";
    EXPECT_EQ(overlay.quads[0].min, engine::Vec2(20, 20));
    EXPECT_EQ(overlay.quads[0].max, engine::Vec2(180, 80));
    // The point is inside the button, which spans x 20 to 180 and y 20 to 80.
    engine::input::inject::click({100, 50});
    world.frame(1 / 60.f);
    world.frame(1 / 60.f);
    EXPECT_EQ(ui.drawList().batches.size(), 1u) << "pressed, it goes on being drawn";
}

}  // namespace
