// Live reload on the running shop: files changed on disk are seen through the file
// notifications at the start of the next frame, checked, and taken in place or kept out.
#include "engine/authoring/live_reload.h"

#include <algorithm>

#include "engine/input/input_injection.h"
#include "engine/prefs/prefs_store.h"
#include "engine_interface/player.h"
#include "engine_interface/scenes.h"
#include "game_common/game_settings.h"
#include "shop_trading/queue_customer.h"
#include "tests/authoring/authoring_fixture.h"

namespace authoring_test {
namespace {

class LiveReloadShop : public Shop {
protected:
    LiveReloadShop()
        : reload(world->addModule(std::make_unique<engine::LiveReload>(assetsFolder()))) {}
    static engine::PlayerCharacter& player() {
        auto* p = engine::findObjectOfType<engine::PlayerCharacter>();
        if (!p) throw std::runtime_error("no player");
        return *p;
    }
    static engine::ThirdPersonCamera& rig() {
        auto* r = engine::findObjectOfType<engine::ThirdPersonCamera>();
        if (!r) throw std::runtime_error("no camera rig");
        return *r;
    }
    int rootsNamed(const std::string& name) const {
        int n = 0;
        for (engine::Object* root : world->roots())
            n += root->name() == name;
        return n;
    }
    engine::LiveReload& reload;
};

TEST_F(LiveReloadShop, WatchesTheAssetsFolder) {
    EXPECT_TRUE(reload.watching());
}

// The player's own template made faster: the scene is built anew with it, while the coins and
// every other stored value, where the player walked to, the view's turn and the time scale stay.
TEST_F(LiveReloadShop, AChangedTemplateIsTakenInPlaceKeepingWhatWasPlayed) {
    load();
    engine::input::inject::keyDown("W");
    play(0.8);
    engine::input::inject::keyUp("W");
    rig().yaw = 37;
    engine::prefs::setInt("TotalCoins", 1234);
    engine::time::setTimeScale(0.5f);
    play(0.5);
    const engine::Vec3 walkedTo = player().transform().position();
    ASSERT_GT(glm::length(walkedTo - engine::Vec3(0, walkedTo.y, 0)), 0.0f);
    const auto stored = world->module<engine::PrefsStore>()->values();
    const engine::Object* oldPlayer = &player().object();

    auto sam = readAsset("templates/PlayerSam.json");
    sam["objects"][0]["components"][1]["walkSpeed"] = 6.5;
    writeAsset("templates/PlayerSam.json", sam);
    world->frame(kFrame);

    EXPECT_EQ(reload.reloads(), 1u);
    EXPECT_EQ(reload.faults(), "");
    EXPECT_NE(&player().object(), oldPlayer) << "the scene was not built anew";
    EXPECT_FLOAT_EQ(player().walkSpeed, 6.5f);
    const engine::Vec3 now = player().transform().position();
    EXPECT_NEAR(glm::length(now - walkedTo), 0, 1e-4) << "the player went back to the start";
    EXPECT_FLOAT_EQ(rig().yaw, 37);
    EXPECT_FLOAT_EQ(world->timeScale(), 0.5f);
    // Every stored value is as it was (the new scene's own writes, such as the play clock's, may
    // come beside them).
    const auto after = world->module<engine::PrefsStore>()->values();
    for (const auto& value : stored)
        EXPECT_NE(std::find(after.begin(), after.end(), value), after.end()) << value.first;
    // The objects kept across scene changes are still one each.
    for (const char* kept : {"Ads", "Analytics", "Sound Manager"})
        EXPECT_EQ(rootsNamed(kept), 1) << kept;
    play(2);
    EXPECT_NEAR(glm::length(player().transform().position() - walkedTo), 0, 1e-3);
}

// A customer's template broken while customers walk: nothing of the running shop changes, the
// fault names the file and the JSON path, and stays until the file is mended.
TEST_F(LiveReloadShop, AnInvalidChangeIsKeptOutWithItsFaultWhileTheGameRunsOn) {
    load();
    play(3);
    std::vector<engine::Object*> buyers;
    engine::findAllWithTag("Buyer", buyers);
    ASSERT_FALSE(buyers.empty());
    engine::Ref<engine::Object> buyer(buyers.front());
    const engine::Vec3 from = buyer->transform().position();
    const std::string good = readAsset("templates/BuyerAda.json").dump(2);

    auto ada = readAsset("templates/BuyerAda.json");
    ada["objects"][0]["components"][2]["speed"] = "fast";
    writeAsset("templates/BuyerAda.json", ada);
    play(1);
    EXPECT_EQ(reload.reloads(), 0u);
    EXPECT_EQ(reload.faults(),
              "templates/BuyerAda.json: /objects/0/components/2/speed: expected a number, got "
              "\"fast\"");
    ASSERT_TRUE(buyer) << "the running scene was replaced";
    EXPECT_GT(glm::length(buyer->transform().position() - from), 0.1f) << "the buyer stood still";

    // Text that is no JSON at all is kept out the same way, with its line and column.
    writeAsset("templates/BuyerAda.json", std::string("{\"objects\": [ {\"name\": \"Ada\",,"));
    play(0.1);
    EXPECT_NE(reload.faults().find("templates/BuyerAda.json"), std::string::npos)
        << reload.faults();
    EXPECT_NE(reload.faults().find("line 1"), std::string::npos) << reload.faults();
    EXPECT_TRUE(buyer);

    writeAsset("templates/BuyerAda.json", good);
    world->frame(kFrame);
    EXPECT_EQ(reload.faults(), "");
    EXPECT_EQ(reload.reloads(), 1u);
}

// A template that is good on its own but breaks the scene that uses it: the scene's own fault
// and the template's, and the scene that runs stays.
TEST_F(LiveReloadShop, ATemplateThatBreaksTheRunningSceneIsKeptOut) {
    load();
    // The scene points at the BUY button in its copy of the UI; the UI itself does not.
    auto ui = readAsset("templates/GameplayUI.json");
    for (auto& child : ui["objects"][0]["children"][1]["children"])
        if (child["name"] == "Actions")
            for (auto& button : child["children"])
                if (button["name"] == "BuyBtn") button["name"] = "PurchaseBtn";
    writeAsset("templates/GameplayUI.json", ui);
    world->frame(kFrame);
    EXPECT_EQ(reload.reloads(), 0u);
    EXPECT_NE(reload.faults().find("scenes/GamePlay.json"), std::string::npos) << reload.faults();
    EXPECT_NE(reload.faults().find("GameplayUI/GamePanel/Actions/BuyBtn"), std::string::npos)
        << reload.faults();
    EXPECT_NE(engine::findByPath("GameplayUI/GamePanel/Actions/BuyBtn"), nullptr);
}

// A settings file: checked strictly, then read into the record the game holds for the whole run.
TEST_F(LiveReloadShop, AChangedSettingsFileIsReadIntoTheGamesRecord) {
    load();
    auto settings = readAsset("settings/Game Settings.json");
    const float paused = settings.value("pausedTimeScale", 0.01f);
    settings["pausedTimeScale"] = 0.25;
    writeAsset("settings/Game Settings.json", settings);
    world->frame(kFrame);
    EXPECT_EQ(reload.faults(), "");
    EXPECT_FLOAT_EQ(AdsPackage::GameSettings::getPausedTimeScale(), 0.25f);

    settings["pausedTimeScale"] = "slow";
    writeAsset("settings/Game Settings.json", settings);
    world->frame(kFrame);
    EXPECT_NE(reload.faults().find("settings/Game Settings.json: /pausedTimeScale"),
              std::string::npos)
        << reload.faults();
    EXPECT_FLOAT_EQ(AdsPackage::GameSettings::getPausedTimeScale(), 0.25f);

    settings["pausedTimeScale"] = paused;
    writeAsset("settings/Game Settings.json", settings);
    world->frame(kFrame);
    EXPECT_FLOAT_EQ(AdsPackage::GameSettings::getPausedTimeScale(), paused);
}

}  // namespace
}  // namespace authoring_test
