// The cross-promotion panel against a local web server: the rotation over the icons that
// came, the close button, the icon's link and its event, the retry while offline (in real
// time, also while paused), the scene switches, and every kind of bad list ending without a
// panel, a crash or anything left running.
#include <vector>

#include "engine/sdk/analytics_service.h"
#include "engine_interface/time.h"
#include "tests/ads_analytics/cross_promotion_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_opener.h"

namespace {

using namespace cross_promo_test;

TEST_F(CrossPromotion, RotatesOverTheIconsThatCameAndOpensTheShownAppsLink) {
    startServer();
    serve(listOf({icon("red"), icon("green"), icon("missing")}));
    RecordingOpener opener;
    open("Promo");
    EXPECT_FALSE(panelShown());
    ASSERT_TRUE(pumpUntil([&] { return fetched(); }));
    EXPECT_EQ(handler()->downloadCount, 2);
    EXPECT_EQ((*handler()->sprites)[2]->width(), 0);  // the failed icon keeps its place
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(shownIcon(), (*handler()->sprites)[0].get());
    EXPECT_EQ(controller().sprites, handler()->sprites);  // the same list, not a copy

    // The first show steps on at the next frame; from then on every 5 s, skipping the third.
    world->frame(kFrame);
    std::vector<int> shown;
    for (int step = 0; step < 4; ++step) {
        shown.push_back(controller().currentIndex);
        EXPECT_EQ(shownIcon(), (*handler()->sprites)[size_t(controller().currentIndex)].get());
        ASSERT_TRUE(press("UI/Panel/IconButton"));
        seconds(5);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0}));
    auto calls = opener.waitForCalls(4);
    EXPECT_EQ(calls.size(), 4u);
    int app1 = 0, app2 = 0;
    for (auto& call : calls) {
        app1 += call == std::vector<std::string>{"https://example.com/app1"};
        app2 += call == std::vector<std::string>{"https://example.com/app2"};
    }
    EXPECT_EQ(app1, 2);
    EXPECT_EQ(app2, 2);
    EXPECT_EQ(engine::analytics::recordedEvents(),
              std::vector<std::string>(4, "Cross_Promotion_AD_Clicked"));
    EXPECT_TRUE(panelShown());  // a tap leaves the panel as it is
    EXPECT_EQ(listRequests.load(), 1);
}

TEST_F(CrossPromotion, TheCloseButtonHidesThePanelUntilTheNextIcon30sLater) {
    startServer();
    serve(listOf({icon("red"), icon("green"), icon("blue")}));
    open("Promo");
    ASSERT_TRUE(pumpUntil([&] { return panelShown(); }));
    world->frame(kFrame);
    seconds(12);
    const int before = controller().currentIndex;
    ASSERT_TRUE(press("UI/Panel/CloseBtn"));
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(engine::analytics::recordedEvents(),
              std::vector<std::string>{"Cross_Promotion_AD_Crossed"});
    seconds(29.9);
    EXPECT_FALSE(panelShown());
    seconds(0.2);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(controller().currentIndex, (before + 1) % 3);
}

TEST_F(CrossPromotion, OfflineItRetriesAfter60sOfRealTimeAlsoWhilePaused) {
    // Nothing listens on the port at first: the first fetch fails at once.
    startServer();
    const int port = server.port();
    server.stop();
    serve(listOf({icon("red"), icon("green"), icon("blue")}));
    open("Promo");
    ASSERT_TRUE(pumpUntil([&] { return handler()->isInCoroutine; }));  // the retry waits
    startServer(port);
    world->setTimeScale(0.01f);  // paused: real-time waits keep their length
    seconds(58);
    EXPECT_EQ(listRequests.load(), 0);
    EXPECT_FALSE(panelShown());
    seconds(2.1);
    ASSERT_TRUE(pumpUntil([&] { return panelShown(); }));
    EXPECT_EQ(listRequests.load(), 1);

    // The rotation runs in game time: a hundredfold slower while paused.
    world->frame(kFrame);
    const int first = controller().currentIndex;
    seconds(5);
    EXPECT_EQ(controller().currentIndex, first);
    world->setTimeScale(1);
    seconds(5.1);
    EXPECT_NE(controller().currentIndex, first);
}

