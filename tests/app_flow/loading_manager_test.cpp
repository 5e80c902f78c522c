// The loading scenes: the start-up scene always leads to the main menu, the loading scene to
// the scene stored under "SceneToLoad", after a fixed 2 s for the menu and play, else over
// frames with a whole-number percentage; a name the build cannot load leads to the main menu.
#include <regex>

#include "app_flow/loading_manager.h"
#include "engine_interface/ui.h"
#include "tests/app_flow/app_flow_fixture.h"
#include "tests/support/log_capture.h"

namespace app_flow_test {
namespace {

using AdsPackage::LoadingManager;

TEST(LoadingManager, PercentageIsTheProgressTruncatedToAWholeNumber) {
    const std::pair<float, const char*> cases[] = {{0, "0%"},       {0.456f, "45%"}, {0.9f, "90%"},
                                                   {0.999f, "99%"}, {1, "100%"},     {1.5f, "100%"},
                                                   {-0.2f, "0%"}};
    for (auto [progress, text] : cases)
        EXPECT_EQ(LoadingManager::percentageText(progress), text) << progress;
}

TEST(LoadingManager, StartUpLeadsToTheMainMenuAfterTwoSecondsWhateverWasStored) {
    for (const char* leftOver : {"", "GamePlay", "Garage"}) {
        SCOPED_TRACE(leftOver);
        Flow flow;
        if (*leftOver) engine::prefs::setString("SceneToLoad", leftOver);
        flow.open("StartupLoading");
        EXPECT_EQ(flow.sceneToLoad(), "MainMenu");
        EXPECT_FALSE(flow.active("UI/Bar"));
        EXPECT_FALSE(flow.active("UI/Percentage"));
        flow.seconds(1.9);
        EXPECT_EQ(flow.scene(), "StartupLoading");
        flow.seconds(0.1);
        flow.frame();
        EXPECT_EQ(flow.scene(), "MainMenu");
    }
}

/// A target stored for the loading scene, and what it leads to.
struct Target {
    const char* stored;  ///< nullptr: the key is missing.
    const char* reached;
    bool fixedWait;      ///< 2 s of game time, else a load over frames.
    const char* logged;  ///< Part of the error line written, or nullptr for none.
};

TEST(LoadingManager, EachTargetIsReachedItsWayAndABadOneLeadsToTheMainMenu) {
    const Target targets[] = {
        {"GamePlay", "GamePlay", true, nullptr},
        {"MainMenu", "MainMenu", true, nullptr},
        {nullptr, "MainMenu", true, nullptr},
        {"Garage", "Garage", false, nullptr},
        {"LevelSelection", "LevelSelection", false, nullptr},
        {"GameComplete", "GameComplete", false, nullptr},
        {"Kiosk", "MainMenu", true, "'Kiosk' is no scene to load"},
        {"gameplay", "MainMenu", true, "'gameplay' is no scene to load"},  // names are exact
        {"", "MainMenu", true, "'' is no scene to load"},
        {"Loading", "MainMenu", true, "'Loading' is no scene to load"},
        {"StartupLoading", "MainMenu", true, "'StartupLoading' is no scene to load"},
        {"Damaged", "MainMenu", false, "loading 'Damaged' failed"},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.stored ? t.stored : "(missing)");
        Flow flow;
        LogCapture log;
        if (t.stored) engine::prefs::setString("SceneToLoad", t.stored);
        flow.open("Loading");
        if (t.fixedWait) {
            EXPECT_FALSE(flow.active("UI/Screen"));
            EXPECT_FALSE(flow.active("UI/Bar"));  // showLoadingText is off in the fixture
            flow.seconds(1.9);
            EXPECT_EQ(flow.scene(), "Loading");
            flow.seconds(0.1);
            flow.frame();
        } else {
            // Each frame shows the screen and a whole percentage until the scene is in.
            for (int i = 0; i < 10 && flow.scene() == "Loading"; ++i) {
                EXPECT_TRUE(flow.active("UI/Screen"));
                const std::string& shown = flow.component<engine::Text>("UI/Percentage").text;
                EXPECT_TRUE(std::regex_match(shown, std::regex("(100|[1-9]?[0-9])%"))) << shown;
                EXPECT_NEAR(flow.component<engine::Slider>("UI/Bar").value(),
                            std::stof(shown) / 100, 0.01f);
                flow.frame();
            }
            flow.frame();
        }
        EXPECT_EQ(flow.scene(), t.reached);
        if (t.logged)
            EXPECT_TRUE(log.has({"FLOW: ", t.logged})) << log.all();
        else
            EXPECT_TRUE(log.errors().empty()) << log.all();
    }
}

TEST(LoadingManager, PlayWithLoadingTextShowsTheAuthoredBarThatDoesNotMove) {
    Flow flow;
    engine::prefs::setString("SceneToLoad", "GamePlay");
    ASSERT_TRUE(flow.world().loadSceneNow("Loading"));
    flow.component<LoadingManager>("UI").showLoadingText = true;
    flow.frame();
    flow.seconds(1.5);
    EXPECT_TRUE(flow.active("UI/Bar"));
    EXPECT_TRUE(flow.active("UI/Percentage"));
    EXPECT_EQ(flow.component<engine::Text>("UI/Percentage").text, "authored");
    EXPECT_EQ(flow.component<engine::Slider>("UI/Bar").value(), 0);
}

// The waits are game time: a loading scene entered at half speed takes 4 s of real time.
TEST(LoadingManager, TheFixedWaitStretchesWithTheTimeScale) {
    Flow flow;
    engine::prefs::setString("SceneToLoad", "GamePlay");
    flow.world().setTimeScale(0.5f);
    flow.open("Loading");
    flow.frames(int(3.8 * 60));
    EXPECT_EQ(flow.scene(), "Loading");
    flow.frames(int(0.3 * 60));
    EXPECT_EQ(flow.scene(), "GamePlay");
}

TEST(LoadingManager, ASecondLoadWhileOneRunsIsIgnored) {
    Flow flow;
    engine::prefs::setString("SceneToLoad", "MainMenu");
    flow.open("Loading");
    flow.component<LoadingManager>("UI").LoadScene("Garage");
    flow.frames(3);
    EXPECT_EQ(flow.scene(), "Loading");
    flow.seconds(2);
    flow.frame();
    EXPECT_EQ(flow.scene(), "MainMenu");
}

}  // namespace
}  // namespace app_flow_test
