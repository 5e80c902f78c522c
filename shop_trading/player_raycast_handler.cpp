/*
 * Each frame a ray from the main camera decides which action button shows and how the crosshair is
 * coloured, and the usable button is kept in aimed_ for aimedButton(). The trigger callbacks
 * maintain InCounter, which update() requires before it casts. An open offer in SellingItemHandler
 * is tested ahead of both and ends the frame's work early. Computer() and ComputerBack() swap the
 * computer panel with the crosshair and are exposed by name through reflect().
 */
#include "shop_trading/player_raycast_handler.h"

#include "engine_interface/ui.h"
#include "game_common/scene_objects.h"
#include "shop_trading/buyer_ai_controller.h"
#include "shop_trading/seller_ai_controller.h"
#include "shop_trading/selling_item_handler.h"

namespace {

constexpr engine::Color kUsable{0, 1, 0, 1};
constexpr engine::Color kNothing{1, 0, 0, 1};

}  // namespace

void PlayerRaycastHandler::start() {
    Cam = engine::Camera::main();
}

bool PlayerRaycastHandler::isReady(const QueueCustomer* customer) {
    // Null counts as not ready, so a tagged object without its controller component offers no
    // button.
    return customer && customer->readyToDeal();
}

void PlayerRaycastHandler::update() {
    // Cleared first, so every early return below reports nothing aimed at; only a usable target
    // sets it again.
    aimed_ = nullptr;
    // One offer at a time: while one is open the counter offers no other.
    const auto* offers = SellingItemHandler::instance.get();
    if (offers && offers->offerOpen()) {
        setActive(SellBtn, false);
        setActive(BuyBtn, false);
        return;
    }
    if (!InCounter) {
        setCrossHairColor(kNothing);
        hideButtons();
        return;
    }
    // A story camera (the opening) may hide the main one when the shopkeeper is first shown.
    if (!Cam) Cam = engine::Camera::main();
    engine::RaycastHit hit;
    const engine::Camera* cam = Cam.get();
    // The ray reaches raycastlenght units from the camera, 3 unless set otherwise; hit is read
    // only once this test has passed.
    if (!cam || !engine::physics::raycast(cam->transform().position(), cam->transform().forward(),
                                          float(raycastlenght), hit, aimLayers)) {
        setCrossHairColor(kNothing);
        hideButtons();
        return;
    }
    const engine::Object& target = hit.collider->object();
    if (target.compareTag("Buyer")) {
        if (isReady(target.getComponent<BuyerAIController>())) {
            setCrossHairColor(kUsable);
            setActive(SellBtn, true);
            aimed_ = SellBtn;
        } else {
            setActive(SellBtn, false);
        }
    } else if (target.compareTag("Seller")) {
        if (isReady(target.getComponent<SellerAIController>())) {
            setCrossHairColor(kUsable);
            setActive(BuyBtn, true);
            aimed_ = BuyBtn;
        } else {
            setActive(BuyBtn, false);
        }
    } else if (target.compareTag("Computer")) {
        setCrossHairColor(kUsable);
        setActive(ComputerBtn, true);
        aimed_ = ComputerBtn;
    } else {
        setCrossHairColor(kNothing);
        hideButtons();
    }
}

void PlayerRaycastHandler::setCrossHairColor(engine::Color color) {
    // Without a crosshair object, or an Image on it, the colour change is skipped and the buttons
    // still work.
    if (auto* image = CrossHiar ? CrossHiar->getComponent<engine::Image>() : nullptr)
        image->color = color;
}

void PlayerRaycastHandler::hideButtons() {
    setActive(ComputerBtn, false);
    setActive(BuyBtn, false);
    setActive(SellBtn, false);
}

void PlayerRaycastHandler::onTriggerEnter(engine::Collider& other) {
    if (other.object().compareTag("Counter")) InCounter = true;
}

void PlayerRaycastHandler::onTriggerStay(engine::Collider& other) {
    // Repeats what entering does: with two overlapping Counter volumes, leaving one clears
    // InCounter, and the stay report from the other sets it again.
    if (other.object().compareTag("Counter")) InCounter = true;
}

void PlayerRaycastHandler::onTriggerExit(engine::Collider& other) {
    if (other.object().compareTag("Counter")) InCounter = false;
}

void PlayerRaycastHandler::Computer() {
    setActive(ComputerPannel, true);
    setActive(CrossHiar, false);
}

void PlayerRaycastHandler::ComputerBack() {
    setActive(ComputerPannel, false);
    setActive(CrossHiar, true);
}

void PlayerRaycastHandler::reflect(engine::Reflect<PlayerRaycastHandler>& r) {
    r.field<&PlayerRaycastHandler::ComputerBtn>("ComputerBtn")
        .field<&PlayerRaycastHandler::BuyBtn>("BuyBtn")
        .field<&PlayerRaycastHandler::SellBtn>("SellBtn")
        .field<&PlayerRaycastHandler::raycastlenght>("raycastlenght")
        .field<&PlayerRaycastHandler::aimLayers>("aimLayers")
        .field<&PlayerRaycastHandler::CrossHiar>("CrossHiar")
        .field<&PlayerRaycastHandler::ComputerPannel>("ComputerPannel")
        .op<&PlayerRaycastHandler::Computer>("Computer")
        .op<&PlayerRaycastHandler::ComputerBack>("ComputerBack");
}
