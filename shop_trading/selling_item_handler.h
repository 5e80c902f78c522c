#pragma once
// The offer panel, where every deal with a customer is made: a seller's item bought into stock,
// or a buyer's item sold from stock (or, when out of stock, bought on the computer first). Each
// offer draws the customer's price around the item's catalogue price, once, and shows the profit
// or loss in per cent. An offer belongs to the customer it was opened for: one offer at a time,
// its result goes to that customer, and it closes with nothing booked if that customer leaves.
#include <cstdint>
#include <string>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/ledger.h"
#include "shop_trading/queue_customer.h"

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

    /// Opens the panel for the seller at the first seller place; refused while an offer is open.
    void ShowBuyItem();
    /// Opens the panel for the buyer at the first buyer place; refused while an offer is open.
    void ShowSellingItem();
    void Accept();  ///< Buys the open offer's item from its seller.
    void Buyreject();
    void Sell();  ///< Sells the open offer's item, when in stock, to its buyer.
    void sellreject();
    void Inventroy();      ///< Opens the computer's stock purchase panel.
    void ReSellingItme();  ///< Re-offers the buyer's item once it is in stock, 4 coins dearer.

    /// An offer is open with a customer still waiting for it; the counter's buy and sell
    /// buttons stay hidden meanwhile.
    bool offerOpen() const { return offer_ != Offer::None && customer_ && !customer_->DealDone; }

    void awake();
    void update();
    static void reflect(engine::Reflect<SellingItemHandler>& r);

private:
    enum class Offer { None, Seller, Buyer };
    /// A customer ready to deal and the catalogue item of their offer.
    struct Party {
        QueueCustomer* customer = nullptr;
        const InventroyPurchaseHandler::SubCategories* item = nullptr;
    };
    /// The customer at the side's first place with their item, taken into the offer, when one
    /// is ready and no offer is open; an empty party otherwise.
    Party customerFor(Offer side, const engine::Ref<engine::Object>& atCounter);
    /// Binds the offer to its customer and stops the customer's patience.
    void open(Offer side, QueueCustomer& customer);
    /// The open offer's customer, when the open offer is of `side`.
    QueueCustomer* customerOf(Offer side) const;
    /// Closes the panel and ends the customer's wait with the result.
    void close(QueueCustomer& customer, bool pass);
    void closePanel();
    /// Books the open offer's deal with the shop's ledger.
    void book(DealSide side) const;
    /// Takes the customer's item into the offer and shows it; nullptr (logged) when there is
    /// no such customer or item.
    const InventroyPurchaseHandler::SubCategories* takeItemOf(const QueueCustomer* customer,
                                                              const char* side);
    /// The percentage line, with the prefix for an offer below or above the catalogue price.
    void showPercentage(const char* belowPrefix, const char* abovePrefix);

    Offer offer_ = Offer::None;
    engine::Ref<QueueCustomer> customer_;  ///< The customer the open offer was made with.
};
