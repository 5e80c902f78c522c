// The story toolkit's cost to a headless frame: fifty event sources in a scene with a player
// walking through their volumes, against the same volumes without them; and a conversation
// line being typed, against the same speech boxes idle. The difference of each pair is the
// toolkit's share of the frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine_interface/audio.h"
#include "engine_interface/physics.h"
#include "engine_interface/scenes.h"
#include "engine_interface/texture.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "story/chating_system.h"
#include "story/check_point_collector_manager.h"
#include "story/collision_handler.h"
#include "story/multiple_functions_handler.h"
#include "story/parking_handler.h"
#include "story/timed_object_handler.h"
#include "story/trigger_handler.h"
#include "story/typer.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace AdsPackage::Utilities;

constexpr float kFrame = 1 / 60.f;

/// A headless app world on a data folder of its own.
struct StoryWorld {
    TempFolder folder;
    std::unique_ptr<engine::World> world = makeAppWorld(folder.path());

    StoryWorld() { engine::time::setTimeScale(1); }
    ~StoryWorld() { world->shutdown(); }
};

engine::Object& volume(const std::string& name, engine::Vec3 at) {
    engine::Object& o = engine::createObject(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<engine::Collider>();
    c.size = {2, 2, 2};
    c.isTrigger = true;
    return o;
}

// [SECTION] event sources

/// Counts the runs that reach the flag (each shows it).
struct RunCounter : engine::Component {
    static constexpr const char* kTypeName = "BenchRunCounter";
    int* runs = nullptr;
    void onEnable() {
        if (runs) ++*runs;
        object().setActive(false);
    }
};

// Twenty-five trigger volumes (enter and exit, each event with one call), ten parking pads,
// five contact plates, five timed handlers waiting, three button sequences and two checkpoint
// rows; the player walks to and fro along the row of volumes at 6 m/s.
void BM_FiftyEventSourcesFrame(benchmark::State& state) {
    StoryWorld app;
    const bool sources = state.range(0) == 1;
    state.SetLabel(sources ? "fifty sources" : "their volumes alone");
    engine::Object& flag = engine::createObject("Flag");
    engine::Object& canvas = engine::createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto picture = engine::AssetRef<engine::Texture>{
        engine::Texture::fromPixels(1, 1, {255, 255, 255, 255}), "bar.png"};
    flag.setActive(false);
    engine::EventCall wave{flag.ref(), nullptr, engine::findObjectOperation("SetActive"), true};
    for (int i = 0; i < 35; ++i) {
        engine::Object& v = volume("Volume" + std::to_string(i), {3.0f * float(i), 1, 0});
        if (!sources) continue;
        if (i < 25) {
            auto& t = v.addComponent<TriggerHandler>();
            t.comparingTag = {"Player"};
            t.isTriggerEnter = t.isTriggerExit = true;
            t.triggerEnterDetails.triggerEvent.calls = {wave};
            t.triggerExitDetails.triggerEvent.calls = {wave};
        } else {
            auto& image = engine::createObject("Bar", &canvas).addComponent<engine::Image>();
            image.sprite = picture;
            auto& p = v.addComponent<ParkingHandler>();
            p.comparingTag = "Player";
            p.parkingImage = &image;
            p.ParkingCompleteEvent.calls = {wave};
        }
    }
    for (int i = 0; i < 5; ++i) {
        engine::Object& plate = engine::createObject("Plate" + std::to_string(i));
        plate.transform().setPosition({3.0f * float(i), -1, 4});
        plate.addComponent<engine::Collider>().size = {2, 0.2f, 2};
        if (!sources) continue;
        auto& c = plate.addComponent<CollisionHandler>();
        c.comparingTag = {"Crate"};
        c.isCollisionEnter = true;
        engine::createObject("Timed" + std::to_string(i))
            .addComponent<TimedObjectHandler>()
            .objectsWithTime = {{1e6f, false, {}}};
    }
    if (sources) {
        for (int i = 0; i < 3; ++i)
            engine::createObject("Sequence" + std::to_string(i))
                .addComponent<MultipleFunctionsHandler>()
                .multipleFunctions.resize(3);
        for (int i = 0; i < 2; ++i) {
            engine::Object& row = engine::createObject("Row" + std::to_string(i));
            for (int c = 0; c < 3; ++c)
                engine::createObject("Checkpoint", &row);
            row.addComponent<CheckPointCollectorManager>();
        }
    }
    engine::Object& player = engine::createObject("Player");
    player.setTag("Player");
    player.addComponent<engine::Collider>().size = {0.6f, 1.8f, 0.6f};
    player.addComponent<engine::Rigidbody>().isKinematic = true;
    app.world->frame(kFrame);

    int runs = 0;
    flag.addComponent<RunCounter>().runs = &runs;
    float x = 0, direction = 1;
    const long steps = engine::time::fixedStepCount();
    for (auto _ : state) {
        x += direction * 6 * kFrame;
        if (x > 3 * 34 || x < 0) direction = -direction;
        player.transform().setPosition({x, 1, 0});
        app.world->frame(kFrame);
    }
    state.counters["steps"] = benchmark::Counter(double(engine::time::fixedStepCount() - steps),
                                                 benchmark::Counter::kAvgIterations);
    state.counters["runs"] = benchmark::Counter(double(runs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FiftyEventSourcesFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// [SECTION] a conversation line typed

// Two speech boxes with their typers and typing sounds; the second run types a 600-character
// line at the default gap (24 s, longer than the run) while the first leaves them idle.
void BM_ConversationLineFrame(benchmark::State& state) {
    StoryWorld app;
    const bool typing = state.range(0) == 1;
    state.SetLabel(typing ? "typing a line" : "boxes idle");
    engine::Object& canvas = engine::createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto typingSound = engine::AssetRef<engine::AudioClip>{
        engine::AudioClip::fromSamples("typing", 22050, 1, std::vector<int16_t>(1100, 3000)),
        "typing.wav"};
    auto& chat = engine::createObject("Chat").addComponent<ChatingSystem>();
    for (const char* name : {"FirstBox", "SecondBox"}) {
        engine::Object& box = engine::createObject(name, &canvas);
        box.addComponent<engine::RectTransform>().sizeDelta = {880, 275};
        auto& image = box.addComponent<engine::Image>();
        engine::Object& line = engine::createObject("Line", &box);
        line.addComponent<engine::RectTransform>();
        line.addComponent<engine::Text>().fontSize = 40;
        line.addComponent<AdsPackage::Typer>();
        auto& sound = line.addComponent<engine::AudioSource>();
        sound.clip = typingSound;
        sound.loop = true;
        sound.playOnAwake = false;
        (name[0] == 'F' ? chat.firstPersonBox : chat.secondPersonBox) = &image;
    }
    std::string words;
    while (words.size() < 600)
        words += "The safe opens on the four digits written on the yellow note. ";
    words.resize(600);
    chat.chatsPersonDetails = {{Chats_Person_Type::Player, {}}, {Chats_Person_Type::Girl, {}}};
    chat.chatingManager = {{Chats_Person_Type::Player,
                            Chats_Person_Type::Girl,
                            {{Chats_Person_Type::Player, words}},
                            {}}};
    app.world->frame(kFrame);
    if (typing) chat.showChat(0);
    for (auto _ : state)
        app.world->frame(kFrame);
    if (typing && (chat.isTalkComplete || !chat.isTalking()))
        state.SkipWithError("the line was typed out before the run ended");
}
BENCHMARK(BM_ConversationLineFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
