// The garage on data/scenes/garage.json: Aiko (free), Bruno (1500) and Chen (2500) on the
// stage, the scene's wallet with its coin text and floating amount, the dialogs and a sound
// manager.
#include <climits>

#include "app_flow/garage_manager.h"
#include "app_flow/sound_manager.h"
#include "engine_interface/prefs.h"
#include "game_common/game_settings.h"
#include "tests/app_flow/menu_scene.h"

namespace {

using AdsPackage::GarageManager;

class Garage : public menu_test::MenuScene {
protected:
    // The coins are stored before the scene loads, because the garage reads the balance as it
    // opens.
    void open(int balance) {
        engine::prefs::setInt("TotalCoins", balance);
        load("garage");
    }
    // Fetched through Instance on each call, since every load of the scene brings a new garage and
    // a kept reference would go stale.
    GarageManager& garage() { return *GarageManager::Instance; }
    /// The one character shown on the stage.
    std::string onStage() {
        // Names are joined with "+", so two characters left visible give "Aiko+Bruno" and fail a
        // comparison with a single name.
        std::string names;
        for (auto* c : at("Stage").children())
            if (c->activeSelf()) names += (names.empty() ? "" : "+") + c->name();
        return names;
    }
};

TEST_F(Garage, OpensOnTheFirstCharacterStandingStill) {
    open(1000);
    EXPECT_EQ(onStage(), "Aiko");
    EXPECT_EQ(text("Canvas/Balance"), "1000");
    EXPECT_EQ(at("Camera Rig").transform().position(), at("Stage/Aiko").transform().position());
    // Kinematic and without gravity, the body is not moved by physics and stays where the stage
    // puts it.
    auto* body = at("Stage/Aiko").getComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    // Free: owned without any stored key.
    EXPECT_TRUE(shown("Canvas/Next"));
    EXPECT_FALSE(shown("Canvas/Purchase"));
}

TEST_F(Garage, BrowsingWrapsAroundAndShowsEachPrice) {
    // With no coins at all the prices must still show, so browsing does not depend on the balance.
    // The steps visit the indexes 1, 2, 0 and then 2, 1, 0, which crosses the end of the list once
    // in each direction.
    open(0);
    struct Step {
        bool next;
        const char* shown;
        const char* label;  // nullptr: owned
    } steps[] = {
        {true, "Bruno", "Purchase\n1500$"},
        {true, "Chen", "Purchase\n2500$"},
        {true, "Aiko", nullptr},
        {false, "Chen", "Purchase\n2500$"},
        {false, "Bruno", "Purchase\n1500$"},
        {false, "Aiko", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        s.next ? garage().selectCarNextBtn() : garage().selectCarPrevBtn();
        EXPECT_EQ(onStage(), s.shown);
        EXPECT_EQ(at("Camera Rig").transform().position(),
                  at((std::string("Stage/") + s.shown).c_str()).transform().position());
        // The two buttons exclude each other: an owned character offers Next, any other offers
        // Purchase with its price.
        EXPECT_EQ(shown("Canvas/Next"), s.label == nullptr);
        EXPECT_EQ(shown("Canvas/Purchase"), s.label != nullptr);
        if (s.label) {
            EXPECT_EQ(text("Canvas/Purchase/Label"), s.label);
        }
    }
}

TEST_F(Garage, BuyingWithoutEnoughCoinsShowsTheNoticeAndChangesNothing) {
    open(1000);
    garage().selectCarNextBtn();
    // This just opens the question; coins are checked and taken when the dialog is answered with
    // yes.
    garage().purchaseVehicle();
    EXPECT_TRUE(shown("Canvas/Purchase Dialog"));
    garage().purchaseDialogYesBtn();
    EXPECT_FALSE(shown("Canvas/Purchase Dialog"));
    EXPECT_TRUE(shown("Canvas/Not Enough"));
    EXPECT_FALSE(shown("Canvas/Purchased"));
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 1000);
    // The key ends in the character's index, 1 for Bruno. It has not been stored here, so it reads
    // as 0, which means locked.
    EXPECT_EQ(engine::prefs::getInt("UnlockedVehicle1"), 0);
    EXPECT_TRUE(shown("Canvas/Purchase"));
    EXPECT_FALSE(shown("Canvas/Taken"));
}

TEST_F(Garage, BuyingPaysOnceUnlocksAndSwapsTheButtons) {
    AdsPackage::GameSettings::SetSuccessfulEventSound(menu_test::tone("bought", 1));
    open(5000);
    garage().selectCarNextBtn();
    garage().purchaseVehicle();
    garage().purchaseDialogYesBtn();
    // 5000 less Bruno's 1500. The amount taken floats up as its own text, "-1500", beside the new
    // total.
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 3500);
    EXPECT_EQ(engine::prefs::getInt("UnlockedVehicle1"), 1);
    EXPECT_TRUE(shown("Canvas/Purchased"));
    EXPECT_TRUE(shown("Canvas/Next"));
    EXPECT_FALSE(shown("Canvas/Purchase"));
    EXPECT_EQ(text("Canvas/Coins"), "3500");
    EXPECT_EQ(text("Canvas/Taken"), "-1500");
    EXPECT_EQ(text("Canvas/Balance"), "5000") << "written only when the garage opens";
    EXPECT_TRUE(AdsPackage::SoundManager::Instance->eventAudioSource->isPlaying());
    // The sound is a static setting and would carry over into the tests that follow.
    AdsPackage::GameSettings::SetSuccessfulEventSound({});

    garage().purchaseDialogYesBtn();  // a second yes: already owned, nothing more to pay
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 3500);
    garage().purchaseConfirmationDialogOkBtn();
    EXPECT_FALSE(shown("Canvas/Purchased"));

    // Bought stays bought on the next visit.
    load("garage");
    // A new visit starts on Aiko again, so one step is needed to get back to Bruno.
    garage().selectCarNextBtn();
    EXPECT_TRUE(shown("Canvas/Next"));
    EXPECT_FALSE(shown("Canvas/Purchase"));
}

TEST_F(Garage, LeavingStoresTheCharacterShown) {
    open(0);
    // One step back from the first character wraps to the last, Chen, whose index 2 is what
    // leaving stores.
    garage().selectCarPrevBtn();
    garage().startGamePlay();
    EXPECT_EQ(engine::prefs::getInt("SelectedVehicle"), 2);
    EXPECT_EQ(engine::prefs::getString("SceneToLoad"), "GamePlay");
    EXPECT_EQ(sceneAfterFrame(), "Loading");

    load("garage");
    // The 2 stored by the visit before is not read back as the starting point, so the single step
    // below reaches index 1.
    EXPECT_EQ(garage().selectedCarIndex, 0) << "browsing starts at the first each visit";
    garage().selectCarNextBtn();
    garage().startLevelSelection();
    EXPECT_EQ(engine::prefs::getInt("SelectedVehicle"), 1);
    EXPECT_EQ(engine::prefs::getString("SceneToLoad"), "LevelSelection");
}

TEST_F(Garage, TheColourPickerToggles) {
    open(0);
    // No state is passed in: each call flips what is shown, so the first opens the picker and the
    // second closes it.
    garage().toggleColorSelection();
    EXPECT_TRUE(shown("Canvas/Colours"));
    garage().toggleColorSelection();
    EXPECT_FALSE(shown("Canvas/Colours"));
}

}  // namespace
