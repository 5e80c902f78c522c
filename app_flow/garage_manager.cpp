/*
 * Runs a stage on which one character at a time is shown, bought and taken on to the next scene.
 * selectedCarIndex picks an entry of carsArray, showSelectedCar copies that entry into
 * selectedCarWithProps, and ownership, price and the visible button are worked out from index and
 * copy together, so the two must change in step. Browsing moves the index and goes through
 * showSelectedCar again. A purchase runs from purchaseVehicle through the dialog to
 * purchaseDialogYesBtn, which takes the coins and then records the unlock under the current index.
 */
#include "app_flow/garage_manager.h"

#include <string>

#include "app_flow/coin_manager.h"
#include "app_flow/scene_hand_over.h"
#include "app_flow/sound_manager.h"
#include "engine_interface/log.h"
#include "engine_interface/physics.h"
#include "engine_interface/prefs.h"
#include "game_common/ad_moments.h"
#include "game_common/button_feedback.h"
#include "game_common/game_settings.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"
#include "game_common/wallet.h"

namespace AdsPackage {

// A later GarageManager that awakes replaces an earlier one here.
void GarageManager::awake() {
    Instance = this;
}

void GarageManager::start() {
    // Both buttons start hidden, and showSelectedCar at the end brings back the one that fits. If
    // the index is outside carsArray it returns early, and both stay hidden.
    setActive(nextScreenButton, false);
    setActive(purchaseBtn, false);
    totalCoins = Wallet::balance();
    setText(totalCoinsText, std::to_string(totalCoins));
    // Hiding all the models first leaves showSelectedCar with just one to turn on; browse later
    // hides only the model it leaves. An entry without a model is skipped but keeps its place in
    // the browsing order.
    for (auto& car : carsArray) {
        auto* model = car.carModel.get();
        if (!model) continue;
        model->setActive(false);
        // It stands still on the stage.
        if (auto* body = model->getComponent<engine::Rigidbody>()) {
            body->isKinematic = true;
            body->useGravity = false;
        }
    }
    showSelectedCar();
}

// The common path for the opening selection and for browsing. An index outside carsArray is logged
// and leaves the previous copy, model and buttons as they were.
void GarageManager::showSelectedCar() {
    if (selectedCarIndex < 0 || size_t(selectedCarIndex) >= carsArray.size()) {
        engine::log::error("FLOW", "'{}' has no character {} in carsArray ({} characters)",
                           object().path(), selectedCarIndex, carsArray.size());
        return;
    }
    // This is a copy of the entry, so a later change to carsArray shows up here only when the
    // character is selected again.
    selectedCarWithProps = carsArray[size_t(selectedCarIndex)];
    if (auto* model = selectedCarWithProps.carModel.get()) {
        model->setActive(true);
        if (auto* cam = rotatingCam.get())
            cam->transform().setPosition(model->transform().position());
    }
    // Must come after the copy above, because owned() reads the price from it.
    checkVehiclePurchaseStatus();
}

// The price is tested first, so a free character needs no stored key. The key is built from the
// position in carsArray: reordering the array would hand stored unlocks to other characters.
bool GarageManager::owned() const {
    return selectedCarWithProps.price <= 0 ||
           engine::prefs::getInt(PrefsConstants::UnlockedVehicleKey(selectedCarIndex)) == 1;
}

// Hides both buttons before choosing, so a button left from the previous character can't stay
// beside the new one. An owned character gets nextScreenButton, a locked one purchaseBtn with its
// price.
void GarageManager::checkVehiclePurchaseStatus() {
    setActive(purchaseBtn, false);
    setActive(nextScreenButton, false);
    if (owned()) {
        setActive(nextScreenButton, true);
        return;
    }
    // A price of 500 gives "Purchase" with "500$" on the line below. Without a label the error is
    // logged and the button is still shown, so the character can be bought all the same.
    if (auto* label = purchaseBtn ? componentAt<engine::Text>(*purchaseBtn, "[0]") : nullptr)
        label->text = "Purchase\n" + std::to_string(selectedCarWithProps.price) + "$";
    else
        engine::log::error("FLOW", "the purchase button of '{}' has no label text as child 0",
                           object().path());
    setActive(purchaseBtn, true);
}

// Does nothing on an empty array, which would otherwise mean a remainder by zero below.
void GarageManager::browse(int by) {
    if (carsArray.empty()) return;
    // The old model has to be hidden before showSelectedCar overwrites the copy that refers to it.
    setActive(selectedCarWithProps.carModel, false);
    const int count = int(carsArray.size());
    // Adding count before the second remainder keeps the result in range for steps backwards, as
    // C++ remainders can be negative. With 3 characters, index 0 and step -1: -1 % 3 is -1, plus 3
    // is 2, and 2 % 3 is 2, the last one. Index 2 and step 1 give 0.
    selectedCarIndex = ((selectedCarIndex + by) % count + count) % count;
    showSelectedCar();
    playClickSound();
}

void GarageManager::selectCarNextBtn() {
    browse(1);
}

void GarageManager::selectCarPrevBtn() {
    browse(-1);
}

// Notes what is being bought before the dialog opens, since purchaseDialogYesBtn takes no argument
// and reads it from purchasingObject.
void GarageManager::purchaseVehicle() {
    purchasingObject = PurchasingObject::Vehicle;
    showPurchaseDialog();
}

void GarageManager::showPurchaseDialog() {
    setActive(purchaseDialog, true);
    playClickSound();
}

// Closes the question first, then opens one of two answers: the confirmation after paying, or the
// notice that the coins don't reach.
void GarageManager::purchaseDialogYesBtn() {
    setActive(purchaseDialog, false);
    // An owned character has nothing to sell (a second tap after the purchase).
    if (owned()) {
        playClickSound();
        return;
    }
    const int price = selectedCarWithProps.price;
    auto* wallet = CoinManager::Instance.get();
    if (!wallet)
        engine::log::error("FLOW", "'{}' found no CoinManager; the purchase goes to the wallet",
                           object().path());
    // The test and the payment below use the same route, CoinManager when there is one and Wallet
    // otherwise.
    const bool affordable = wallet ? wallet->hasCoins(price, false) : Wallet::canAfford(price);
    if (affordable) {
        setActive(purchaseConfirmationDialog, true);
        if (wallet)
            wallet->RemoveCoins(price);
        else
            Wallet::pay(price);
        if (purchasingObject == PurchasingObject::Vehicle) vehiclePurchased();
    } else {
        setActive(notEnoughCoinsDialog, true);
    }
    playClickSound();
}

// Stores the value 1 that owned() looks for, then swaps the buttons directly, with no need to
// select the character again.
void GarageManager::vehiclePurchased() {
    engine::prefs::setInt(PrefsConstants::UnlockedVehicleKey(selectedCarIndex), 1);
    setActive(nextScreenButton, true);
    setActive(purchaseBtn, false);
    playSuccessfulEventSound();
}

void GarageManager::playSuccessfulEventSound() {
    if (auto* sound = SoundManager::Instance.get())
        sound->PlayClip(GameSettings::getSuccessfulEventSound());
}

void GarageManager::purchaseDialogNoBtn() {
    setActive(purchaseDialog, false);
    playClickSound();
}

void GarageManager::purchaseConfirmationDialogOkBtn() {
    setActive(purchaseConfirmationDialog, false);
    playClickSound();
}

void GarageManager::toggleColorSelection() {
    if (auto* picker = colorPicker.get()) picker->setActive(!picker->activeSelf());
}

// The index is stored before the scene change is requested, so that the choice is there for the
// scenes that follow.
void GarageManager::startLevelSelection() {
    playClickSound();
    engine::prefs::setInt(PrefsConstants::SELECTED_PLAYER, selectedCarIndex);
    loadThroughLoadingScene(PrefsConstants::LEVEL_SELECTION_SCENE_NAME());
}

void GarageManager::startGamePlay() {
    engine::prefs::setInt(PrefsConstants::SELECTED_PLAYER, selectedCarIndex);
    loadThroughLoadingScene(PrefsConstants::GAMEPLAY_SCENE_NAME());
    playClickSound();
}

// Stores no selection: a character only browsed to doesn't replace the one chosen earlier.
void GarageManager::backToMainMenu() {
    loadThroughLoadingScene(PrefsConstants::MAIN_MENU_SCENE_NAME());
    playClickSound();
    announceBackToHome();
}

void CarWithProperties::reflect(engine::Reflect<CarWithProperties>& r) {
    r.field<&CarWithProperties::carModel>("carModel")
        .field<&CarWithProperties::carOriginalColor>("carOriginalColor")
        .field<&CarWithProperties::price>("price")
        .field<&CarWithProperties::bodyMaterial>("bodyMaterial")
        .field<&CarWithProperties::defaultColor>("defaultColor");
}

void ColorWithProperties::reflect(engine::Reflect<ColorWithProperties>& r) {
    r.field<&ColorWithProperties::colorImage>("colorImage")
        .field<&ColorWithProperties::price>("price");
}

// The strings are separate from the C++ names: renaming a member leaves its string as it was, and
// whatever looks the member up by that string depends on it.
void GarageManager::reflect(engine::Reflect<GarageManager>& r) {
    r.field<&GarageManager::carsArray>("carsArray")
        .field<&GarageManager::totalCoinsText>("totalCoinsText")
        .field<&GarageManager::nextScreenButton>("nextScreenButton")
        .field<&GarageManager::purchaseBtn>("purchaseBtn")
        .field<&GarageManager::purchaseDialog>("purchaseDialog")
        .field<&GarageManager::notEnoughCoinsDialog>("notEnoughCoinsDialog")
        .field<&GarageManager::purchaseConfirmationDialog>("purchaseConfirmationDialog")
        .field<&GarageManager::colorPicker>("colorPicker")
        .field<&GarageManager::rotatingCam>("rotatingCam")
        .field<&GarageManager::totalCoins>("totalCoins")
        .field<&GarageManager::selectedCarIndex>("selectedCarIndex")
        .field<&GarageManager::selectedColorIndex>("selectedColorIndex")
        .field<&GarageManager::selectedCarWithProps>("selectedCarWithProps")
        .field<&GarageManager::purchasingObject>("purchasingObject")
        .op<&GarageManager::selectCarNextBtn>("selectCarNextBtn")
        .op<&GarageManager::selectCarPrevBtn>("selectCarPrevBtn")
        .op<&GarageManager::purchaseVehicle>("purchaseVehicle")
        .op<&GarageManager::showPurchaseDialog>("showPurchaseDialog")
        .op<&GarageManager::purchaseDialogYesBtn>("purchaseDialogYesBtn")
        .op<&GarageManager::purchaseDialogNoBtn>("purchaseDialogNoBtn")
        .op<&GarageManager::purchaseConfirmationDialogOkBtn>("purchaseConfirmationDialogOkBtn")
        .op<&GarageManager::toggleColorSelection>("toggleColorSelection")
        .op<&GarageManager::startLevelSelection>("startLevelSelection")
        .op<&GarageManager::startGamePlay>("startGamePlay")
        .op<&GarageManager::backToMainMenu>("backToMainMenu")
        .op<&GarageManager::showSelectedCar>("showSelectedCar")
        .op<&GarageManager::checkVehiclePurchaseStatus>("checkVehiclePurchaseStatus")
        .op<&GarageManager::vehiclePurchased>("vehiclePurchased")
        .op<&GarageManager::playSuccessfulEventSound>("playSuccessfulEventSound");
}

}  // namespace AdsPackage
