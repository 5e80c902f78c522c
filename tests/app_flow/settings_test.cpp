// The player's settings on the real scenes, as the program runs them: each change on the settings
// screen is applied at once and kept, the next run starts with them applied (from the main menu's
// gear or the pause screen's), resetting progress waits for its confirmation and leaves a fresh
// install's store with the settings, and the back key closes the screen, not the exit dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine/prefs/prefs_store.h"
#include "engine_interface/audio.h"
#include "engine_interface/input.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/time.h"
#include "engine_interface/ui.h"
#include "game_common/own_keys.h"
#include "game_common/player_settings.h"
#include "shop_trading/ledger.h"
#include "tests/prefs/stored_file.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kFrame = 1 / 60.f;
constexpr const char* kWindow = "SettingsScreen/Window";

class Settings : public ::testing::Test {
protected:
    Settings() { startRun(); }
    ~Settings() override { endRun(); }

    /// A run of the app on the folder, as the program starts one: its world, then the stored
    /// settings applied. The engine's process-wide settings start as a new process has them.
    void startRun() {
        engine::audio::setGroupVolume(engine::AudioGroup::Music, 1);
        engine::audio::setGroupVolume(engine::AudioGroup::Effects, 1);
        engine::screen::setFrameCap(60);
        engine::screen::setFullscreen(false);
        world = makeAppWorld(folder.path());
        engine::time::setTimeScale(1);
        engine::audio::setListenerVolume(1);
        PlayerSettings::applyStored();
    }
    void endRun() {
        if (!world) return;
        world->shutdown();
        world.reset();
    }
    void load(const char* scene) {
        ASSERT_TRUE(world->loadSceneNow(scene));
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world->frame(kFrame);
    }
    static engine::Object& at(const std::string& path) {
        engine::Object* o = engine::findByPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    static bool exists(const std::string& path) { return engine::findByPath(path) != nullptr; }
    static std::string text(const std::string& path) {
        return at(path).getComponent<engine::Text>()->text;
    }
    void press(const std::string& path) {
        std::string reason;
        ASSERT_TRUE(at(path).getComponent<engine::Button>()->press(&reason)) << reason;
        frames(1);
    }
    static engine::Slider& slider(const char* row) {
        return *at(std::string(kWindow) + "/" + row + "/Slider").getComponent<engine::Slider>();
    }
    /// The turn a one-unit drag on a track pad makes under the look settings.
    engine::Vec2 lookOfAUnitDrag() {
        auto* input = world->module<engine::InputModule>();
        input->addTouchLook({1, 1});
        return engine::input::playerInput().look;
    }
    void openFromTheMainMenu() {
        engine::prefs::setInt("WelcomeBonusClaimed", 1);
        load("MainMenu");
        press("MainMenuUI/BottomRow/SettingsBtn");
    }
    void openFromThePauseScreen() {
        engine::prefs::setInt("startanimation", 1);
        engine::prefs::setInt("GuideLine", 1);
        load("GamePlay");
        press("GameplayUI/GamePanel/PauseBtn");
        press("GameplayUI/PauseScreen/Window/SettingsBtn");
    }

    TempFolder folder;
    std::unique_ptr<engine::World> world;
};

TEST_F(Settings, EachChangeIsAppliedAtOnceAndTheNextRunStartsWithItApplied) {
    openFromTheMainMenu();
    ASSERT_TRUE(exists("SettingsScreen"));
    EXPECT_EQ(text(std::string(kWindow) + "/Music/Value"), "100%");
    slider("Music").setValue(40);
    slider("Effects").setValue(70);
    slider("Sensitivity").setValue(148);  // held to whole steps of 5 %
    EXPECT_FLOAT_EQ(engine::audio::groupVolume(engine::AudioGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(engine::audio::groupVolume(engine::AudioGroup::Effects), 0.7f);
    EXPECT_EQ(lookOfAUnitDrag(), engine::Vec2(1.5f, 1.5f));
    press(std::string(kWindow) + "/InvertLook/Button");
    EXPECT_EQ(lookOfAUnitDrag(), engine::Vec2(1.5f, -1.5f));
    while (text(std::string(kWindow) + "/FrameCap/Button/Label") != "UNCAPPED")
        press(std::string(kWindow) + "/FrameCap/Button");
    EXPECT_EQ(engine::screen::frameCap(), 0);
    press(std::string(kWindow) + "/Fullscreen/Button");
    EXPECT_TRUE(engine::screen::fullscreen());
    const std::vector<std::string> shown = {
        text(std::string(kWindow) + "/Music/Value"),
        text(std::string(kWindow) + "/Effects/Value"),
        text(std::string(kWindow) + "/Sensitivity/Value"),
        text(std::string(kWindow) + "/InvertLook/Button/Label"),
        text(std::string(kWindow) + "/FrameCap/Button/Label"),
        text(std::string(kWindow) + "/Fullscreen/Button/Label")};
    EXPECT_EQ(shown, (std::vector<std::string>{"40%", "70%", "150%", "ON", "UNCAPPED", "ON"}));
    press(std::string(kWindow) + "/BackBtn");
    EXPECT_FALSE(exists("SettingsScreen"));
    endRun();

    startRun();
    EXPECT_FLOAT_EQ(engine::audio::groupVolume(engine::AudioGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(engine::audio::groupVolume(engine::AudioGroup::Effects), 0.7f);
    EXPECT_EQ(engine::screen::frameCap(), 0);
    EXPECT_TRUE(engine::screen::fullscreen());
    openFromThePauseScreen();
    EXPECT_EQ(lookOfAUnitDrag(), engine::Vec2(1.5f, -1.5f));
    EXPECT_EQ(slider("Music").value(), 40);
    EXPECT_EQ(slider("Sensitivity").value(), 150);
    EXPECT_EQ(text(std::string(kWindow) + "/FrameCap/Button/Label"), "UNCAPPED");
    EXPECT_EQ(text(std::string(kWindow) + "/InvertLook/Button/Label"), "ON");
    // The pause screen's mute is the listener's: the player's volumes stay under it.
    EXPECT_EQ(engine::audio::listenerVolume(), 0);
    press(std::string(kWindow) + "/BackBtn");
    press("GameplayUI/PauseScreen/Window/ResumeBtn");
    EXPECT_EQ(engine::audio::listenerVolume(), 1);
    EXPECT_FLOAT_EQ(engine::audio::groupVolume(engine::AudioGroup::Music), 0.4f);
}

// Everything of the game's goes, the player's settings stay: the next start is a first start,
// with its grant, its welcome bonus and empty books.
TEST_F(Settings, ResettingProgressWaitsForItsConfirmationAndLeavesAFreshInstallWithTheSettings) {
    for (const char* key : {"TotalCoins", "StartingCoin", "quantity03", "UnlockedLevelsCount",
                            "UnlockedVehicle1", "startanimation", "GuideLine"})
        engine::prefs::setInt(key, 7);
    PlayerSettings::setMusicVolume(30);
    Ledger::recordDeal(DealSide::Buyer, 0, 3, "Milk", 12, 10);
    Ledger::recordCoins(1000, 2012);
    openFromTheMainMenu();
    press(std::string(kWindow) + "/ResetBtn");
    EXPECT_TRUE(at("SettingsScreen/ConfirmPanel").activeSelf());
    press("SettingsScreen/ConfirmPanel/Window/NoBtn");
    EXPECT_FALSE(at("SettingsScreen/ConfirmPanel").activeSelf());
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 7) << "no is no";
    EXPECT_EQ(Ledger::shownDeals(), 1);

    press(std::string(kWindow) + "/ResetBtn");
    press("SettingsScreen/ConfirmPanel/Window/YesBtn");
    std::vector<std::string> keys = engine::prefs::keys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"SceneToLoad", "Settings.MusicVolume"}));
    EXPECT_EQ(engine::prefs::rowCount(OwnKeys::LEDGER().name), 0);
    EXPECT_EQ(engine::prefs::rowCount(OwnKeys::COIN_HISTORY().name), 0);
    for (int i = 0; i < 4 * 60 && engine::scenes::activeName() != "MainMenu"; ++i)
        frames(1);
    EXPECT_EQ(engine::scenes::activeName(), "MainMenu");
    frames(2);
    EXPECT_TRUE(at("MainMenuUI/WelcomeBonusDialog").activeSelf()) << "offered as on a first start";
    endRun();

    StoredFile file = readStoredFile(folder.file("prefs.sqlite3"));
    EXPECT_EQ(file.intAt("TotalCoins"), -1);
    EXPECT_EQ(file.intAt("quantity03"), -1);
    EXPECT_EQ(file.intAt("Settings.MusicVolume"), 30);
    startRun();
    EXPECT_EQ(Ledger::shownDeals(), 0);
    EXPECT_FLOAT_EQ(engine::audio::groupVolume(engine::AudioGroup::Music), 0.3f);
}

// From the pause screen the reset leads to the main menu as HOME does: unpaused and unmuted.
TEST_F(Settings, ResettingFromThePauseScreenLeavesForTheMainMenuUnpaused) {
    openFromThePauseScreen();
    EXPECT_FLOAT_EQ(engine::time::timeScale(), 0.01f);
    press(std::string(kWindow) + "/ResetBtn");
    press("SettingsScreen/ConfirmPanel/Window/YesBtn");
    EXPECT_EQ(engine::prefs::getString("SceneToLoad"), "MainMenu");
    EXPECT_FLOAT_EQ(engine::time::timeScale(), 1);
    EXPECT_EQ(engine::audio::listenerVolume(), 1);
    EXPECT_EQ(engine::scenes::activeName(), "Loading");
}

// While the screen is open the back key is its own: it closes the confirmation, then the
// screen; the scene's back key opens the exit dialog again afterwards.
TEST_F(Settings, TheBackKeyClosesTheScreenNotTheExitDialog) {
    openFromThePauseScreen();
    press(std::string(kWindow) + "/ResetBtn");
    engine::input::inject::tapKey("Escape");
    frames(2);
    EXPECT_FALSE(at("SettingsScreen/ConfirmPanel").activeSelf());
    EXPECT_TRUE(exists("SettingsScreen"));
    EXPECT_FALSE(exists("ExitDialog"));
    engine::input::inject::tapKey("Escape");
    frames(2);
    EXPECT_FALSE(exists("SettingsScreen"));
    EXPECT_FALSE(exists("ExitDialog"));
    engine::input::inject::tapKey("Escape");
    frames(2);
    EXPECT_TRUE(exists("ExitDialog"));
}

}  // namespace
