/*
 * Holds the item catalogue, fills the purchase and own-stock views from it, and takes orders. An
 * order runs from SelectCategroy through SelectSubCategroy to Purchase, which opens the panel at
 * quantity 1; plusQunatity and MinusQunatity reprice it through UpdtaeUI, and PurchaseConfirm pays
 * the TotalPrice left there. The selected indices, itemQuantity, TotalPrice and ChargesPay carry
 * the order between these calls, so the category must be chosen before the item. Stock lives in
 * the preferences; each record's quantity is a copy that SetOwnInventroy refreshes.
 */
#include "shop_trading/inventroy_purchase_handler.h"

#include <algorithm>
#include <limits>

#include "engine_interface/log.h"
#include "engine_interface/prefs.h"
#include "game_common/button_feedback.h"
#include "game_common/game_constants.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"
#include "shop_trading/cash_payment.h"
#include "shop_trading/panel_ui.h"

namespace {

constexpr engine::Color kSelectedTab{0, 1, 0, 1};
constexpr engine::Color kOtherTab{1, 1, 1, 1};

}  // namespace

// [SECTION] The catalogue and its stock

void InventroyPurchaseHandler::SubCategories::reflect(engine::Reflect<SubCategories>& r) {
    // Only the authored fields are registered; quantity and SubCategroy are filled at run time
    // when a view is built.
    r.field<&SubCategories::name>("name")
        .field<&SubCategories::imagesprirte>("imagesprirte")
        .field<&SubCategories::price>("price");
}

void InventroyPurchaseHandler::Categories::reflect(engine::Reflect<Categories>& r) {
    r.field<&Categories::name>("name").field<&Categories::subcategory>("subcategory");
}

void InventroyPurchaseHandler::awake() {
    instance = this;
}

void InventroyPurchaseHandler::start() {
    // The order decides where SubCategroy ends up: both builds overwrite it, so after start it
    // refers to the own-stock tiles.
    SetInventroy();
    SetOwnInventroy();
}

const InventroyPurchaseHandler::SubCategories* InventroyPurchaseHandler::item(int c, int s) const {
    // Negatives are rejected before the cast to size_t, where -1 would become a huge index. A pair
    // outside the catalogue gives null, which callers must test.
    if (c < 0 || size_t(c) >= category.size()) return nullptr;
    const auto& items = category[size_t(c)].subcategory;
    if (s < 0 || size_t(s) >= items.size()) return nullptr;
    return &items[size_t(s)];
}

// Reads the preferences on each call, so the result is current even when a record's quantity is
// not yet refreshed.
int32_t InventroyPurchaseHandler::stockOf(int c, int s) {
    return engine::prefs::getInt(PrefsConstants::StockKey(c, s));
}

void InventroyPurchaseHandler::addStock(int c, int s, int32_t amount) {
    // The sum saturates, so a count near the int32 limit stops there instead of wrapping to a
    // negative stock.
    engine::prefs::setInt(PrefsConstants::StockKey(c, s),
                          GameConstants::AddSaturated(stockOf(c, s), amount));
}

// [SECTION] The two views

void InventroyPurchaseHandler::SetInventroy() {
    engine::Object* pages = CategroyInventroyParent.get();
    if (!pages) {
        engine::log::error("SHOP", "no CategroyInventroyParent on '{}'", object().path());
        return;
    }
    for (size_t c = 0; c < category.size(); ++c) {
        engine::Object* page = pages->child(c);
        // One missing page costs only its own category; the others are still filled.
        if (!page) {
            engine::log::error("SHOP", "the purchase view '{}' has no page for category {}",
                               pages->path(), c);
            continue;
        }
        auto& items = category[c].subcategory;
        for (size_t s = 0; s < items.size(); ++s) {
            // Child 4 is the title bar: a fifth item has no tile.
            engine::Object* tile = s < kItemsPerPage ? page->child(s) : nullptr;
            // Stored before the null test, so that an item without a tile here does not keep one
            // from the own-stock view.
            items[s].SubCategroy = tile;
            if (!tile) {
                engine::log::error("SHOP", "the purchase page '{}' has no tile for item {}",
                                   page->path(), s);
                continue;
            }
            fillItemTile(*tile, items[s].imagesprirte, "$" + std::to_string(items[s].price),
                         items[s].name);
        }
        if (engine::Object* title = page->child(kItemsPerPage))
            if (auto* text = childText(*title, 1)) text->text = category[c].name;
    }
}

