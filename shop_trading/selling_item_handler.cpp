#include "shop_trading/selling_item_handler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine_interface/log.h"
#include "engine_interface/random.h"
#include "game_common/button_feedback.h"
#include "game_common/game_constants.h"
#include "game_common/scene_objects.h"
#include "game_common/wallet.h"
#include "shop_trading/buy_and_selling_handler.h"
#include "shop_trading/buy_and_selling_handler2.h"
#include "shop_trading/buyer_ai_controller.h"
#include "shop_trading/cash_payment.h"
#include "shop_trading/computer_handler.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/seller_ai_controller.h"

namespace {

constexpr const char* kProfitPrefix = "You Are In Profit By  <color=green>+";
constexpr const char* kLossPrefix = "You Are In Loss By  <color=red>-";
constexpr const char* kEvenPrefix = "Your Profit Is  <color=green>";

/// One decimal place, halves away from zero, as the panel's "0.0" format shows them.
std::string oneDecimal(float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", double(std::round(value * 10) / 10));
    return text;
}

/// A uniform draw in [min, max) plus a half of the catalogue price; the bounds are worked out
/// in 64 bits so that no price can overflow, and the sum is held to the 32-bit range.
int32_t drawPrice(int32_t price, int64_t minTimes, int64_t maxTimes, int64_t per) {
    const auto low = int32_t(int64_t(price) * minTimes / per);
    const auto high = int32_t(int64_t(price) * maxTimes / per);
    return GameConstants::AddSaturated(engine::random::range(low, high), price / 2);
}

// The coin display follows the wallet by itself; the own-stock view is rebuilt.
void refreshStockView() {
    if (auto* computer = InventroyPurchaseHandler::instance.get()) computer->SetOwnInventroy();
}

}  // namespace

void SellingItemHandler::awake() {
    instance = this;
}

// [SECTION] Opening an offer

const InventroyPurchaseHandler::SubCategories* SellingItemHandler::takeItemOf(
    const QueueCustomer* customer, const char* side) {
    if (!customer) {
        engine::log::error("SHOP", "no {} at the first place for the offer panel '{}'", side,
                           object().path());
        return nullptr;
    }
    const auto* catalogue = InventroyPurchaseHandler::instance.get();
    const auto* item =
        catalogue ? catalogue->item(customer->categroy, customer->subcatgroy) : nullptr;
    if (!item) {
        engine::log::error("SHOP", "the {}'s item ({}, {}) is not in the catalogue", side,
                           customer->categroy, customer->subcatgroy);
        return nullptr;
    }
    categroy = customer->categroy;
    subcatgroy = customer->subcatgroy;
    if (ItemImg) ItemImg->sprite = item->imagesprirte;
    setText(ItemName, item->name);
    // A negative price is bad data; as 0 it cannot turn a purchase into a payout.
    orignalPrice = std::max(item->price, 0);
    return item;
}

void SellingItemHandler::showPercentage(const char* belowPrefix, const char* abovePrefix) {
    const int32_t p = orignalPrice, P = Price;
    // A free item has no margin to speak of (and would divide by zero).
    const float x = p == 0 ? 0.0f : float(int64_t(P) - p) * 100.0f / float(p);
    const char* prefix = P == p ? kEvenPrefix : P < p ? belowPrefix : abovePrefix;
    setText(ProfitStatus, prefix + oneDecimal(P < p ? -x : x) + "%</color>");
}

SellingItemHandler::Party SellingItemHandler::customerFor(
    Offer side, const engine::Ref<engine::Object>& atCounter) {
    // One offer at a time: a second press would draw a new price for the same customer.
    if (offerOpen()) return {};
    const char* name = side == Offer::Seller ? "seller" : "buyer";
    QueueCustomer* customer = atCounter ? atCounter->getComponent<QueueCustomer>() : nullptr;
    if (customer && !customer->readyToDeal()) {
        engine::log::info("SHOP", "the {} '{}' is not ready to deal; no offer opened", name,
                          customer->object().path());
        return {};
    }
    const auto* item = takeItemOf(customer, name);
    if (!item) return {};
    return {customer, item};
}

