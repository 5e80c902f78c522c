#pragma once
// The offer panel, where every deal with a customer is made: a seller's item bought into stock,
// or a buyer's item sold from stock (or, when out of stock, bought on the computer first). Each
// offer draws the customer's price around the item's catalogue price and shows the profit or
// loss in per cent.
#include <cstdint>
#include <string>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"
#include "shop_trading/inventroy_purchase_handler.h"

class QueueCustomer;

class SellingItemHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "SellingItemHandler";
    /// Coins added to a re-offer after stock was bought: 2 delivery and 2 sales tax.
    static constexpr int32_t kPassedOnCharges = 4;

    static inline engine::Ref<SellingItemHandler> instance;  ///< Set when it wakes.
    engine::Ref<engine::Object> SellingPannel;               ///< The offer panel.
    engine::Ref<engine::Image> ItemImg;
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Text> SellingCost;  ///< The offered price line.
    engine::Ref<engine::Text> WorthCost;    ///< The catalogue price line.
    int categroy = 0;                       ///< The offer's item: category index.
    int subcatgroy = 0;                     ///< The offer's item: index within its category.
    int32_t Price = 0;                      ///< The offer's price, coins.
    int32_t orignalPrice = 0;               ///< The item's catalogue price, coins.
    engine::Ref<engine::Object> buybtn;     ///< Accepts a seller's offer.
    engine::Ref<engine::Object> BuyRejectBtn;
    engine::Ref<engine::Object> SellBtn;  ///< Sells to a buyer.
    engine::Ref<engine::Object> SellRejectBtn;
    engine::Ref<engine::Object> InventroyBtn;  ///< Opens the stock purchase panel.
    engine::Ref<engine::Text> quntitystatus;   ///< Stock line.
    engine::Ref<engine::Text> ProfitStatus;    ///< Profit or loss line.
    engine::Ref<engine::Text> HeaderText;      ///< Who the customer is.
    engine::Ref<engine::Text> StatusText;      ///< What the customer wants.
    engine::Ref<engine::Text> CoinLessText;    ///< "NOT ENOUGH CASH".

    void ShowBuyItem();      ///< Opens the panel for the seller at the first seller place.
    void ShowSellingItem();  ///< Opens the panel for the buyer at the first buyer place.
    void Accept();           ///< Buys the seller's item.
    void Buyreject();
    void Sell();  ///< Sells the item to the buyer.
    void sellreject();
    void Inventroy();      ///< Opens the computer's stock purchase panel.
    void ReSellingItme();  ///< Re-offers the buyer's item once it is in stock, 4 coins dearer.

    void awake();
    static void reflect(engine::Reflect<SellingItemHandler>& r);

private:
    /// Takes the customer's item into the offer and shows it; nullptr (logged) when there is
    /// no such customer or item.
    const InventroyPurchaseHandler::SubCategories* takeItemOf(const QueueCustomer* customer,
                                                              const char* side);
    /// The percentage line, with the prefix for an offer below or above the catalogue price.
    void showPercentage(const char* belowPrefix, const char* abovePrefix);

    bool buyerOffer_ = false;  ///< The open offer is a buyer's request.
};
