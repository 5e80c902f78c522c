#pragma once
// On the player character: behind the counter, the crosshair at the centre of the view picks
// what the player can use. A ready buyer offers the sell button, a ready seller the buy button,
// the shop computer the computer button; the crosshair is green on something usable, else red.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/physics.h"
#include "engine_interface/reflect.h"
#include "engine_interface/render.h"

class QueueCustomer;

class PlayerRaycastHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "PlayerRaycastHandler";

    engine::Ref<engine::Object> ComputerBtn;      ///< Opens the computer panel.
    engine::Ref<engine::Object> BuyBtn;           ///< Opens the offer of the seller aimed at.
    engine::Ref<engine::Object> SellBtn;          ///< Opens the request of the buyer aimed at.
    int raycastlenght = 3;                        ///< Reach of the aiming ray, units.
    int aimLayers = engine::physics::kAllLayers;  ///< Collider layers the ray may hit (bit mask).
    engine::Ref<engine::Object> CrossHiar;        ///< Its Image is coloured.
    engine::Ref<engine::Object> ComputerPannel;

    void Computer();      ///< Shows the computer panel instead of the crosshair.
    void ComputerBack();  ///< Hides it and shows the crosshair again.
    /// At its first place, with patience left and no deal done yet.
    static bool isReady(const QueueCustomer* customer);
    /// The action button that what the crosshair is on showed in the last frame (SellBtn,
    /// BuyBtn or ComputerBtn); null when it is on nothing usable.
    const engine::Ref<engine::Object>& aimedButton() const { return aimed_; }

    void start();
    void update();
    void onTriggerEnter(engine::Collider& other);
    void onTriggerStay(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);
    static void reflect(engine::Reflect<PlayerRaycastHandler>& r);

private:
    void setCrossHairColor(engine::Color color);
    void hideButtons();

    engine::Ref<engine::Camera> Cam;  ///< The main camera, found at start or once one is live.
    bool InCounter = false;           ///< Inside a volume tagged "Counter".
    engine::Ref<engine::Object> aimed_;
};
