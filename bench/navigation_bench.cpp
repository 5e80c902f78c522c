// Baking the test shop's nav mesh, loading it from the cache, and one path query.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "tests/navigation/test_shop.h"

namespace {

using namespace engine;

// Switching the surface off and on makes the module bake (or load) again, as a scene load does.
double rebuild(test_shop::ShopWorld& shop, NavMeshSurface& surface) {
    surface.setEnabled(false);
    surface.setEnabled(true);
    shop.navigation.ensureMesh();
    return shop.navigation.lastBake().milliseconds;
}

void BM_BakeTestShop(benchmark::State& state) {
    test_shop::ShopWorld shop;  // no cache folder: every rebuild bakes
    auto* surface = test_shop::build().getComponent<NavMeshSurface>();
    for (auto _ : state)
        rebuild(shop, *surface);
    state.counters["cached"] = shop.navigation.lastBake().fromCache;
    state.counters["triangles"] = shop.navigation.lastBake().triangles;
}
BENCHMARK(BM_BakeTestShop)->Unit(benchmark::kMillisecond);

void BM_LoadTestShopFromCache(benchmark::State& state) {
    auto folder =
        std::filesystem::temp_directory_path() / ("bench-navcache-" + std::to_string(::getpid()));
    {
        test_shop::ShopWorld shop(folder.string());
        auto* surface = test_shop::build().getComponent<NavMeshSurface>();
        rebuild(shop, *surface);  // the first one bakes and stores
        for (auto _ : state)
            rebuild(shop, *surface);
        state.counters["cached"] = shop.navigation.lastBake().fromCache;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadTestShopFromCache)->Unit(benchmark::kMicrosecond);

void BM_PathAroundTheCounter(benchmark::State& state) {
    test_shop::ShopWorld shop;
    test_shop::build();
    std::vector<Vec3> corners;
    for (auto _ : state)
        navigation::calculatePath({0, 0, -8}, {0, 0, 1.5f}, navigation::kAllAreas, corners);
    state.counters["corners"] = double(corners.size());
}
BENCHMARK(BM_PathAroundTheCounter)->Unit(benchmark::kMicrosecond);

}  // namespace