void InventroyPurchaseHandler::SetOwnInventroy() {
    for (size_t c = 0; c < category.size(); ++c) {
        engine::Object* tab = c < Buttons.size() ? Buttons[c].get() : nullptr;
        if (auto* label = tab ? childText(*tab, 0) : nullptr) label->text = category[c].name;
    }
    // A missing parent is logged once and the loop still runs, because the counts must be
    // refreshed regardless. The else-if at its end then stays quiet instead of logging each item.
    engine::Object* pages = CategroyOwnInventroyParent.get();
    if (!pages)
        engine::log::error("SHOP", "no CategroyOwnInventroyParent on '{}'", object().path());
    for (size_t c = 0; c < category.size(); ++c) {
        engine::Object* page = pages ? pages->child(c) : nullptr;
        auto& items = category[c].subcategory;
        for (size_t s = 0; s < items.size(); ++s) {
            // The count is refreshed even where the view lacks a tile: offers read it.
            items[s].quantity = stockOf(int(c), int(s));
            engine::Object* tile = page ? page->child(s) : nullptr;
            items[s].SubCategroy = tile;
            if (tile)
                fillItemTile(*tile, items[s].imagesprirte,
                             "Quantity-" + std::to_string(items[s].quantity), items[s].name);
            else if (pages)
                engine::log::error("SHOP", "the own-stock view '{}' has no tile for item ({}, {})",
                                   pages->path(), c, s);
        }
    }
}

// Page and tab share one index: page 2 goes with Buttons[2]. An index that matches none hides all
// the pages and gives the tabs the unselected colour.
void InventroyPurchaseHandler::SubCategroySelected(int index) {
    if (engine::Object* pages = CategroyOwnInventroyParent.get()) {
        const auto children = pages->children();
        for (size_t i = 0; i < children.size(); ++i)
            children[i]->setActive(int(i) == index);
    }
    for (size_t i = 0; i < Buttons.size(); ++i)
        if (auto* image = Buttons[i] ? Buttons[i]->getComponent<engine::Image>() : nullptr)
            image->color = int(i) == index ? kSelectedTab : kOtherTab;
    playClickSound();
}

// [SECTION] Buying stock

void InventroyPurchaseHandler::SelectCategroy(int c) {
    // Only stored here; the range is checked in selectedItem(), once the item index is known as
    // well.
    categoryindex = c;
}

void InventroyPurchaseHandler::SelectSubCategroy(int s) {
    // Purchase reads the stored index, so this must come first.
    subcategroyindex = s;
    Purchase();
    playClickSound();
}

// Checks the two indices as a pair, since an item index valid in one category may be too large in
// another: 3 fits a category of four but not one of two. On null, Purchase and UpdtaeUI return
// without touching the panel.
const InventroyPurchaseHandler::SubCategories* InventroyPurchaseHandler::selectedItem() const {
    const SubCategories* selected = item(categoryindex, subcategroyindex);
    if (!selected)
        engine::log::error("SHOP", "no catalogue item ({}, {}) to buy on '{}'", categoryindex,
                           subcategroyindex, object().path());
    return selected;
}

void InventroyPurchaseHandler::Purchase() {
    const SubCategories* selected = selectedItem();
    if (!selected) return;
    // Clears a refusal left by an earlier attempt, which a successful payment does not remove.
    setText(CoinLessText, "");
    // Reset before UpdtaeUI, which multiplies by it; otherwise the last order's count would price
    // this one.
    itemQuantity = 1;
    setText(ItemName, selected->name);
    if (ItemImage) ItemImage->sprite = selected->imagesprirte;
    setText(ItemPrice, "$" + std::to_string(selected->price));
    setText(QunatityText, "1");
    UpdtaeUI();
    setActive(PurchasePannel, true);
}

void InventroyPurchaseHandler::plusQunatity() {
    itemQuantity = GameConstants::AddSaturated(itemQuantity, 1);
    UpdtaeUI();
    playClickSound();
}

void InventroyPurchaseHandler::MinusQunatity() {
    // The floor is 1: a press there changes nothing and makes no click.
    if (itemQuantity <= 1) return;
    --itemQuantity;
    UpdtaeUI();
    playClickSound();
}

