// The cost of one frame with 50 meshes, a guide line and 200 UI elements at 1280 x 720: drawn
// and presented on this machine's GL (software under Xvfb), and the same frame headless.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"

using namespace engine;

namespace {

// An opaque grey checkerboard with squares 8 pixels wide, so 8 by 8 squares at 64 pixels a side.
// The scene shares this one texture among its floor, line and some of its props and images.
std::shared_ptr<Texture> checker(int size) {
    // The cast comes first so that the whole product is worked out in size_t rather than int.
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The sum of the square's column and row decides the shade: pixel (0, 0) gives 0 and
            // is dark, 40; pixel (8, 0) gives 1 and is light, 230; pixel (8, 8) gives 2 and is
            // dark again.
            const uint8_t v = ((x / 8 + y / 8) % 2) ? 230 : 40;
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return Texture::fromPixels(size, size, std::move(rgba));
}

// A shop-sized scene: a floor, 49 props in a grid (some textured, some translucent), a line.
struct BenchScene {
    std::shared_ptr<Texture> picture = checker(64);

    void build() {
        Camera& camera = createObject("Main Camera").addComponent<Camera>();
        camera.transform().setPosition({0, 6, -12});
        camera.transform().setEulerAngles({25, 0, 0});
        createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, 30, 0});

        MeshRenderer& floor = createObject("Floor").addComponent<MeshRenderer>();
        floor.mesh = MeshShape::Plane;
        floor.material.mainTexture = {picture, ""};
        floor.material.mainTextureScale = {8, 8};
        // Seven by seven, 1.6 apart: prop 0 stands at x -4.8, z -2 and prop 48 at x 4.8, z 7.6.
        for (int i = 0; i < 49; ++i) {
            MeshRenderer& m = createObject("Prop").addComponent<MeshRenderer>();
            m.mesh = MeshShape(i % 4);  // box, sphere, capsule, cylinder
            m.transform().setPosition({float(i % 7 - 3) * 1.6f, 1, float(i / 7) * 1.6f - 2});
            // Alpha drops to 0.5 for props 0, 10, 20, 30 and 40. Those are multiples of 5 as well,
            // so the five translucent props are also textured, among ten textured in all.
            m.material.color = {0.2f + 0.1f * float(i % 8), 0.5f, 0.8f, i % 10 == 0 ? 0.5f : 1.0f};
            if (i % 5 == 0) m.material.mainTexture = {picture, ""};
        }
        LineRenderer& line = createObject("Guide").addComponent<LineRenderer>();
        line.positions = {{-4, 0.1f, -3}, {0, 0.1f, 0}, {2, 0.1f, 4}, {4, 0.1f, 8}};
        line.width = 0.3f;
        line.material.mainTexture = {picture, ""};

        // 200 UI elements on a screen canvas: 150 panels and buttons, 50 short texts.
        Object& canvas = createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<CanvasScaler>().referenceResolution = {1280, 720};
        for (int i = 0; i < 200; ++i) {
            Object& element = createObject("Element", &canvas);
            RectTransform& rect = element.addComponent<RectTransform>();
            // Twenty columns and ten rows. Steps of 62 by 66 around elements of 56 by 40 leave
            // gaps, so none overlap: x runs from -590 to 588 and y from -300 to 294.
            rect.anchoredPosition = {float(i % 20) * 62 - 590, float(i / 20) * 66 - 300};
            rect.sizeDelta = {56, 40};
            if (i % 4 == 3) {
                Text& text = element.addComponent<Text>();
                text.text = "$" + std::to_string(1200 + i);
                text.fontSize = 16;
            } else {
                Image& image = element.addComponent<Image>();
                image.color = {1, 1, 1, 0.8f};
                if (i % 8 == 0) image.sprite = {picture, ""};
            }
        }
    }
};

// Sums the quads of all batches; an empty list gives zero. Both frame benchmarks report it, so a
// difference shows that they did not build the same UI.
size_t quadCount(const DrawList& list) {
    size_t n = 0;
    for (const DrawBatch& b : list.batches)
        n += b.quads.size();
    return n;
}

// As the app adds them: input, then the UI that fills the renderer's draw list.
void addModules(World& world, Window* window) {
    world.addModule(std::make_unique<InputModule>());
    world.addModule(std::make_unique<UiModule>());
    world.addModule(std::make_unique<Renderer>(window));
}

void BM_RenderedFrame(benchmark::State& state) {
    // The Renderer is handed a raw pointer to this window. Being declared before the world, the
    // window is destroyed after it.
    auto window = Window::open({.title = "render bench", .vsync = false, .frameCap = 0});
    if (!window) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    World world(WorldOptions{.headless = false});
    addModules(world, window.get());
    BenchScene scene;
    scene.build();
    world.frame(1.0f / 60);  // uploads
    for (auto _ : state)
        world.frame(1.0f / 60);
    state.counters["ui_quads"] = double(quadCount(world.module<Renderer>()->uiDrawList()));
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same frame with CPU time counted for the whole process instead of the main thread, so work
// that a software GL does on its own threads is included.
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_HeadlessFrame(benchmark::State& state) {
    World world;
    addModules(world, nullptr);
    BenchScene scene;
    scene.build();
    world.frame(1.0f / 60);
    for (auto _ : state)
        world.frame(1.0f / 60);
    state.counters["ui_quads"] = double(quadCount(world.module<Renderer>()->uiDrawList()));
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
