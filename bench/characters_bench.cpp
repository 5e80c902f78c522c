// The story's world aids at run time, in the test shop: the map line's once-a-second path query
// and line rebuild, and ten followers walking over the nav mesh.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "characters/game_extras_handler.h"
#include "characters/third_person_nav_mesh_follow.h"
#include "engine/animation/animation_module.h"
#include "engine_interface/animation.h"
#include "engine_interface/render.h"
#include "tests/navigation/test_shop.h"
#include "world_aids/map_live_navigation_system.h"

namespace {

using namespace engine;

// From the street, through the door and round the counter to the back of the shop.
void BM_MapLinePathAndRebuild(benchmark::State& state) {
    test_shop::ShopWorld shop;
    test_shop::build();
    Object& player = test_shop::customer("Player", {0, 0, -8});
    Object& goal = createObject("Goal");
    goal.transform().setPosition({0, 0, 4});
    Object& lineObject = createObject("MapLine", &player);
    lineObject.addComponent<LineRenderer>();
    auto& map = lineObject.addComponent<MapLiveNavigationSystem>();
    shop.run(0.1f);  // bakes the mesh and starts the component
    map.player = &player;
    map.setTarget(&goal);
    map.updatePath();
    for (auto _ : state)
        map.updatePath();
    state.counters["corners"] = double(map.corners.size());
}
BENCHMARK(BM_MapLinePathAndRebuild)->Unit(benchmark::kMicrosecond);

struct Followers {
    static constexpr int kCount = 10;
    test_shop::ShopWorld shop;
    std::vector<ThirdPersonNavMeshFollow*> followers;
    Object* ends[2] = {};

    Followers() {
        shop.world.addModule(std::make_unique<animation::AnimationModule>());
        test_shop::build();
        createObject("Extras").addComponent<GameExtrasHandler>();
        ends[0] = &createObject("Front");
        ends[0]->transform().setPosition({0, 0, -9});
        ends[1] = &createObject("Back");
        ends[1]->transform().setPosition({0, 0, 4.5f});
        for (int i = 0; i < kCount; ++i) {
            Object& o = test_shop::customer("Follower" + std::to_string(i),
                                            {-5 + float(i), 0, i % 2 ? 5.0f : -9.0f});
            auto& a = o.addComponent<Animator>();
            a.parameters = {{"Forward", AnimatorParameterType::Float}};
            followers.push_back(&o.addComponent<ThirdPersonNavMeshFollow>());
        }
        shop.run(0.1f);
        for (int i = 0; i < kCount; ++i)
            followers[size_t(i)]->moveToTarget(ends[i % 2 ? 0 : 1]);
        shop.run(0.5f);  // all under way
    }
    int walking() const {
        int n = 0;
        for (const auto* f : followers)
            n += f->isFollowing;
        return n;
    }
    // Sends each follower that arrived back to the other end, so that all keep walking.
    void keepWalking() {
        for (auto* f : followers)
            if (!f->isFollowing)
                f->moveToTarget(f->targetTransform.get() == ends[0] ? ends[1] : ends[0]);
    }
};

// The followers' own work in a physics step's worth of frame: a destination, a distance and the
// walk animation each.
void BM_TenFollowersUpdate(benchmark::State& state) {
    Followers f;
    for (auto _ : state) {
        for (auto* follower : f.followers)
            follower->update();
    }
    state.counters["walking"] = f.walking();
}
BENCHMARK(BM_TenFollowersUpdate)->Unit(benchmark::kMicrosecond);

// The whole frame of one physics step with them: the followers, the crowd moving the ten agents
// (avoidance among them), physics and the animation pass.
void BM_TenFollowersWholeStep(benchmark::State& state) {
    Followers f;
    int walking = 0;
    for (auto _ : state) {
        f.shop.world.frame(time::kFixedDeltaTime);
        f.keepWalking();
        walking += f.walking();
    }
    state.counters["walking"] = double(walking) / double(state.iterations());
}
BENCHMARK(BM_TenFollowersWholeStep)->Unit(benchmark::kMicrosecond);

}  // namespace
