/*
 * Checks how GameSettings gets its values and guards its shared instance. The loading tests read
 * settings from a chosen assets folder and compare them with the defaults, with a partial override
 * and with the game's own asset. The last test works on the process-wide instance through the
 * static getters and setters, and puts back what it changes.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game_common/game_settings.h"

using AdsPackage::GameSettings;

namespace {

struct OtherSettings {
    static constexpr const char* kTypeName = "SomethingElse";
    int x = 0;
    static void reflect(engine::Reflect<OtherSettings>& r) { r.field<&OtherSettings::x>("x"); }
};

// The world lives only for this call, so the returned settings are read after the world they were
// loaded in has gone.
std::unique_ptr<GameSettings> loadFrom(const std::string& folder) {
    engine::World world(engine::WorldOptions{.assetsFolder = folder});
    return GameSettings::Load();
}

}  // namespace

TEST(GameSettingsAsset, MissingOrOtherTypedResourceGivesTheDefaults) {
    (void)engine::recordOf<OtherSettings>();
    // Both folders must give a usable object with the same defaults, never a null pointer.
    for (const char* folder : {SHOPKEEP_TEST_DATA "/none", SHOPKEEP_TEST_DATA "/other"}) {
        auto s = loadFrom(folder);
        ASSERT_TRUE(s) << folder;
        EXPECT_FLOAT_EQ(s->pausedTimeScale, 0.01f) << folder;
        EXPECT_FLOAT_EQ(s->resumedTimeScale, 1.0f) << folder;
        EXPECT_EQ(s->mainMenuSceneName, "MainMenu") << folder;
        EXPECT_EQ(s->startupLoadingSceneName, "StartupLoading") << folder;
        EXPECT_FALSE(s->buttonClickSound) << folder;
    }
}

TEST(GameSettingsAsset, ShippedResourceOverridesOnlyWhatItNames) {
    // Two values differ from the defaults here, the menu name and 0.05 for the paused scale; the
    // resumed scale stays at 1.
    auto s = loadFrom(SHOPKEEP_TEST_DATA "/shipped");
    EXPECT_EQ(s->mainMenuSceneName, "Menu2");
    EXPECT_FLOAT_EQ(s->pausedTimeScale, 0.05f);
    EXPECT_EQ(s->gamePlaySceneName, "GamePlay");
    EXPECT_FLOAT_EQ(s->resumedTimeScale, 1.0f);
}

TEST(GameSettingsAsset, TheGamesOwnAssetNamesItsFourInterfaceSounds) {
    auto s = loadFrom(SHOPKEEP_ASSETS_DIR);
    struct Case {
        const char* field;
        // A reference into the loaded settings, so those must outlive the table.
        const AdsPackage::Clip& clip;
        const char* sound;
    } cases[] = {
        {"buttonClickSound", s->buttonClickSound, "button_click"},
        {"coinsCountingSound", s->coinsCountingSound, "coins_counting"},
        {"successfulEventSound", s->successfulEventSound, "successful_event"},
        {"unsuccessfulEventSound", s->unsuccessfulEventSound, "unsuccessful_event"},
    };
    for (const Case& c : cases) {
        // Stops the test before an empty clip is dereferenced below.
        ASSERT_TRUE(c.clip) << c.field << " names no sound";
        EXPECT_EQ(c.clip->name(), c.sound) << c.field;
        EXPECT_GT(c.clip->frames(), 0) << c.field;
    }
}

TEST(GameSettingsAsset, InstanceIsOneObjectAndSettersWriteOnlyChanges) {
    GameSettings& a = GameSettings::Instance();
    EXPECT_EQ(&a, &GameSettings::Instance());

    // Counted relative to the current value, because other tests in the same process may already
    // have changed the shared instance.
    const int changes = a.changeCount();
    const float paused = GameSettings::getPausedTimeScale();
    GameSettings::SetPausedTimeScale(paused);
    GameSettings::SetGarageSceneName(GameSettings::getGarageSceneName());
    GameSettings::SetButtonClickSound(GameSettings::getButtonClickSound());
    EXPECT_EQ(a.changeCount(), changes);

    GameSettings::SetPausedTimeScale(paused + 0.5f);
    EXPECT_EQ(a.changeCount(), changes + 1);
    EXPECT_FLOAT_EQ(GameSettings::getPausedTimeScale(), paused + 0.5f);
    // Restores the shared value for later tests; this write counts as a change too, so it comes
    // after the count checks.
    GameSettings::SetPausedTimeScale(paused);
}
