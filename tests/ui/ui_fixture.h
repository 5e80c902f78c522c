#pragma once
// A headless world with input and UI, and helpers that build small canvases.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/touch_controls.h"
#include "engine_interface/ui.h"

namespace engine::test {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        screen::setSize(1280, 720);
        world.addModule(std::make_unique<InputModule>());
        ui = &world.addModule(std::make_unique<UiModule>());
    }
    ~UiTest() override { screen::setSize(1280, 720); }

    void frame() { world.frame(1.0f / 60); }

    /// A screen canvas scaled from 1920 x 1080.
    Canvas& canvas(const char* name = "Canvas", float match = 0.5f) {
        Object& o = createObject(name);
        o.addComponent<RectTransform>();
        auto& scaler = o.addComponent<CanvasScaler>();
        scaler.referenceResolution = {1920, 1080};
        scaler.matchWidthOrHeight = match;
        return o.addComponent<Canvas>();
    }

    /// An element of `size` at `position` from its anchor point.
    static RectTransform& element(Object& o, Vec2 anchor, Vec2 position, Vec2 size) {
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }

    /// A button with an image, and a label child that fills it.
    Button& button(Object& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
        Object& o = createObject(name, &parent);
        element(o, anchor, position, size);
        o.addComponent<Image>();
        Object& label = createObject("Label", &o);
        auto& rt = label.addComponent<RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        label.addComponent<Text>().text = name;
        return o.addComponent<Button>();
    }

    static Rect rectOf(const Component& c) { return c.getComponent<RectTransform>()->screenRect(); }

    World world;
    UiModule* ui = nullptr;
};

}  // namespace engine::test