void SellingItemHandler::open(Offer side, QueueCustomer& customer) {
    offer_ = side;
    customer_ = &customer;
    customer.dealStarted();
    playClickSound();
}

void SellingItemHandler::ShowBuyItem() {
    auto* deals = BuyAndSellingHandler2::instance.get();
    const Party seller = customerFor(Offer::Seller, deals ? deals->Seller : nullptr);
    if (!seller.customer) return;
    setText(CoinLessText, "");
    const int32_t p = orignalPrice;
    setText(quntitystatus,
            "<color=green>Already Available " + std::to_string(seller.item->quantity) + "</color>");
    Price = drawPrice(p, 1, 3, 5);  // about 70 % to just under 110 %
    setText(SellingCost, "Demand - $" + std::to_string(Price));
    setText(WorthCost, "Orignal Price - $" + std::to_string(p));
    showPercentage(kProfitPrefix, kLossPrefix);  // paying less than the price is a profit
    setActive(SellingPannel, true);
    setActive(buybtn, true);
    setActive(SellBtn, false);
    setActive(BuyRejectBtn, true);
    setActive(SellRejectBtn, false);
    setActive(InventroyBtn, false);
    setText(HeaderText, "Seller");
    setText(StatusText, "I want To Sell This Product");
    open(Offer::Seller, *seller.customer);
}

void SellingItemHandler::ShowSellingItem() {
    auto* deals = BuyAndSellingHandler::instance.get();
    const Party buyer = customerFor(Offer::Buyer, deals ? deals->Buyer : nullptr);
    if (!buyer.customer) return;
    setText(CoinLessText, "");
    const int32_t p = orignalPrice;
    Price = drawPrice(p, 2, 3, 4);  // about 100 % to just under 125 %
    setText(SellingCost, "Selling Price - $" + std::to_string(Price));
    setText(WorthCost, "Orignal Price - $" + std::to_string(p));
    showPercentage(kLossPrefix, kProfitPrefix);  // taking less than the price is a loss
    const bool inStock = InventroyPurchaseHandler::stockOf(categroy, subcatgroy) > 0;
    setText(quntitystatus, inStock ? "" : "OUT OF STOCK");
    setActive(buybtn, false);
    setActive(SellBtn, inStock);
    setActive(BuyRejectBtn, false);
    setActive(SellRejectBtn, true);
    setActive(InventroyBtn, !inStock);
    setActive(SellingPannel, true);
    setText(HeaderText, "Walk-In Customer");
    setText(StatusText, "I want To Buy This Product");
    open(Offer::Buyer, *buyer.customer);
}

// [SECTION] The player's decision

QueueCustomer* SellingItemHandler::customerOf(Offer side) const {
    return offer_ == side && offerOpen() ? customer_.get() : nullptr;
}

void SellingItemHandler::close(QueueCustomer& customer, bool pass) {
    closePanel();
    customer.dealEnded(pass);
}

void SellingItemHandler::closePanel() {
    setActive(SellingPannel, false);
    offer_ = Offer::None;
    customer_ = nullptr;
}

// The offer's customer may leave without it (its patience ran out before the offer stopped it,
// or it was removed): the panel then closes with nothing booked.
void SellingItemHandler::update() {
    if (offer_ != Offer::None && !offerOpen()) closePanel();
}

void SellingItemHandler::Accept() {
    QueueCustomer* seller = customerOf(Offer::Seller);
    if (!seller) return;
    if (payOrShowNotEnoughCash(Price, CoinLessText)) {
        InventroyPurchaseHandler::addStock(categroy, subcatgroy, 1);
        book(DealSide::Seller);
        refreshStockView();
        close(*seller, true);
    }
    postEvent(GameEvent::BuyBtn);
    playClickSound();
}

void SellingItemHandler::Sell() {
    QueueCustomer* buyer = customerOf(Offer::Buyer);
    // Nothing to hand over out of stock: the sell button is hidden then, but events can call.
    if (!buyer || InventroyPurchaseHandler::stockOf(categroy, subcatgroy) <= 0) return;
    Wallet::earn(Price);
    InventroyPurchaseHandler::addStock(categroy, subcatgroy, -1);
    book(DealSide::Buyer);
    close(*buyer, true);
    refreshStockView();
    postEvent(GameEvent::SellBtn);
    playClickSound();
}

