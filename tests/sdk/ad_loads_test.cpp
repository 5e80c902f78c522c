// Loads: answered after their delay in real time, whatever the time scale, with the set fill.
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/sdk/ad_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::ads::test {
namespace {

namespace display = engine::ads::display;
namespace video = engine::ads::video;
namespace fallback = engine::ads::fallback;

// One load of each kind: what asks for it and what tells that it can be shown.
struct LoadCase {
    const char* name;
    // Picks which network's settings get the short delay in the delay test.
    Network network;
    std::function<void()> request;
    // Takes the networks because a banner has no loaded query here: it appears by itself once
    // loaded and is found among the banners on screen.
    std::function<bool(AdNetworks&)> loaded;
};

// The order of the cases matters: the no-fill test picks the interstitial, video and fallback as
// entries 1, 2 and 3.
std::vector<LoadCase> loadCases() {
    // The handle is made in request and read in loaded, both after this function has returned, so
    // the two lambdas share it on the heap. Each call of loadCases gets a handle of its own.
    auto interstitial = std::make_shared<display::Interstitial>();
    return {
        {"banner", Network::Display,
         [] {
             display::loadBanner(
                 display::createBanner("b", display::kBanner, display::AdPosition::Top), {});
         },
         [](AdNetworks& a) { return !a.onScreen().banners.empty(); }},
        {"interstitial", Network::Display,
         [interstitial] {
             *interstitial = display::createInterstitial("i");
             display::loadInterstitial(*interstitial, {});
         },
         [interstitial](AdNetworks&) { return display::isLoaded(*interstitial); }},
        {"video", Network::Video, [] { video::initialize("app", false); },
         [](AdNetworks&) { return video::isReady(); }},
        {"fallback", Network::Fallback, [] { fallback::cacheInterstitial("Default"); },
         [](AdNetworks&) { return fallback::hasInterstitial("Default"); }},
    };
}

TEST_F(AdTest, LoadsAnswerAfterTheirDelayInRealTimeAlsoWhilePaused) {
    for (auto& c : loadCases()) {
        SCOPED_TRACE(c.name);
        // The requests name no world, so the test relies on them reaching the networks added here
        // rather than the fixture's.
        World fresh;  // each case on its own networks
        fresh.addModule(std::make_unique<AdNetworks>());
        // The other networks stay at 5 s, so a load that used the wrong network's delay would
        // still be waiting at 2 s.
        NetworkSettings s = every(5, 1);
        std::string error;
        LoadSettings& mine = c.network == Network::Display ? s.display
                             : c.network == Network::Video ? s.video
                                                           : s.fallback;
        mine.loadDelay = 2;
        ASSERT_TRUE(fresh.module<AdNetworks>()->setSettings(s, error)) << error;
        // At this scale 2 s of real time move game time by 0.02 s. A load counted in game time
        // would be far from done at the second check.
        fresh.setTimeScale(0.01f);
        c.request();
        // 119 frames of 1/60 s make 1.98 s, one frame short of the delay; the single frame after
        // the loop completes it.
        for (int i = 0; i < 119; ++i)
            fresh.frame(kFrame);
        EXPECT_FALSE(c.loaded(*fresh.module<AdNetworks>())) << "at 1.98 s";
        fresh.frame(kFrame);
        EXPECT_TRUE(c.loaded(*fresh.module<AdNetworks>())) << "at 2 s";
        EXPECT_LT(fresh.gameTime(), 0.03) << "game time hardly moved";
    }
}

TEST_F(AdTest, ANetworkThatFillsNothingNeverLoadsAndLoadsAgainOnceItFills) {
    use(every(0.5f, 0));
    auto cases = loadCases();
    for (auto& c : cases)
        c.request();
    // 600 frames, long enough to tell one failed answer from a network that keeps trying.
    play(10);
    for (auto& c : cases)
        EXPECT_FALSE(c.loaded(*ads)) << c.name;
    int videoTries = 0, failed = 0;
    for (auto& label : logged()) {
        // The comparison adds 1 or 0. Video failures are counted apart because their number
        // depends on the retry timing, while the others must fail once each.
        videoTries += label == "video:load=failed";
        failed += label.ends_with("=failed");
    }
    EXPECT_EQ(failed - videoTries, 3) << "one failed answer each for the banner, interstitial "
                                         "and fallback";
    EXPECT_GE(videoTries, 9) << "the video network tries again by itself, once a second";
    EXPECT_LE(videoTries, 10);

    // Changing the settings starts no load. Only the video network has a try of its own coming,
    // and one second covers its retry interval.
    use(every(0.5f, 1));
    play(1);
    EXPECT_TRUE(cases[2].loaded(*ads)) << "the video network's next try fills";
    EXPECT_FALSE(cases[1].loaded(*ads)) << "a failed interstitial waits for a new load";
    EXPECT_FALSE(cases[3].loaded(*ads)) << "a failed location waits for a new cache request";
    // The banner and interstitial cases create new views here, while the fallback asks for the
    // same location again.
    for (auto& c : cases)
        c.request();
    play(0.5);
    for (auto& c : cases)
        EXPECT_TRUE(c.loaded(*ads)) << c.name;
}

TEST_F(AdTest, AFillRateBetweenDrawsFromTheRandomGenerator) {
    // With no delay, one frame is enough for all 200 answers.
    use(every(0, 0.5f));
    int filled = 0;
    // Separate locations give separate draws; asking for one location repeatedly would not give
    // 200 independent results.
    for (int i = 0; i < 200; ++i) {
        fallback::cacheInterstitial("L" + std::to_string(i));
    }
    frame();
    for (int i = 0; i < 200; ++i)
        filled += fallback::hasInterstitial("L" + std::to_string(i));
    // The mean of 200 draws at one half is 100 with a standard deviation of about 7, so 60 and 140
    // lie more than five deviations out. The test needs no fixed seed, yet catches a rate treated
    // as 0 or 1.
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST_F(AdTest, SettingsOutOfRangeAreRefusedWithTheFieldNamed) {
    struct Case {
        void (*change)(NetworkSettings&);
        const char* named;
    } cases[] = {
        {[](NetworkSettings& s) { s.video.fillRate = 1.5f; }, "video.fillRate 1.5"},
        {[](NetworkSettings& s) { s.display.fillRate = -0.1f; }, "display.fillRate"},
        {[](NetworkSettings& s) { s.fallback.loadDelay = -1; }, "fallback.loadDelay"},
        {[](NetworkSettings& s) { s.display.loadDelay = INFINITY; }, "display.loadDelay"},
        {[](NetworkSettings& s) { s.videoSeconds = 0; }, "videoSeconds"},
        {[](NetworkSettings& s) { s.skipAfterSeconds = NAN; }, "skipAfterSeconds"},
    };
    // Kept to prove that a refused call changes nothing, not even the fields that were valid.
    const NetworkSettings before = ads->settings();
    for (auto& c : cases) {
        // Starts from the defaults in each round, so exactly one field is out of range and the
        // message can name no other.
        NetworkSettings s;
        c.change(s);
        std::string error;
        EXPECT_FALSE(ads->setSettings(s, error)) << c.named;
        // The first case also expects the refused value after the field name; the rest check the
        // name alone.
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(ads->settings(), before);
    }
}

TEST(AdSettingsAsset, IsReadAndAnAssetOutOfRangeIsLoggedAndLeftForTheDefaults) {
    TempFolder assets;
    // An output stream creates a file but not its folder, so the folder must exist before the
    // first write.
    std::filesystem::create_directory(assets.file("settings"));
    // Opening truncates, so each call replaces the asset. The temporary stream closes at the end
    // of the statement, which puts the text on disk before the next load.
    auto write = [&](const char* json) {
        std::ofstream(assets.file("settings/Ad Networks.json")) << json;
    };
    // load takes no path; this world's options tell it where the assets are.
    World world(WorldOptions{.assetsFolder = assets.path()});
    EXPECT_EQ(NetworkSettings::load(), NetworkSettings{}) << "missing: the defaults";
    // Leaves out several fields on purpose: the display settings must keep their defaults while
    // the named ones are taken.
    write(R"({"type": "AdNetworkSettings", "video": {"loadDelay": 3, "fillRate": 0.25},
              "skipAfterSeconds": 2})");
    NetworkSettings loaded = NetworkSettings::load();
    EXPECT_EQ(loaded.video, (LoadSettings{3, 0.25f}));
    EXPECT_EQ(loaded.skipAfterSeconds, 2);
    EXPECT_EQ(loaded.display, LoadSettings{});
    // The delay of 1 is valid, but one bad field rejects the whole asset, so the result equals the
    // plain defaults.
    write(R"({"type": "AdNetworkSettings", "fallback": {"loadDelay": 1, "fillRate": 2}})");
    // Starts after the earlier loads, so the message can come only from the asset with fill rate
    // 2.
    LogCapture log;
    EXPECT_EQ(NetworkSettings::load(), NetworkSettings{});
    EXPECT_TRUE(log.has({"ADS: settings/Ad Networks.json: fallback.fillRate 2"})) << log.all();
}

}  // namespace
}  // namespace engine::ads::test
