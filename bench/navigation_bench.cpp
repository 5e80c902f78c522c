// Baking the test shop's nav mesh, loading it from the cache, one path query, and a crowd of
// walkers on an open square stepped with their bodies.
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

// Walkers crossing a 40 m square in lanes, back and forth, each with its capsule body: the
// navigation and physics step per agent, and how many stand still at the end (none may).
void BM_WalkersOnASquare(benchmark::State& state) {
    const int count = int(state.range(0));
    test_shop::ShopWorld shop;
    Object& square = createObject("Square");
    test_shop::solid(square, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    square.addComponent<NavMeshSurface>().maxAgents = count;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> ends;
    for (int i = 0; i < count; ++i) {
        const float lane = -18.0f + 36.0f * float(i % 20) / 19, row = -16.0f + float(i / 20) * 3.5f;
        Object& c = test_shop::customer("Walker", {row, 0, lane});
        NavMeshAgent* agent = c.getComponent<NavMeshAgent>();
        agent->obstacleAvoidance = ObstacleAvoidance(state.range(1));
        agents.push_back(agent);
        ends.push_back({-row, 0, lane});
    }
    shop.run(0.1f);
    for (int i = 0; i < count; ++i)
        agents[size_t(i)]->setDestination(ends[size_t(i)]);
    long step = 0;
    for (auto _ : state) {
        if (++step % 100 == 0)  // those who arrived turn back
            for (int i = 0; i < count; ++i)
                if (NavMeshAgent* a = agents[size_t(i)]; a->remainingDistance() < 0.5f)
                    a->setDestination({-a->destination().x, 0, a->destination().z});
        shop.navigation.physicsStep(time::kFixedDeltaTime);
        shop.physics.physicsStep(time::kFixedDeltaTime);
    }
    int standing = 0;
    for (NavMeshAgent* a : agents)
        if (glm::length(a->velocity()) < 0.05f && a->remainingDistance() > 0.5f) ++standing;
    state.counters["standing"] = standing;
    state.counters["per_agent"] =
        benchmark::Counter(double(count) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkersOnASquare)
    ->ArgsProduct({{64, 200},
                   {int(ObstacleAvoidance::None), int(ObstacleAvoidance::Low),
                    int(ObstacleAvoidance::Good)}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
