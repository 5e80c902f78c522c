// A physics step of the shop at its busiest: 40 colliders, 6 walking customers, volumes that
// report every stay; the player's 3 m aiming ray; and a frame of the player's walk, pressed into
// the counter and the floor.
#include <benchmark/benchmark.h>

#include "tests/navigation/test_shop.h"

namespace {

using namespace engine;

// Hears every stay, as the deal volumes and place volumes of the game do.
struct StayCounter : Component {
    static constexpr const char* kTypeName = "BenchStayCounter";
    static inline long stays = 0;
    void onTriggerStay(Collider&) { ++stays; }
};

struct BusyShop {
    test_shop::ShopWorld shop;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> places;

    BusyShop() {
        Object& root = test_shop::build();  // 8 colliders
        for (int i = 0; i < 20; ++i)        // shelves along the walls
            test_shop::solid(root, "Shelf", {i < 10 ? -5.5f : 5.5f, 1, -5 + float(i % 10)},
                             {0.6f, 2, 0.8f});
        for (int i = 0; i < 6; ++i) {  // queue place volumes
            Object& v = test_shop::solid(root, "Place",
                                         {-2.0f + 2.0f * float(i % 3), 1, i < 3 ? 1.5f : 3.0f},
                                         {1, 2, 1}, true);
            v.addComponent<StayCounter>();
            places.push_back(v.transform().position() - Vec3(0, 1, 0));
        }
        for (int i = 0; i < 6; ++i) {  // 6 customers: 40 colliders in all
            Object& c = test_shop::customer("Customer", {-2.5f + float(i), 0, -3});
            agents.push_back(c.getComponent<NavMeshAgent>());
        }
        shop.run(0.1f);
        for (int i = 0; i < 6; ++i)
            agents[size_t(i)]->setDestination(places[size_t(i)]);
    }
    // Customers walk between the door side and their places, so the crowd is always busy.
    void keepWalking(long step) {
        if (step % 50 != 0) return;
        for (size_t i = 0; i < agents.size(); ++i)
            if (agents[i]->remainingDistance() < 0.3f)
                agents[i]->setDestination(
                    agents[i]->destination().z > 0 ? Vec3(-2.5f + float(i), 0, -3) : places[i]);
    }
};

void BM_PhysicsStepSixAgentsFortyColliders(benchmark::State& state) {
    BusyShop busy;
    long step = 0;
    StayCounter::stays = 0;
    for (auto _ : state) {
        busy.keepWalking(step++);
        busy.shop.navigation.physicsStep(time::kFixedDeltaTime);
        busy.shop.physics.physicsStep(time::kFixedDeltaTime);
    }
    state.counters["stays/step"] = double(StayCounter::stays) / double(step);
}
BENCHMARK(BM_PhysicsStepSixAgentsFortyColliders)->Unit(benchmark::kMicrosecond);

void BM_Raycast3m(benchmark::State& state) {
    BusyShop busy;
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(physics::raycast({0, 1.6f, -2}, {0, -0.2f, 1}, 3, hit));
}
BENCHMARK(BM_Raycast3m);

void BM_PlayerMovePressedIntoTheCounter(benchmark::State& state) {
    BusyShop busy;
    Object& player = createObject("Player");
    player.transform().setPosition({0, 0, -0.75f});  // against the counter's south face
    auto& capsule = player.addComponent<Collider>();
    capsule.shape = ColliderShape::Capsule;
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    busy.shop.physics.setDriven(player, true);
    busy.shop.run(0.05f);
    bool grounded = false;
    float along = 1;
    for (auto _ : state) {
        // A frame at walking speed, into the counter and along it, pressed onto the floor.
        Vec3 at =
            busy.shop.physics.moveCharacter(capsule, {along * 0.05f, -0.017f, 0.03f}, grounded);
        if (std::abs(at.x) > 2.5f) along = -along;
    }
    state.counters["grounded"] = grounded;
    state.counters["z"] = player.transform().position().z;
}
BENCHMARK(BM_PlayerMovePressedIntoTheCounter);

}  // namespace
