// Building and routing one frame of a 200-element UI, headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/ui.h"

namespace {

using namespace engine;

// Both anchors are one point, so the element keeps the given size instead of stretching with its
// parent, as the button labels below do.
RectTransform& place(Object& o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

// 40 buttons with labels, 100 images and 20 texts with a colour tag: 200 elements.
struct Hud {
    World world;
    UiModule* ui;
    Button* first = nullptr;
    int clicks = 0;

    Hud() {
        screen::setSize(1280, 720);
        world.addModule(std::make_unique<InputModule>());
        ui = &world.addModule(std::make_unique<UiModule>());
        Object& root = createObject("Canvas");
        root.addComponent<RectTransform>();
        auto& scaler = root.addComponent<CanvasScaler>();
        // The 1280 x 720 screen is two thirds of the reference in both directions (1280 / 1920 =
        // 720 / 1080), so the match value does not affect the scale.
        scaler.referenceResolution = {1920, 1080};
        scaler.matchWidthOrHeight = 0.5f;
        root.addComponent<Canvas>();
        for (int i = 0; i < 40; ++i) {
            Object& b = createObject("Button" + std::to_string(i), &root);
            // Eight columns and five rows with 10 units between buttons. Button 39 is in column 7,
            // row 4: x = 100 + 1470 = 1570, y = -60 - 440 = -500.
            place(b, {0, 1}, {100.f + (i % 8) * 210, -60.f - (i / 8) * 110}, {200, 100});
            b.addComponent<Image>();
            Button& button = b.addComponent<Button>();
            // The listener captures this, so a Hud must stay where it was built; a moved one would
            // leave its buttons counting into the old object.
            button.onClick.addListener([this] { ++clicks; });
            if (!first) first = &button;
            Object& label = createObject("Label", &b);
            auto& rt = label.addComponent<RectTransform>();
            rt.anchorMin = {0, 0};
            rt.anchorMax = {1, 1};
            rt.sizeDelta = {0, 0};
            Text& t = label.addComponent<Text>();
            t.text = "Button " + std::to_string(i);
            t.fontSize = 32;
            t.alignment = TextAnchor::MiddleCenter;
        }
        for (int i = 0; i < 100; ++i) {
            Object& o = createObject("Image" + std::to_string(i), &root);
            place(o, {0, 0}, {40.f + (i % 20) * 90, 40.f + (i / 20) * 90}, {80, 80});
            Image& image = o.addComponent<Image>();
            image.type = ImageType::Filled;
            image.fillAmount = 0.5f;
        }
        for (int i = 0; i < 20; ++i) {
            Object& o = createObject("Text" + std::to_string(i), &root);
            place(o, {1, 0.5f}, {-300, 400.f - i * 40}, {560, 40});
            o.addComponent<Text>().text =
                "You Are In Profit By  <color=green>+" + std::to_string(i) + ".0%</color>";
        }
        // Lays the UI out once, so that screenRect is filled in before a benchmark reads it and
        // first-time work stays out of the timing.
        world.frame(1.0f / 60);
    }
};

// A whole headless frame with a tap on a button: input, routing, layout and the draw list.
void BM_UiFrame200Elements(benchmark::State& state) {
    Hud hud;
    Vec2 target = hud.first->getComponent<RectTransform>()->screenRect().center();
    for (auto _ : state) {
        input::inject::click(target);
        hud.world.frame(1.0f / 60);
    }
    // One click per iteration has to arrive: a tap that missed, or was counted twice, fails the
    // run instead of giving a figure for different work.
    if (hud.clicks != int(state.iterations()))
        state.SkipWithError("the taps did not all press the button");
    state.counters["quads"] = double(hud.ui->drawList().batches.at(0).quads.size());
}
BENCHMARK(BM_UiFrame200Elements);

// The same frame with 20 of its texts changing every frame, as counters and timers do; the
// rest keeps what it built.
void BM_UiFrame200ElementsTwentyTextsChange(benchmark::State& state) {
    Hud hud;
    std::vector<Text*> texts;
    for (int i = 0; i < 20; ++i)
        texts.push_back(findByPath("Canvas/Text" + std::to_string(i))->getComponent<Text>());
    std::vector<std::string> values;  // made before the loop: the frame, not the game, is timed
    for (int v = 0; v < 100; ++v)
        values.push_back("You Are In Profit By  <color=green>+" + std::to_string(v) +
                         ".5%</color>");
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        // Text i takes value (frame + i) % 100: in frame 1, text 0 takes value 1 and text 19 value
        // 20. The index moves on by one each frame, also across the wrap from 99 to 0, so no text
        // keeps its string for two frames running.
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i]->text = values[size_t(frame + long(i)) % values.size()];
        hud.world.frame(1.0f / 60);
    }
    // Taken from the last frame's build; 20 means that just the changing texts were laid out.
    state.counters["texts_laid_out"] = hud.ui->lastBuild().textsLaidOut;
}
BENCHMARK(BM_UiFrame200ElementsTwentyTextsChange);

// Layout and the draw list alone, without pointer input.
void BM_UiLayoutAndDrawList200Elements(benchmark::State& state) {
    Hud hud;
    // Calls the module's step directly instead of world.frame, so the rest of the frame is not
    // timed. Nothing in the UI is changed between calls.
    for (auto _ : state)
        hud.ui->afterLateUpdate(1.0f / 60);
}
BENCHMARK(BM_UiLayoutAndDrawList200Elements);

}  // namespace
