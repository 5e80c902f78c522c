// The web module's cost to the frame: an empty world's frame with no transfers, and with the
// most transfers running at once against a local server that holds its answers (the state a
// frame is in while icons download); and decoding an icon-sized picture.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/web/web_module.h"
#include "engine_interface/scenes.h"
#include "engine_interface/web.h"
#include "tests/support/web_server.h"

using namespace engine;

namespace {

struct Requester : Component {
    static constexpr const char* kTypeName = "BenchWebRequester";
};

Routine awaitOne(std::string url) {
    web::Response response = co_await web::get(std::move(url));
    (void)response;
}

void BM_FrameWithoutTransfers(benchmark::State& state) {
    World world;
    world.addModule(std::make_unique<WebModule>());
    world.frame(1 / 60.f);
    for (auto _ : state)
        world.frame(1 / 60.f);
}
BENCHMARK(BM_FrameWithoutTransfers)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTransfersInFlight(benchmark::State& state) {
    std::atomic<bool> release{false};
    {
        WebServer server;
        server.server.Get("/hold", [&](const httplib::Request&, httplib::Response& res) {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            res.set_content("held", "text/plain");
        });
        server.start();
        World world;
        WebModule& web = world.addModule(std::make_unique<WebModule>());
        Requester& host = createObject("Host").addComponent<Requester>();
        for (int i = 0; i < web::kMaxInFlight; ++i)
            host.startRoutine(awaitOne(server.url("/hold")));
        // Connected and waiting for the answers before the measuring starts.
        for (int i = 0; i < 200; ++i) {
            world.frame(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (auto _ : state)
            world.frame(1 / 60.f);
        state.counters["in_flight"] = web.inFlight();
        release = true;
    }
}
BENCHMARK(BM_FrameWithTransfersInFlight)->Unit(benchmark::kMicrosecond);

// An icon-like picture: a gradient with noise, so that it compresses as a real one does.
std::string iconFile(int side) {
    std::vector<uint8_t> pixels(size_t(side) * side * 4);
    uint32_t noise = 12345;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        noise = noise * 1664525u + 1013904223u;
        const int y = int(i / 4) / side;
        pixels[i] = uint8_t(y * 255 / side);
        pixels[i + 1] = uint8_t(noise >> 24);
        pixels[i + 2] = uint8_t(200 - (noise >> 28));
        pixels[i + 3] = 255;
    }
    std::string file;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
        },
        &file, side, side, 4, pixels.data(), side * 4);
    return file;
}

void BM_DecodeIcon(benchmark::State& state) {
    const int side = int(state.range(0));
    const std::string file = iconFile(side);
    const auto bytes = std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(Texture::decode(bytes, web::kMaxPicturePixels, error));
    }
}
BENCHMARK(BM_DecodeIcon)->Arg(128)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
