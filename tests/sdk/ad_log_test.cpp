// The networks' event log, ads.jsonl in the data folder.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/sdk/ad_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::ads::test {
namespace {

// Returns the raw lines without parsing, so a comparison also covers field order and spacing. A
// file that cannot be opened gives an empty list, since the first getline fails.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST_F(AdTest, EachNetworkLogsItsRequestsLoadsShowsClosesSkipsAndResults) {
    // Null is allowed as the ready callback; the start is logged all the same.
    display::initialize(nullptr);
    auto banner = display::createBanner("BANNER-ID", display::kBanner, display::AdPosition::Top);
    display::loadBanner(banner, {});
    auto interstitial = display::createInterstitial("INTERSTITIAL-ID");
    display::loadInterstitial(interstitial, {});
    video::initialize("APP-ID", false);
    fallback::cacheInterstitial("Default");
    // All four loads answer within this second under the default settings. Their answers are
    // expected in the order of the requests.
    play(1);
    // The banner was never shown by a call: it went up as it loaded, which is why its show line
    // directly follows its load line below.
    display::hideBanner(banner);
    display::showInterstitial(interstitial);
    frame();
    ASSERT_TRUE(press(&ShownFullScreen::close));
    // Without arguments the placement is "video", the one that may be skipped.
    video::show();
    // By now the default settings offer the skip button; pressing it logs a skip and then the
    // result.
    play(5);
    ASSERT_TRUE(press(&ShownFullScreen::skip));
    // The skip has just requested the next video, so this show fails. Its result line must come
    // before the fallback's show, which fixes when the failure is written.
    video::show("rewardedVideo", {[](video::ShowResult) {}});  // the next is still loading
    fallback::showInterstitial("Default");
    frame();
    // Closing also requests the location again, hence the last expected line.
    ASSERT_TRUE(press(&ShownFullScreen::close));

    const std::vector<std::string> expected = {
        R"({"network":"display","kind":"initialize"})",
        R"({"network":"display","kind":"request","format":"banner","unit":"BANNER-ID"})",
        R"({"network":"display","kind":"request","format":"interstitial","unit":"INTERSTITIAL-ID"})",
        R"({"network":"video","kind":"initialize","app":"APP-ID"})",
        R"({"network":"video","kind":"request","format":"video","app":"APP-ID"})",
        R"({"network":"fallback","kind":"request","format":"interstitial","location":"Default"})",
        R"({"network":"display","kind":"load","format":"banner","unit":"BANNER-ID","outcome":"ok"})",
        R"({"network":"display","kind":"show","format":"banner","unit":"BANNER-ID"})",
        R"({"network":"display","kind":"load","format":"interstitial","unit":"INTERSTITIAL-ID","outcome":"ok"})",
        R"({"network":"video","kind":"load","format":"video","app":"APP-ID","outcome":"ok"})",
        R"({"network":"fallback","kind":"load","format":"interstitial","location":"Default","outcome":"ok"})",
        R"({"network":"display","kind":"hide","format":"banner","unit":"BANNER-ID"})",
        R"({"network":"display","kind":"show","format":"interstitial","unit":"INTERSTITIAL-ID"})",
        R"({"network":"display","kind":"close","format":"interstitial","unit":"INTERSTITIAL-ID"})",
        R"({"network":"video","kind":"show","format":"video","placement":"video"})",
        R"({"network":"video","kind":"skip","format":"video","placement":"video"})",
        R"({"network":"video","kind":"result","format":"video","placement":"video","outcome":"skipped"})",
        R"({"network":"video","kind":"request","format":"video","app":"APP-ID"})",
        R"({"network":"video","kind":"result","format":"video","placement":"rewardedVideo","outcome":"failed","reason":"no video loaded"})",
        R"({"network":"fallback","kind":"show","format":"interstitial","location":"Default"})",
        R"({"network":"fallback","kind":"close","format":"interstitial","location":"Default"})",
        R"({"network":"fallback","kind":"request","format":"interstitial","location":"Default"})",
    };
    // Compared as text first, so a change of the file format shows up even if the reader below
    // would still accept it.
    EXPECT_EQ(linesOf(folder.file("ads.jsonl")), expected);
    auto read = recordedAds();
    ASSERT_EQ(read.size(), expected.size());
    // Entry 10 is the fallback's load answer. Its line has a location and no unit; the reader puts
    // the location into unit.
    EXPECT_EQ(read[10].label(), "fallback:load=ok");
    EXPECT_EQ(read[10].unit, "Default");
    EXPECT_EQ(read[16].label(), "video:result=skipped");
}

TEST_F(AdTest, TheReaderLeavesOutWhatIsNoAdLineAndAnUnwritableLogIsReported) {
    // One good line, one cut off in the middle, and one that is valid JSON but belongs to
    // something else. The stream is a temporary, so the file is closed before it is read.
    std::ofstream(folder.file("ads.jsonl"))
        << R"({"network":"video","kind":"show","placement":"video"})"
        << "\n"
        << R"({"network":"vid)"
        << "\n"
        << R"({"event":"PauseBtn"})"
        << "\n";
    LogCapture log;
    auto read = recordedAds();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].label(), "video:show");
    EXPECT_TRUE(log.has({"ADS: line 2 of", "is no JSON record"})) << log.all();
    EXPECT_TRUE(log.has({"ADS: line 3 of", "is no ad event"})) << log.all();

    std::filesystem::remove(folder.file("ads.jsonl"));
    // A folder under the log's name makes opening fail whatever rights the user running the test
    // has, which file permissions would not ensure.
    std::filesystem::create_directory(folder.file("ads.jsonl"));
    // The request is logged inside the call, so the failure is reported without running a frame.
    fallback::cacheInterstitial("Default");
    EXPECT_TRUE(log.has({"ADS: cannot open", "ads.jsonl"})) << log.all();
}

}  // namespace
}  // namespace engine::ads::test
