#pragma once
// The garage: browse the playable characters (vehicles in the data and stored keys) with
// wrap-around, buy a locked one with coins, and go on with the one shown to the level
// selection or straight to play. A character is owned when its price is 0 or less, or once
// "UnlockedVehicle" + its index is 1.
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/math.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/render.h"
#include "engine_interface/ui.h"

namespace AdsPackage {

/// One character of the garage.
struct CarWithProperties {
    static constexpr const char* kTypeName = "CarWithProperties";
    engine::Ref<engine::Object> carModel;  ///< Shown on the garage stage.
    engine::Color carOriginalColor;        ///< Authored with it; the garage does not use it.
    int price = 0;                         ///< Coins; 0 or less is free.
    engine::Material bodyMaterial;         ///< Authored with it; the garage does not use it.
    engine::Color defaultColor;            ///< Authored with it; the garage does not use it.
    static void reflect(engine::Reflect<CarWithProperties>& r);
};

/// A colour with a price; nothing in the garage uses it.
struct ColorWithProperties {
    static constexpr const char* kTypeName = "ColorWithProperties";
    engine::Ref<engine::Image> colorImage;
    int price = 0;
    static void reflect(engine::Reflect<ColorWithProperties>& r);
};

enum class PurchasingObject { Vehicle = 0, Color = 1 };

class GarageManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "GarageManager";

    static inline engine::Ref<GarageManager> Instance;
    std::vector<CarWithProperties> carsArray;      ///< In browsing order.
    engine::Ref<engine::Text> totalCoinsText;      ///< The balance when the garage opens.
    engine::Ref<engine::Object> nextScreenButton;  ///< Go on with an owned character.
    engine::Ref<engine::Object> purchaseBtn;       ///< Its first child holds its label.
    engine::Ref<engine::Object> purchaseDialog;
    engine::Ref<engine::Object> notEnoughCoinsDialog;  ///< Closed by its own button.
    engine::Ref<engine::Object> purchaseConfirmationDialog;
    engine::Ref<engine::Object> colorPicker;
    engine::Ref<engine::Object> rotatingCam;  ///< Moved to the character shown.
    int totalCoins = 0;
    int selectedCarIndex = 0;
    int selectedColorIndex = 0;  ///< Not used.
    CarWithProperties selectedCarWithProps;
    PurchasingObject purchasingObject = PurchasingObject::Vehicle;

    void selectCarNextBtn();
    void selectCarPrevBtn();
    void purchaseVehicle();
    void showPurchaseDialog();
    void purchaseDialogYesBtn();
    void purchaseDialogNoBtn();
    void purchaseConfirmationDialogOkBtn();
    void toggleColorSelection();
    void startLevelSelection();
    void startGamePlay();
    void backToMainMenu();
    void showSelectedCar();
    void checkVehiclePurchaseStatus();
    void vehiclePurchased();
    void playSuccessfulEventSound();

    void awake();
    void start();
    static void reflect(engine::Reflect<GarageManager>& r);

private:
    bool owned() const;
    void browse(int by);
};

}  // namespace AdsPackage

template <>
inline const engine::EnumInfo& engine::enumOf<AdsPackage::PurchasingObject>() {
    static const auto& e = engine::makeEnum("PurchasingObject", {{"Vehicle", 0}, {"Color", 1}});
    return e;
}
