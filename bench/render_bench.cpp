// The cost of one frame with 50 meshes, a guide line and 200 UI quads at 1280 x 720: drawn
// and presented on this machine's GL (software under Xvfb), and the same frame headless.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"

using namespace engine;

namespace {

std::shared_ptr<Texture> checker(int size) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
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
    std::shared_ptr<Texture> glyphs = checker(256);

    void build(DrawList& ui) {
        Camera& camera = createObject("Main Camera").addComponent<Camera>();
        camera.transform().setPosition({0, 6, -12});
        camera.transform().setEulerAngles({25, 0, 0});
        createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, 30, 0});

        MeshRenderer& floor = createObject("Floor").addComponent<MeshRenderer>();
        floor.mesh = MeshShape::Plane;
        floor.material.mainTexture = {picture, ""};
        floor.material.mainTextureScale = {8, 8};
        for (int i = 0; i < 49; ++i) {
            MeshRenderer& m = createObject("Prop").addComponent<MeshRenderer>();
            m.mesh = MeshShape(i % 4);  // box, sphere, capsule, cylinder
            m.transform().setPosition({float(i % 7 - 3) * 1.6f, 1, float(i / 7) * 1.6f - 2});
            m.material.color = {0.2f + 0.1f * float(i % 8), 0.5f, 0.8f, i % 10 == 0 ? 0.5f : 1.0f};
            if (i % 5 == 0) m.material.mainTexture = {picture, ""};
        }
        LineRenderer& line = createObject("Guide").addComponent<LineRenderer>();
        line.positions = {{-4, 0.1f, -3}, {0, 0.1f, 0}, {2, 0.1f, 4}, {4, 0.1f, 8}};
        line.width = 0.3f;
        line.material.mainTexture = {picture, ""};

        // 150 panels and buttons, 50 glyph quads of text.
        DrawBatch& batch = ui.batches.emplace_back();
        for (int i = 0; i < 150; ++i)
            batch.quads.push_back({.min = {float(i % 15) * 84.0f + 10, float(i / 15) * 70.0f + 10},
                                   .max = {float(i % 15) * 84.0f + 90, float(i / 15) * 70.0f + 60},
                                   .color = {1, 1, 1, 0.8f}});
        for (int i = 0; i < 50; ++i)
            batch.quads.push_back({.min = {float(i) * 24.0f + 20, 650},
                                   .max = {float(i) * 24.0f + 42, 680},
                                   .uvMin = {0.1f, 0.1f},
                                   .uvMax = {0.2f, 0.2f},
                                   .color = {0, 0, 0, 1},
                                   .texture = glyphs.get(),
                                   .alphaTexture = true});
    }
};

void BM_RenderedFrame(benchmark::State& state) {
    auto window = Window::open({.title = "render bench", .vsync = false, .frameCap = 0});
    if (!window) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    World world(WorldOptions{.headless = false});
    Renderer& renderer = world.addModule(std::make_unique<Renderer>(window.get()));
    BenchScene scene;
    scene.build(renderer.uiDrawList());
    world.frame(1.0f / 60);  // uploads
    for (auto _ : state)
        world.frame(1.0f / 60);
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_HeadlessFrame(benchmark::State& state) {
    World world;
    Renderer& renderer = world.addModule(std::make_unique<Renderer>(nullptr));
    BenchScene scene;
    scene.build(renderer.uiDrawList());
    world.frame(1.0f / 60);
    for (auto _ : state)
        world.frame(1.0f / 60);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