// Recomputes the order from price and quantity each time, so repeated calls do not pile up
// charges. At price 50 and quantity 3 the product costs 150; while ChargesPay is false,
// kDeliveryCharge and kSalesTax are added to that, and once it is true the total stays 150.
void InventroyPurchaseHandler::UpdtaeUI() {
    const SubCategories* selected = selectedItem();
    if (!selected) return;
    const int32_t q = itemQuantity;
    // A negative price is bad data; as 0 it cannot turn a purchase into a payout.
    const int64_t p = std::max(selected->price, 0);
    setText(QunatityText, std::to_string(q));
    salestax = kSalesTax;
    // Multiplied in 64 bits because 50,000 * 50,000 = 2,500,000,000 exceeds the int32 limit of
    // 2,147,483,647; the result is cut to that limit before it is narrowed.
    TotalPrice = int32_t(std::min<int64_t>(p * q, std::numeric_limits<int32_t>::max()));
    // TotalPrice is still the bare product cost here, which is what this text shows; it becomes
    // the grand total further down.
    setText(TotalPricee, "COST OF PRODUCT     =   $" + std::to_string(TotalPrice));
    if (ChargesPay) {
        setText(saleTax, "SAES_TAX 10%              <color=green>Already Payed</color>");
        setText(DilverychargesText, "DELIVERY_CHARGES     <color=green>Already Payed</color>");
    } else {
        setText(saleTax, "SAES_TAX 10%              =    $" + std::to_string(salestax));
        setText(DilverychargesText, "DELIVERY_CHARGES    =    $" + std::to_string(kDeliveryCharge));
        // Each addition saturates, since the product may already stand at the limit and adding a
        // charge would overflow.
        TotalPrice = GameConstants::AddSaturated(
            GameConstants::AddSaturated(TotalPrice, kDeliveryCharge), salestax);
    }
    setText(GrandTotal,
            "<color=yellow>GRAND_TOTAL</color>                 $" + std::to_string(TotalPrice));
}

// Leaves the selection and quantity as they are; the next Purchase starts again from 1.
void InventroyPurchaseHandler::Back() {
    setActive(PurchasePannel, false);
    playClickSound();
}

// Pays the TotalPrice that UpdtaeUI computed last instead of pricing anew, so the amount taken is
// the one written to GrandTotal with it.
void InventroyPurchaseHandler::PurchaseConfirm() {
    if (payOrShowNotEnoughCash(TotalPrice, CoinLessText)) {
        // Runs only after the wallet has paid; on a refusal the panel stays open with the message
        // and the order intact.
        addStock(categoryindex, subcategroyindex, itemQuantity);
        // The stored count has just changed, so the quantity copies and the own-stock tiles are
        // rebuilt from it.
        SetOwnInventroy();
        setActive(PurchasePannel, false);
        // Set after the payment, so this order bore the charges and later ones do not, until
        // ComputerHandler::InventroyPurchaseBack clears the flag.
        ChargesPay = true;
    }
    // Reached on both outcomes: the event marks the button press, not a completed purchase.
    postEvent(GameEvent::PurchaseItemsBtn);
    playClickSound();
}

void InventroyPurchaseHandler::reflect(engine::Reflect<InventroyPurchaseHandler>& r) {
    using H = InventroyPurchaseHandler;
    r.field<&H::category>("category")
        .field<&H::PurchasePannel>("PurchasePannel")
        .field<&H::CategroyInventroyParent>("CategroyInventroyParent")
        .field<&H::CategroyOwnInventroyParent>("CategroyOwnInventroyParent")
        .field<&H::ItemImage>("ItemImage")
        .field<&H::ItemPrice>("ItemPrice")
        .field<&H::QunatityText>("QunatityText")
        .field<&H::ItemName>("ItemName")
        .field<&H::TotalPricee>("TotalPricee")
        .field<&H::saleTax>("saleTax")
        .field<&H::DilverychargesText>("DilverychargesText")
        .field<&H::GrandTotal>("GrandTotal")
        .field<&H::CoinLessText>("CoinLessText")
        .field<&H::Buttons>("Buttons")
        .op<&H::SetInventroy>("SetInventroy")
        .op<&H::SetOwnInventroy>("SetOwnInventroy")
        .op<&H::SubCategroySelected>("SubCategroySelected")
        .op<&H::SelectCategroy>("SelectCategroy")
        .op<&H::SelectSubCategroy>("SelectSubCategroy")
        .op<&H::Purchase>("Purchase")
        .op<&H::plusQunatity>("plusQunatity")
        .op<&H::MinusQunatity>("MinusQunatity")
        .op<&H::UpdtaeUI>("UpdtaeUI")
        .op<&H::Back>("Back")
        .op<&H::PurchaseConfirm>("PurchaseConfirm");
}
