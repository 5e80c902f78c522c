// The menus' buttons: each change of scene stores its target under "SceneToLoad" and loads the
// loading scene; the outside links go to the system's opener.
#include <functional>

#include "app_flow/garage_manager.h"
#include "app_flow/main_menu_button_handler.h"
#include "app_flow/selection_screens_manager.h"
#include "engine_interface/platform.h"
#include "engine_interface/prefs.h"
#include "game_common/button_feedback.h"
#include "tests/app_flow/menu_scene.h"
#include "tests/support/ads_recorder.h"
#include "tests/support/recording_opener.h"

namespace {

using namespace AdsPackage;

// Stands in for the analytics handler: records what reaches it.
class Recorder : public GameEventPoster {
public:
    static constexpr const char* kTypeName = "MenuTestRecorder";
    // Kept in order of arrival, so comparing the whole list also catches an extra, repeated or
    // misplaced event.
    std::vector<GameEvent> events;
    void PostEvent(GameEvent event) override { events.push_back(event); }
};

// Runs a menu action in its own scene and checks the three things it leaves behind: the call to
// the ad policy, the stored target and the move to the loading scene. A Case describes one such
// action, and check() loads the scene afresh for it, so cases do not depend on their order.
class SceneChanges : public menu_test::MenuScene {
protected:
    struct Case {
        const char* name;
        const char* scene;
        std::function<void()> act;
        const char* target;
        // True where the action must report going home to the ad policy exactly once; otherwise it
        // must not report it at all.
        bool backToHome;
    };
    void check(const Case& c) {
        SCOPED_TRACE(c.name);
        load(c.scene);
        // A marker that is no expected target: without it, a value left by the previous case could
        // pass for one the action stored.
        engine::prefs::setString("SceneToLoad", "unchanged");
        // Created after the load so that the recorder belongs to the scene under test, and new for
        // each case so that its count covers this action alone.
        auto& services = engine::createObject("Services");
        auto& ads = services.addComponent<AdsRecorder>();
        AdMoments::Instance = &ads;
        c.act();
        // Read before the scene change, which takes the recorder with the scene.
        EXPECT_EQ(ads.backToHome, c.backToHome ? 1 : 0);
        EXPECT_EQ(engine::prefs::getString("SceneToLoad"), c.target);
        EXPECT_EQ(sceneAfterFrame(), "Loading");
    }
};

TEST_F(SceneChanges, EveryMenuButtonGoesThroughTheLoadingScene) {
    // These look the handlers up when the action runs, not when the table is built: the objects
    // exist only once check() has loaded their scene.
    auto menu = [] { return engine::findObjectOfType<MainMenuButtonHandler>(); };
    auto selection = [] { return SelectionScreensManager::Instance.get(); };
    auto garage = [] { return GarageManager::Instance.get(); };
    // The method name does not tell the target: startLevelSelection() leads to GamePlay from the
    // main menu but to LevelSelection from the garage.
    const Case cases[] = {
        {"play", "main_menu", [&] { menu()->startLevelSelection(); }, "GamePlay", false},
        {"garage", "main_menu", [&] { menu()->startGarage(); }, "Garage", false},
        {"level start", "level_selection", [&] { selection()->startGamePlay(); }, "GamePlay",
         false},
        {"selection home", "level_selection", [&] { selection()->backToMainMenu(); }, "MainMenu",
         true},
        {"selection garage", "level_selection", [&] { selection()->backToGarage(); }, "Garage",
         false},
        {"garage on", "garage", [&] { garage()->startLevelSelection(); }, "LevelSelection", false},
        {"garage play", "garage", [&] { garage()->startGamePlay(); }, "GamePlay", false},
        {"garage home", "garage", [&] { garage()->backToMainMenu(); }, "MainMenu", true},
    };
    for (const Case& c : cases)
        check(c);
}

TEST_F(SceneChanges, WithoutAnAdPolicyGoingHomeStillGoesHome) {
    load("level_selection");
    AdMoments::Instance = nullptr;
    SelectionScreensManager::Instance->backToMainMenu();
    EXPECT_EQ(engine::prefs::getString("SceneToLoad"), "MainMenu");
    EXPECT_EQ(sceneAfterFrame(), "Loading");
}

TEST_F(SceneChanges, TheMainMenuLinksAndTheirEvents) {
    load("main_menu");
    auto& recorder = engine::createObject("Analytics").addComponent<Recorder>();
    GameEventPoster::Instance = &recorder;
    RecordingOpener opener;
    auto& menu = *engine::findObjectOfType<MainMenuButtonHandler>();
    menu.moreAppsButtonPressed();
    menu.privacyPolicyButtonPressed();
    menu.rateUsButtonPressed();
    menu.startLevelSelection();
    // Four events but three opener calls: play posts its event and changes the scene without
    // opening a link.
    EXPECT_EQ(recorder.events,
              (std::vector<GameEvent>{GameEvent::MoreGameBtn, GameEvent::PrivacyBtn,
                                      GameEvent::RateUsBtn, GameEvent::PlayBtn}));
    EXPECT_EQ(opener.waitForCalls(3),
              (std::vector<std::vector<std::string>>{
                  {"https://play.google.com/store/apps/developer?id=Quorvane"},
                  {"https://quorvane.blogspot.com/p/privacy-policy.html"},
                  {"market://details?id=" + engine::platform::applicationId()},
              }));
    // The rate dialog's own button moves this counter, to -2 in the rate-us tests; the menu's
    // button leaves it at 0.
    EXPECT_EQ(engine::prefs::getInt("RateUsDialogCount"), 0) << "the menu's rate button counts";
    // Instance is static and outlives the test, while the recorder goes with this test's world, so
    // the pointer is cleared before later tests can post to it.
    GameEventPoster::Instance = nullptr;
}

TEST_F(SceneChanges, WithoutAnalyticsTheButtonsStillWork) {
    load("main_menu");
    GameEventPoster::Instance = nullptr;
    RecordingOpener opener;
    engine::findObjectOfType<MainMenuButtonHandler>()->rateUsButtonPressed();
    EXPECT_EQ(opener.waitForCalls(1).size(), 1u);
}

}  // namespace
