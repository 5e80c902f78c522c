// The video network: one result per video shown, and which videos may be skipped when.
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "tests/sdk/ad_fixture.h"

namespace engine::ads::test {
namespace {

using video::ShowResult;

class VideoAds : public AdTest {
protected:
    // Leaves each test with a video already loaded: the settings come before initialize, which
    // requests the first one, and the wait matches the 1 s delay.
    VideoAds() {
        NetworkSettings s = every(1, 1);
        s.videoSeconds = 6;
        s.skipAfterSeconds = 2;
        use(s);
        video::initialize("app", false);
        play(1);
    }
    // Appends to one shared list, so a test sees the order of results across several shows as well
    // as their number.
    video::ShowOptions recording() {
        return {[this](ShowResult r) { results.push_back(r); }};
    }
    std::vector<ShowResult> results;
};

TEST_F(VideoAds, EachVideoShownReportsExactlyOneResult) {
    ASSERT_TRUE(video::isReady());
    video::show("rewardedVideo", recording());
    // Refused because the first is up. Its failure comes a frame later, so it is listed before the
    // first video's own result.
    video::show("rewardedVideo", recording());  // while the first is up
    EXPECT_TRUE(results.empty()) << "never reported inside the call";
    frame();
    EXPECT_EQ(results, std::vector{ShowResult::Failed});
    // Together with the frame above, this passes the 6 s length, so the close button is there.
    play(6);
    ASSERT_TRUE(press(&ShownFullScreen::close));
    EXPECT_EQ(results, (std::vector{ShowResult::Failed, ShowResult::Finished}));

    // The close has just started the next load, which needs 1 s; this show fails and puts nothing
    // on screen.
    video::show(video::kDefaultPlacement, recording());  // the next video is still loading
    frame();
    EXPECT_EQ(results.back(), ShowResult::Failed);
    EXPECT_FALSE(fullScreen());

    play(1);
    video::show(video::kDefaultPlacement, recording());
    // Exactly the 2 s after which the default placement may be skipped.
    play(2);
    ASSERT_TRUE(press(&ShownFullScreen::skip));
    EXPECT_EQ(results, (std::vector{ShowResult::Failed, ShowResult::Finished, ShowResult::Failed,
                                    ShowResult::Skipped}));
    EXPECT_FALSE(fullScreen());
    // Longer than a whole video, so a late Finished for the skipped one would show up as a fifth
    // result.
    play(10);
    EXPECT_EQ(results.size(), 4u) << "nothing more comes";
    EXPECT_EQ(logged().back(), "video:load=ok") << "the next video loaded after the skip";
}

// Shows a video from its first frame call, as the game's components do.
struct Shower : Component {
    static constexpr const char* kTypeName = "TestVideoShower";
    // -1 stands for not yet, which keeps it apart from any real frame number.
    long shownIn = -1, reportedIn = -1;
    void update() {
        // update runs in each frame; without this guard every frame would show again and overwrite
        // the numbers.
        if (shownIn >= 0) return;
        shownIn = time::frameCount();
        video::show("rewardedVideo", {[this](ShowResult) { reportedIn = time::frameCount(); }});
    }
};

TEST(VideoAdsInAFrame, AShowThatFailsInAFrameReportsInTheNextOne) {
    World world;
    world.addModule(std::make_unique<AdNetworks>());
    // Without initialize no video can be loaded, so the show is certain to fail.
    Shower& shower = createObject("Shower").addComponent<Shower>();  // never initialized
    // The first frame makes the show and the second delivers its result.
    world.frame(kFrame);
    world.frame(kFrame);
    ASSERT_GE(shower.shownIn, 1);
    // An equal number would mean a report inside the call or later in the same frame, a larger one
    // a lost frame.
    EXPECT_EQ(shower.reportedIn, shower.shownIn + 1);
}

TEST_F(VideoAds, OnlyTheDefaultPlacementMaySkipAndOnlyAfterTheSetSeconds) {
    struct Case {
        const char* placement;
        bool skippable;
    } cases[] = {{"video", true}, {"rewardedVideo", false}, {"anyOther", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.placement);
        ASSERT_TRUE(video::isReady());
        video::show(c.placement, recording());
        // 114 frames, then 12, then 234: the checks fall at 1.9 s, 2.1 s and 6 s, on both sides of
        // the skip limit and at the end.
        play(1.9);
        ASSERT_TRUE(fullScreen());
        EXPECT_EQ(fullScreen()->skip, Rect{}) << "no skip before 2 s";
        EXPECT_EQ(fullScreen()->close, Rect{});
        play(0.2);
        EXPECT_EQ(fullScreen()->skip.width > 0, c.skippable);
        // 2.1 of 6 s is 0.35. The tolerance of 0.01 is 0.06 s, about three frames.
        EXPECT_NEAR(fullScreen()->progress, 2.1f / 6, 0.01f);
        play(3.9);
        EXPECT_GT(fullScreen()->close.width, 0) << "the close button at the end";
        EXPECT_EQ(fullScreen()->skip, Rect{}) << "no skipping a video that has ended";
        // press returns false for a button without width, so nothing is tapped and the video stays
        // up for the close.
        EXPECT_FALSE(press(&ShownFullScreen::skip));
        ASSERT_TRUE(press(&ShownFullScreen::close));
        EXPECT_EQ(results.back(), ShowResult::Finished);
        // Gives the next video its 1 s to load before the next round requires it.
        play(1);
    }
}

TEST_F(VideoAds, AVideoRunsInRealTimeWhilePaused) {
    // 6 s of frames move game time by 0.06 s, so a video counted in game time would hardly have
    // begun.
    world.setTimeScale(0.01f);
    video::show("rewardedVideo", recording());
    // 5.9 s and then 0.2 s more bracket the 6 s length, so the close button must appear between
    // the two checks.
    play(5.9);
    EXPECT_EQ(fullScreen()->close, Rect{});
    play(0.2);
    ASSERT_TRUE(press(&ShownFullScreen::close));
    EXPECT_EQ(results, std::vector{ShowResult::Finished});
}

}  // namespace
}  // namespace engine::ads::test