// Into the shop's books, in the frame that moved the deal's coins and stock.
void SellingItemHandler::book(DealSide side) const {
    const auto* catalogue = InventroyPurchaseHandler::instance.get();
    const auto* item = catalogue ? catalogue->item(categroy, subcatgroy) : nullptr;
    Ledger::recordDeal(side, categroy, subcatgroy, item ? std::string_view(item->name) : "", Price,
                       orignalPrice);
}

void SellingItemHandler::Buyreject() {
    QueueCustomer* seller = customerOf(Offer::Seller);
    if (!seller) return;
    close(*seller, false);
    postEvent(GameEvent::BuyRejectBtn);
    playClickSound();
}

void SellingItemHandler::sellreject() {
    QueueCustomer* buyer = customerOf(Offer::Buyer);
    if (!buyer) return;
    close(*buyer, false);
    postEvent(GameEvent::SellRejectBtn);
    playClickSound();
}

// [SECTION] Out of stock: the computer and back

void SellingItemHandler::Inventroy() {
    if (auto* computer = ComputerHandler::instance.get())
        computer->OpenInventroyPurchase();
    else
        engine::log::error("SHOP", "no ComputerHandler for the stock button of '{}'",
                           object().path());
}

void SellingItemHandler::ReSellingItme() {
    // Only a buyer's open request is re-offered: the computer can be visited from the counter
    // too, and a seller's offer must not turn into a sale.
    if (!customerOf(Offer::Buyer)) return;
    if (InventroyPurchaseHandler::stockOf(categroy, subcatgroy) <= 0) return;
    setText(quntitystatus, "");
    setActive(buybtn, false);
    setActive(SellBtn, true);
    setActive(BuyRejectBtn, false);
    setActive(SellRejectBtn, true);
    setActive(InventroyBtn, false);
    Price = GameConstants::AddSaturated(Price, kPassedOnCharges);
    setText(SellingCost, "Selling Price - $" + std::to_string(Price));
    setText(quntitystatus, "Delivery & SaleTax Included");
}

void SellingItemHandler::reflect(engine::Reflect<SellingItemHandler>& r) {
    r.field<&SellingItemHandler::SellingPannel>("SellingPannel")
        .field<&SellingItemHandler::ItemImg>("ItemImg")
        .field<&SellingItemHandler::ItemName>("ItemName")
        .field<&SellingItemHandler::SellingCost>("SellingCost")
        .field<&SellingItemHandler::WorthCost>("WorthCost")
        .field<&SellingItemHandler::buybtn>("buybtn")
        .field<&SellingItemHandler::BuyRejectBtn>("BuyRejectBtn")
        .field<&SellingItemHandler::SellBtn>("SellBtn")
        .field<&SellingItemHandler::SellRejectBtn>("SellRejectBtn")
        .field<&SellingItemHandler::InventroyBtn>("InventroyBtn")
        .field<&SellingItemHandler::quntitystatus>("quntitystatus")
        .field<&SellingItemHandler::ProfitStatus>("ProfitStatus")
        .field<&SellingItemHandler::HeaderText>("HeaderText")
        .field<&SellingItemHandler::StatusText>("StatusText")
        .field<&SellingItemHandler::CoinLessText>("CoinLessText")
        .op<&SellingItemHandler::ShowBuyItem>("ShowBuyItem")
        .op<&SellingItemHandler::ShowSellingItem>("ShowSellingItem")
        .op<&SellingItemHandler::Accept>("Accept")
        .op<&SellingItemHandler::Buyreject>("Buyreject")
        .op<&SellingItemHandler::Sell>("Sell")
        .op<&SellingItemHandler::sellreject>("sellreject")
        .op<&SellingItemHandler::Inventroy>("Inventroy")
        .op<&SellingItemHandler::ReSellingItme>("ReSellingItme");
}