TEST_F(CrossPromotion, AnErrorStatusIsRetriedAndTheNextSceneTakesTheRunsData) {
    startServer();
    serve("", 503);
    open("Promo");
    ASSERT_TRUE(pumpUntil([&] { return listRequests.load() == 1 && handler()->isInCoroutine; }));
    serve(listOf({icon("red"), icon("green"), icon("blue")}));
    seconds(60.1);
    ASSERT_TRUE(pumpUntil([&] { return panelShown(); }));
    EXPECT_EQ(listRequests.load(), 2);

    // A scene that keeps its panel quiet shows nothing until forced; one without cross-promotion
    // hides its panel; neither fetches again, and the handler is the run's one.
    CrossPromotionDataHandler* runs = handler();
    open("Quiet");
    seconds(1);
    EXPECT_FALSE(panelShown());
    controller().forceShowPromotion();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(controller().currentIndex, 0);  // each scene starts again at the first app
    open("NoPromo");
    seconds(6);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(handler(), runs);
    EXPECT_EQ(listRequests.load(), 2);
}

TEST_F(CrossPromotion, ASceneWithoutCrossPromotionFetchesNothing) {
    startServer();
    serve(listOf({icon("red")}));
    open("NoPromo");
    seconds(2);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(handler(), nullptr);
    EXPECT_EQ(listRequests.load(), 0);
}

TEST_F(CrossPromotion, BadListsAndIconsEndWithoutAPanelAndWithoutRetrying) {
    startServer();
    const std::string fiftyMegabytes =
        R"({"CrossPromoUnits": [], "pad": ")" + std::string(50u << 20, 'x') + R"("})";
    const std::vector<std::string> bodies = {
        "<html>not the list</html>",
        R"({"Units": [{"GameUrl": "https://example.com/a", "IconUrl": "x"}]})",
        R"({"CrossPromoUnits": {"GameUrl": "https://example.com/a"}})",
        R"({"CrossPromoUnits": [{"GameUrl": 5, "IconUrl": "x"}]})",
        R"(["CrossPromoUnits"])",
        fiftyMegabytes,
        listOf({"file:///etc/passwd", "javascript:alert(1)",
                server.url("/icons/x;id`id`|$(id).png"), server.url("/page.html")}),
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body.substr(0, 80));
        newRun();
        serve(body);
        LogCapture log;
        open("Promo");
        ASSERT_TRUE(pumpUntil([&] { return listRequests.load() >= 1 && web->inFlight() == 0; }));
        seconds(61);  // past a retry, were there one
        pumpFor(0.2);
        EXPECT_FALSE(panelShown());
        EXPECT_EQ(handler()->downloadCount, 0);
        EXPECT_FALSE(handler()->isInCoroutine);
        EXPECT_EQ(listRequests.load(), 1);
        EXPECT_EQ(web->inFlight() + web->queued(), 0);
        EXPECT_TRUE(log.errors().empty()) << log.all();  // nothing said about it
    }
}

TEST_F(CrossPromotion, GameLinksGoOnlyThroughTheOpenersAllowList) {
    startServer();
    const std::string units[][2] = {{"file:///etc/passwd", icon("red")},
                                    {"javascript:alert(1)", icon("green")},
                                    {"market://details?id=x;touch$IFS/tmp/pwned", icon("blue")}};
    std::string body = R"({"CrossPromoUnits": [)";
    for (const auto& [game, iconUrl] : units)
        body += std::string(body.back() == '[' ? "" : ",") + R"({"GameUrl": ")" + game +
                R"(", "IconUrl": ")" + iconUrl + R"("})";
    serve(body + "]}");
    RecordingOpener opener;
    open("Promo");
    ASSERT_TRUE(pumpUntil([&] { return panelShown(); }));
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        controller().currentIndex = i;
        ASSERT_TRUE(press("UI/Panel/IconButton"));
    }
    // The two that are no store or web links are dropped with a line each; the third reaches
    // the opener as one argument, never a shell.
    EXPECT_EQ(log.errors().size(), 2u) << log.all();
    EXPECT_TRUE(log.has({"refused to open link 'file:///etc/passwd'"}));
    EXPECT_TRUE(log.has({"refused to open link 'javascript:alert(1)'"}));
    EXPECT_EQ(
        opener.waitForCalls(1),
        (std::vector<std::vector<std::string>>{{"market://details?id=x;touch$IFS/tmp/pwned"}}));
    EXPECT_EQ(engine::analytics::recordedEvents(),
              std::vector<std::string>(3, "Cross_Promotion_AD_Clicked"));
}

}  // namespace
