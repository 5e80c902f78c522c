// The dialogs around play: the pause screen, the back key's exit dialog, the game-complete
// screen, and the hand-over to the loading scene that each of their ways out takes.
#include "app_flow/exit_dialog_button_handler.h"
#include "app_flow/game_back_handler.h"
#include "app_flow/game_complete_button_handler.h"
#include "app_flow/game_play_button_handler.h"
#include "app_flow/sound_manager.h"
#include "engine/audio/audio_module.h"
#include "engine/sdk/analytics_service.h"
#include "engine_interface/platform.h"
#include "engine_interface/ui.h"
#include "game_common/game_settings.h"
#include "level_play/game_manager.h"
#include "tests/app_flow/app_flow_fixture.h"
#include "tests/support/ads_recorder.h"
#include "tests/support/log_capture.h"

namespace app_flow_test {
namespace {

using AdsPackage::ExitDialogButtonHandler;
using AdsPackage::GameBackHandler;
using AdsPackage::GameCompleteButtonHandler;
using AdsPackage::GamePlayButtonHandler;

// Returns the events recorded after the first `seen` and moves `seen` to the end, so a later call
// gives just what came in between. With `seen` at 5 and 7 events recorded, the last two are
// returned and `seen` becomes 7. The min keeps the start inside the list when it is shorter than
// `seen`; the result is then empty.
std::vector<std::string> eventsSince(size_t& seen) {
    auto all = engine::analytics::recordedEvents();
    std::vector<std::string> since(all.begin() + long(std::min(seen, all.size())), all.end());
    seen = all.size();
    return since;
}

using Events = std::vector<std::string>;

// The pause asks for the pause advert, home for the back-to-home one, and the loading scene for
// the loading one when it prepares the gameplay scene; restart asks for none of its own.
TEST(AdMoments, PauseHomeAndLoadingTheGameAnnounceTheirAdverts) {
    Flow flow;
    flow.open("GamePlay");
    auto& ads = engine::createObject("Ads").addComponent<AdsRecorder>();
    // The recorder has to outlive two scene changes, to Loading and back to GamePlay, because its
    // counts are read after them.
    engine::keepAcrossLoads(ads.object());
    AdMoments::Instance = &ads;
    auto& play = flow.component<GamePlayButtonHandler>("Play");
    play.PauseBtnClicked();
    EXPECT_EQ(ads.pause, 1);
    play.RestartBtnClicked();
    EXPECT_EQ(ads.backToHome, 0);
    flow.frame();
    ASSERT_EQ(flow.scene(), "Loading");
    // The frame before this one made the switch to Loading; the advert is expected once that scene
    // has run a frame of its own.
    flow.frame();
    EXPECT_EQ(ads.loading, 1);
    flow.seconds(2);
    flow.frame();
    ASSERT_EQ(flow.scene(), "GamePlay");
    // Looked up again because GamePlay has been loaded anew: `play` refers to the handler of the
    // earlier load.
    flow.component<GamePlayButtonHandler>("Play").BackToHomeBtnClicked();
    EXPECT_EQ(ads.backToHome, 1);
    // Still the one from the restart: no frame has run since the home button, so its loading scene
    // has not come up yet.
    EXPECT_EQ(ads.loading, 1);
    // The pointer is static while the recorder belongs to this test's world, so it must not stay
    // set once the test is over.
    AdMoments::Instance = nullptr;
}

TEST(PauseScreen, PausesAndMutesThenResumes) {
    Flow flow;
    flow.open("GamePlay");
    // Events recorded so far, by opening the scene or by earlier tests, are skipped by starting
    // from the present count.
    size_t seen = engine::analytics::recordedEvents().size();
    auto& pause = flow.component<GamePlayButtonHandler>("Play");
    pause.PauseBtnClicked();
    EXPECT_TRUE(flow.active("Play/PauseScreen"));
    // Paused means a time scale of 0.01, not 0, so game time still creeps forward.
    EXPECT_FLOAT_EQ(flow.timeScale(), 0.01f);
    EXPECT_EQ(engine::audio::listenerVolume(), 0);
    EXPECT_EQ(eventsSince(seen), Events{"PauseBtn"});
    pause.ResumeBtnClicked();
    EXPECT_FALSE(flow.active("Play/PauseScreen"));
    EXPECT_FLOAT_EQ(flow.timeScale(), 1);
    EXPECT_EQ(engine::audio::listenerVolume(), 1);
    EXPECT_EQ(eventsSince(seen), Events{"ResumeBtn"});

    LogCapture log;
    // The resume above put the time scale back to 1, so the 0.01 below can come from this second
    // pause alone, even though there is no screen to show.
    pause.pauseScreen = nullptr;
    pause.PauseBtnClicked();  // the rest of the pause still happens
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Pause Screen Missing!!!"});
    EXPECT_FLOAT_EQ(flow.timeScale(), 0.01f);
    EXPECT_EQ(eventsSince(seen), Events{"PauseBtn"});
}

TEST(PauseScreen, RestartAndHomeGoThroughTheLoadingSceneAtFullSpeedAndVolume) {
    // Each way out is a member function pointer with the scene it should end in. Both start from a
    // paused, muted game, so the checks on speed and volume show that the button itself undoes the
    // pause.
    const std::pair<void (GamePlayButtonHandler::*)(), const char*> ways[] = {
        {&GamePlayButtonHandler::RestartBtnClicked, "GamePlay"},
        {&GamePlayButtonHandler::BackToHomeBtnClicked, "MainMenu"}};
    for (auto [button, target] : ways) {
        SCOPED_TRACE(target);
        Flow flow;
        flow.open("GamePlay");
        auto& pause = flow.component<GamePlayButtonHandler>("Play");
        pause.PauseBtnClicked();
        (pause.*button)();
        // The press stores the target's name at once, but the scene changes with the next frame.
        // Loading comes first, and the stored target follows about two seconds later.
        EXPECT_EQ(flow.sceneToLoad(), target);
        EXPECT_FLOAT_EQ(flow.timeScale(), 1);
        EXPECT_EQ(engine::audio::listenerVolume(), 1);
        flow.frame();
        EXPECT_EQ(flow.scene(), "Loading");
        flow.seconds(2);
        flow.frame();
        EXPECT_EQ(flow.scene(), target);
    }
}

// Two buttons in the frame of a scene change (a second finger, a double tap): the first one's
// load stands and the second changes nothing.
TEST(PauseScreen, ASecondTapDuringASceneChangeStartsNoSecondLoad) {
    Flow flow;
    flow.open("GamePlay");
    auto& pause = flow.component<GamePlayButtonHandler>("Play");
    pause.PauseBtnClicked();
    // Taken after the pause so that PauseBtn is left out. The empty list expected below also means
    // that restart records no event.
    size_t seen = engine::analytics::recordedEvents().size();
    pause.RestartBtnClicked();
    pause.BackToHomeBtnClicked();
    // Home would have stored MainMenu, as the test above shows, so GamePlay here means the second
    // press did not overwrite the first one's target.
    EXPECT_EQ(flow.sceneToLoad(), "GamePlay");
    EXPECT_EQ(eventsSince(seen), Events{});  // no HomeBtn: home did not happen
    flow.frame();
    EXPECT_EQ(flow.scene(), "Loading");
}

TEST(BackKey, OpensTheExitDialogWithTheTextOfItsScene) {
    const std::pair<const char*, const char*> scenes[] = {
        {"MainMenu", "Are You Sure You Want To Exit?"},
        {"GamePlay", "Are You Sure You Want To Move To Main Menu?"},
        {"Garage", "Are You Sure You Want To Move To Main Menu?"},
        {"GameComplete", "Are You Sure You Want To Move To Main Menu?"}};
    for (auto [scene, text] : scenes) {
        SCOPED_TRACE(scene);
        // A new world for each scene keeps an open dialog and its slowed time from reaching the
        // next round.
        Flow flow;
        flow.open(scene);
        flow.backKey();
        ASSERT_TRUE(GameBackHandler::Instance);
        EXPECT_TRUE(GameBackHandler::Instance->isDialogOpen);
        EXPECT_EQ(flow.component<engine::Text>("ExitDialog/MainText").text, text);
        EXPECT_FLOAT_EQ(flow.timeScale(), 0.01f);
    }
}

TEST(BackKey, ASecondBackKeyAndTheNoButtonCloseTheDialogAndRestoreTime) {
    Flow flow;
    flow.open("GamePlay");
    flow.backKey();
    // The helper releases the key and runs a frame before it returns, so this counts as a new
    // press and not as the first one still held.
    flow.backKey();
    EXPECT_EQ(engine::findByPath("ExitDialog"), nullptr);
    EXPECT_FALSE(GameBackHandler::Instance->isDialogOpen);
    EXPECT_FLOAT_EQ(flow.timeScale(), 1);

    flow.backKey();
    flow.component<ExitDialogButtonHandler>("ExitDialog").ExitNoPressed();
    // Pressing the button directly runs no frame, unlike the back key helper, so one is run before
    // the dialog object is looked for.
    flow.frame();
    EXPECT_EQ(engine::findByPath("ExitDialog"), nullptr);
    EXPECT_FALSE(GameBackHandler::Instance->isDialogOpen);
    EXPECT_FLOAT_EQ(flow.timeScale(), 1);
    EXPECT_EQ(flow.scene(), "GamePlay");

    // Over the pause screen, closing the dialog leaves the game paused under it.
    flow.component<GamePlayButtonHandler>("Play").PauseBtnClicked();
    // The dialog opens at 0.01 here, not at 1 as above. Closing it has to give back the scale it
    // found: a fixed 1 would set the game running under the pause screen.
    flow.backKey();
    flow.component<ExitDialogButtonHandler>("ExitDialog").ExitNoPressed();
    EXPECT_FLOAT_EQ(flow.timeScale(), 0.01f);
    // The same check for the other way of closing: the first key opens the dialog again and the
    // second closes it.
    flow.backKey();
    flow.backKey();
    EXPECT_FLOAT_EQ(flow.timeScale(), 0.01f);
    EXPECT_TRUE(flow.active("Play/PauseScreen"));
}

TEST(BackKey, YesLeadsToTheMainMenuOrQuitsInIt) {
    Flow flow;
    flow.open("GamePlay");
    flow.component<GamePlayButtonHandler>("Play").PauseBtnClicked();  // muted under the dialog
    flow.backKey();
    flow.component<ExitDialogButtonHandler>("ExitDialog").ExitYesPressed();
    EXPECT_EQ(flow.sceneToLoad(), "MainMenu");
    EXPECT_FLOAT_EQ(flow.timeScale(), 1);
    // Yes has to lift more than the dialog's slowed time: the sound was muted by the pause screen
    // beneath it, and the main menu must not start silent.
    EXPECT_EQ(engine::audio::listenerVolume(), 1);
    flow.frame();
    EXPECT_EQ(flow.scene(), "Loading");
    flow.seconds(2);
    flow.frame();
    ASSERT_EQ(flow.scene(), "MainMenu");
    // Checked before the second Yes, so that the request found below can be put down to the press
    // made in the main menu.
    EXPECT_FALSE(engine::platform::quitRequested());

    LogCapture log;
    flow.backKey();
    flow.component<ExitDialogButtonHandler>("ExitDialog").ExitYesPressed();
    EXPECT_TRUE(engine::platform::quitRequested());
    EXPECT_TRUE(log.has({"Quitting Application"})) << log.all();
    EXPECT_EQ(flow.sceneToLoad(), "MainMenu");
}

// 22050 samples at a rate of 22050 make one second of sound, long enough to be still playing when
// a test looks a few frames after it started.
AdsPackage::Clip tone(const char* name) {
    return {engine::AudioClip::fromSamples(name, 22050, 1, std::vector<int16_t>(22050, 8192)), ""};
}

// Only the won level's sound is set: it plays for a won level and nothing plays for a lost one.
TEST(GameComplete, ShowsTheWonOrTheLostScreenWithItsSound) {
    using AdsPackage::GameSettings;
    // The sounds are static settings shared with other tests, so the ones found here are kept and
    // put back at the end.
    const AdsPackage::Clip wonBefore = GameSettings::getSuccessfulEventSound();
    const AdsPackage::Clip lostBefore = GameSettings::getUnSuccessfulEventSound();
    GameSettings::SetSuccessfulEventSound(tone("won"));
    GameSettings::SetUnSuccessfulEventSound({});
    for (auto status : {LevelCompleteStatus::Successful, LevelCompleteStatus::Fail}) {
        const bool won = status == LevelCompleteStatus::Successful;
        SCOPED_TRACE(won ? "won" : "lost");
        Flow flow;
        // Set before the scene opens, because its first frame already has to show the screen that
        // fits the status.
        GameManager::levelCompleteStatus = status;
        flow.world().setTimeScale(0.01f);  // as the level's end left it
        flow.open("GameComplete");
        EXPECT_EQ(flow.active("Complete/Won"), won);
        EXPECT_EQ(flow.active("Complete/Lost"), !won);
        // The count comes from this round's own world, so the tone of the won round cannot be
        // counted in the lost one.
        EXPECT_EQ(flow.world().module<engine::audio::AudioModule>()->mixer().playingCount(),
                  won ? 1 : 0);
    }
    GameSettings::SetSuccessfulEventSound(wonBefore);
    GameSettings::SetUnSuccessfulEventSound(lostBefore);
}

// The cases follow one rule: the selected level plus one, held between 0 and the total minus one.
// For 3 of 10 that gives 4; for 9 of 10 it gives 10, held to 9; for 7 of 3 it gives 8, held to 2;
// and for -4 it gives -3, raised to 0.
TEST(GameComplete, NextLevelIsTheOneAfterTheLastPlayedButNotPastTheLast) {
    struct Case {
        int selected;
        int totalLevels;  ///< -1: never stored.
        int next;
    };
    const Case cases[] = {{0, 10, 1}, {3, 10, 4}, {9, 10, 9}, {8, -1, 9},
                          {9, -1, 9}, {7, 3, 2},  {-4, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + " of " + std::to_string(c.totalLevels));
        Flow flow;
        engine::prefs::setInt("SelectedLevel", c.selected);
        // With -1 the key is left out of the fresh store, and the handler is expected to fall back
        // on 10 levels: 8 then leads to 9, and 9 stays.
        if (c.totalLevels >= 0) engine::prefs::setInt("TotalLevels", c.totalLevels);
        GameManager::levelCompleteStatus = LevelCompleteStatus::Successful;
        flow.world().setTimeScale(0.01f);
        flow.open("GameComplete");
        EXPECT_EQ(flow.component<GameCompleteButtonHandler>("Complete").totalLevels,
                  c.totalLevels >= 0 ? c.totalLevels : 10);
        flow.component<GameCompleteButtonHandler>("Complete").NextLevelBtnClicked();
        EXPECT_EQ(engine::prefs::getInt("SelectedLevel"), c.next);
        // Next goes to the level selection, not straight into play; the new level is handed over
        // through the stored SelectedLevel.
        EXPECT_EQ(flow.sceneToLoad(), "LevelSelection");
        EXPECT_FLOAT_EQ(flow.timeScale(), 1);
    }
}

TEST(GameComplete, RestartAndHomeLeaveThePauseOfTheLevelsEnd) {
    const std::pair<void (GameCompleteButtonHandler::*)(), const char*> ways[] = {
        {&GameCompleteButtonHandler::RestartBtnClicked, "GamePlay"},
        {&GameCompleteButtonHandler::BackToHomeBtnClicked, "MainMenu"}};
    for (auto [button, target] : ways) {
        SCOPED_TRACE(target);
        Flow flow;
        engine::prefs::setInt("SelectedLevel", 4);
        GameManager::levelCompleteStatus = LevelCompleteStatus::Fail;
        flow.world().setTimeScale(0.01f);
        // Muted as well as slowed, so that the full volume expected below has to come from the
        // button.
        engine::audio::setListenerVolume(0);
        flow.open("GameComplete");
        (flow.component<GameCompleteButtonHandler>("Complete").*button)();
        EXPECT_EQ(flow.sceneToLoad(), target);
        // Restart plays the same level again and home leaves the choice alone, so the 4 stored
        // above must still be there.
        EXPECT_EQ(engine::prefs::getInt("SelectedLevel"), 4);
        EXPECT_FLOAT_EQ(flow.timeScale(), 1);
        EXPECT_EQ(engine::audio::listenerVolume(), 1);
        flow.frame();
        EXPECT_EQ(flow.scene(), "Loading");
    }
}

// The sound manager is made once, by the first scene that lists it, and clicks the buttons of
// every scene loaded after it; one that a scene brings along (the garage's here) stays idle.
TEST(SoundManagerAcrossScenes, OneManagerClicksTheButtonsOfEachNewScene) {
    AdsPackage::GameSettings::SetButtonClickSound(tone("click"));
    Flow flow;
    LogCapture log;
    flow.open("MainMenu");
    // Kept as a plain pointer so that each later scene can be checked for the very same manager,
    // not merely for having one.
    auto* manager = AdsPackage::SoundManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    for (const char* scene : {"Garage", "GamePlay"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(flow.world().loadSceneNow(scene));
        flow.frames(2);
        EXPECT_EQ(AdsPackage::SoundManager::Instance.get(), manager);
        // Stopped first, so that a click still sounding from the scene before cannot pass for the
        // one this press should start.
        manager->buttonClickAudioSource->stop();
        // `scene` is a character pointer; wrapping the literal in a string makes this compare the
        // text and not the addresses.
        std::string root = scene == std::string("Garage") ? "Garage" : "Play";
        ASSERT_TRUE(flow.component<engine::Button>(root + "/Btn").press());
        EXPECT_TRUE(manager->buttonClickAudioSource->isPlaying());
    }
    // One message for three scenes: it comes from the manager the garage brings along, which finds
    // the first one already in place.
    EXPECT_EQ(log.others(), std::vector<std::string>{"Already Instance defined"});
    AdsPackage::GameSettings::SetButtonClickSound({});
}

}  // namespace
}  // namespace app_flow_test
