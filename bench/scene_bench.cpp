// Loading a 1,000-object scene file (three components on most objects, references by path and
// by id, editor-wired calls): the JSON parse alone, the build of the dormant objects, and a
// whole load that builds, replaces the previous copy of the scene and wakes the new one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "tests/support/temp_folder.h"

namespace {

enum class ShelfKind { Fruit, Bread, Tools };

}  // namespace

// The template belongs to engine, so it cannot be specialised inside the unnamed namespace, which
// is closed and reopened around this. It stands before any code that could instantiate enumOf for
// this type. The numbers in the table must match the enumerators' order.
template <>
const engine::EnumInfo& engine::enumOf<ShelfKind>() {
    static const auto& e =
        engine::makeEnum("SceneBenchKind", {{"Fruit", 0}, {"Bread", 1}, {"Tools", 2}});
    return e;
}

namespace {

// The strings in reflect are the keys that shelfObject writes, and kTypeName is its "type", so a
// rename has to be made in both places.
struct BenchShelf : engine::Component {
    static constexpr const char* kTypeName = "SceneBenchShelf";
    int stock = 0;
    float price = 0;
    std::string label;
    engine::Vec3 facing{0, 0, 1};
    engine::Color tint;
    engine::Ref<engine::Object> neighbour;
    void Restock(int n) { stock += n; }
    static void reflect(engine::Reflect<BenchShelf>& r) {
        r.field<&BenchShelf::stock>("stock")
            .field<&BenchShelf::price>("price")
            .field<&BenchShelf::label>("label")
            .field<&BenchShelf::facing>("facing")
            .field<&BenchShelf::tint>("tint")
            .field<&BenchShelf::neighbour>("neighbour")
            .op<&BenchShelf::Restock>("Restock");
    }
};

struct BenchStock : engine::Component {
    static constexpr const char* kTypeName = "SceneBenchStock";
    std::vector<int> counts;
    ShelfKind kind = ShelfKind::Fruit;
    engine::Ref<BenchShelf> shelf;
    engine::Event onEmpty;
    // Counts the awake calls on this instance; BM_SceneLoad1000 reads it after its last load.
    int woken = 0;
    void awake() { ++woken; }
    static void reflect(engine::Reflect<BenchStock>& r) {
        r.field<&BenchStock::counts>("counts")
            .field<&BenchStock::kind>("kind")
            .field<&BenchStock::shelf>("shelf")
            .field<&BenchStock::onEmpty>("onEmpty");
    }
};

struct BenchSign : engine::Component {
    static constexpr const char* kTypeName = "SceneBenchSign";
    bool lit = false;
    std::string text;
    static void reflect(engine::Reflect<BenchSign>& r) {
        r.field<&BenchSign::lit>("lit").field<&BenchSign::text>("text");
    }
};

constexpr int kAisles = 100, kShelvesPerAisle = 9;  // 100 roots + 900 children

nlohmann::json shelfObject(const std::string& name, int aisle, int shelf) {
    // Distinct for all 1,000 objects, from -1 for the root of aisle 0 (roots pass shelf -1) to
    // 998. C++ remainders keep the sign, so that first root gets stock -1 and, with a remainder of
    // neither 0 nor 1 by 3, the kind Tools.
    const int n = aisle * 10 + shelf;
    // The last aisle wraps round to the first, so the path names an object that exists: shelf 3 of
    // aisle 12 points at "Aisle 13/Shelf 3", and shelf 3 of aisle 99 at "Aisle 0/Shelf 3".
    const std::string next = "Aisle " + std::to_string((aisle + 1) % kAisles);
    nlohmann::json components = nlohmann::json::array();
    components.push_back(
        {{"type", "SceneBenchShelf"},
         {"stock", n % 17},
         {"price", 0.5 + n % 9},
         {"label", "Shelf " + std::to_string(n)},
         {"facing", {0, 0, 1}},
         {"tint", "#80C0FF"},
         {"neighbour", shelf < 0 ? next : next + "/Shelf " + std::to_string(shelf)}});
    // The shelf reference uses the id of the aisle's root, which carries a SceneBenchShelf too; a
    // root's stock therefore refers to its own object.
    nlohmann::json stock{{"type", "SceneBenchStock"},
                         {"counts", {n % 5, n % 7, n % 11}},
                         {"kind", n % 3 == 0   ? "Fruit"
                                  : n % 3 == 1 ? "Bread"
                                               : "Tools"},
                         {"shelf", "#aisle-" + std::to_string(aisle)}};
    // True for 333 objects. The outer braces make a list with one call in it: Restock with 5 on
    // the shelf of the aisle's root.
    if (n % 3 == 0)
        stock["onEmpty"] = {{{"target", "#aisle-" + std::to_string(aisle)},
                             {"component", "SceneBenchShelf"},
                             {"operation", "Restock"},
                             {"argument", 5}}};
    components.push_back(stock);
    // Even n, 500 objects, get a third component; the others keep two.
    if (n % 2 == 0)
        components.push_back({{"type", "SceneBenchSign"}, {"lit", true}, {"text", "Open"}});
    return {
        {"name", name}, {"position", {float(aisle), 0, float(shelf)}}, {"components", components}};
}

std::string sceneText() {
    nlohmann::json objects = nlohmann::json::array();
    for (int a = 0; a < kAisles; ++a) {
        nlohmann::json root = shelfObject("Aisle " + std::to_string(a), a, -1);
        root["id"] = "aisle-" + std::to_string(a);
        // A missing "children" key starts as null, and push_back turns null into an array.
        for (int s = 0; s < kShelvesPerAisle; ++s)
            root["children"].push_back(shelfObject("Shelf " + std::to_string(s), a, s));
        objects.push_back(root);
    }
    return nlohmann::json{{"objects", objects}}.dump();
}

// An assets folder holding scenes/bench.json, removed at the end.
struct BenchAssets {
    TempFolder temp;
    // Initialised from temp, so temp has to stay declared above it.
    std::string folder = temp.path();
    std::string text = sceneText();
    BenchAssets() {
        std::filesystem::create_directories(folder + "/scenes");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a loader opens it.
        std::ofstream(folder + "/scenes/bench.json") << text;
        // The scene text names its component types by string, so they are registered here, before
        // a benchmark can load it.
        engine::registerType<BenchShelf>();
        engine::registerType<BenchStock>();
        engine::registerType<BenchSign>();
    }
};

BenchAssets& assets() {
    // Built on the first call and shared by all three benchmarks, which make that call outside
    // their timed loops.
    static BenchAssets a;
    return a;
}

void BM_SceneParse1000(benchmark::State& state) {
    const std::string& text = assets().text;
    // The parsed tree is a temporary, so destroying it is part of the measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_SceneParse1000)->Unit(benchmark::kMillisecond);

void BM_SceneBuild1000(benchmark::State& state) {
    engine::World world(engine::WorldOptions{.assetsFolder = assets().folder});
    engine::JsonSceneLoader loader(assets().folder);
    for (auto _ : state) {
        std::vector<engine::Object*> roots;
        if (!loader.build("bench", roots) || roots.size() != size_t(kAisles)) {
            state.SkipWithError("the bench scene did not build");
            break;
        }
        // The dormant roots are left to the caller, and are discarded here with the clock stopped
        // so that the build alone is measured.
        state.PauseTiming();
        for (engine::Object* r : roots)
            engine::World::discardDormant(r);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneBuild1000)->Unit(benchmark::kMillisecond);

// Each load replaces the copy the previous one made: build, then removal and wake.
void BM_SceneLoad1000(benchmark::State& state) {
    engine::World world(engine::WorldOptions{.assetsFolder = assets().folder});
    world.setSceneLoader(std::make_unique<engine::JsonSceneLoader>(assets().folder));
    if (!world.loadSceneNow("bench")) state.SkipWithError("the bench scene did not load");
    for (auto _ : state)
        if (!world.loadSceneNow("bench")) state.SkipWithError("the bench scene did not load");
    // Looks at the copy left by the last load: 0 would mean that it was never woken, and more than
    // 1 that it was woken again.
    auto* first = engine::findByPath("Aisle 0/Shelf 0");
    if (!first || first->getComponent<BenchStock>()->woken != 1)
        state.SkipWithError("not woken once");
}
BENCHMARK(BM_SceneLoad1000)->Unit(benchmark::kMillisecond);

}  // namespace
