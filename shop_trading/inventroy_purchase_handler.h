#pragma once
// Holds the shop's catalogue: categories of items, each with a name, a picture and a price.
// Items are addressed by (category index, item index); their stock lives in the stored
// settings under PrefsConstants::StockKey. On the shop computer it builds the purchase view
// (items with prices) and the own-stock view (items with counts), and sells stock in bulk at
// the catalogue price times the quantity, plus delivery and sales tax once per visit.
#include <cstdint>
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/texture.h"
#include "engine_interface/ui.h"

class InventroyPurchaseHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "InventroyPurchaseHandler";
    static constexpr int32_t kDeliveryCharge = 2;  ///< Coins, once per visit.
    static constexpr int32_t kSalesTax = 2;        ///< Coins, once per visit (labelled 10%).
    static constexpr int kItemsPerPage =
        4;  ///< Tiles of a purchase view page; child 4 is its title.

    /// One tradeable item.
    struct SubCategories {
        static constexpr const char* kTypeName = "InventroyPurchaseHandler.SubCategories";
        std::string name;                         ///< Shown in bubbles, panels and the computer.
        engine::Ref<engine::Object> SubCategroy;  ///< Its tile in the view built last.
        engine::AssetRef<engine::Texture> imagesprirte;  ///< Its picture.
        int32_t price = 0;                               ///< Catalogue price, coins.
        int32_t quantity = 0;                            ///< Copy of the stored stock count.
        static void reflect(engine::Reflect<SubCategories>& r);
    };
    /// A category of items, in catalogue order.
    struct Categories {
        static constexpr const char* kTypeName = "InventroyPurchaseHandler.Categories";
        std::string name;                        ///< Shown on the computer's tabs and titles.
        std::vector<SubCategories> subcategory;  ///< Its items, at least one.
        static void reflect(engine::Reflect<Categories>& r);
    };

    static inline engine::Ref<InventroyPurchaseHandler> instance;  ///< Set when it wakes.
    std::vector<Categories> category;                              ///< The catalogue.
    engine::Ref<engine::Object> PurchasePannel;           ///< The single-item purchase sub-panel.
    engine::Ref<engine::Object> CategroyInventroyParent;  ///< Child c: purchase page of c.
    engine::Ref<engine::Object> CategroyOwnInventroyParent;  ///< Child c: own-stock page of c.
    int categoryindex = 0;     ///< The item being bought: category index.
    int subcategroyindex = 0;  ///< The item being bought: index within its category.
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Text> ItemPrice;
    engine::Ref<engine::Text> QunatityText;
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Text> TotalPricee;  ///< Cost of the product line.
    engine::Ref<engine::Text> saleTax;
    engine::Ref<engine::Text> DilverychargesText;
    engine::Ref<engine::Text> GrandTotal;
    engine::Ref<engine::Text> CoinLessText;            ///< "NOT ENOUGH CASH".
    std::vector<engine::Ref<engine::Object>> Buttons;  ///< Own-stock tabs, one per category.
    bool ChargesPay = false;  ///< Delivery and tax were paid in this visit of the purchase panel.

    /// The item (c, s), or nullptr when the catalogue has none there.
    const SubCategories* item(int c, int s) const;
    /// The stored stock count of item (c, s); 0 when never written.
    static int32_t stockOf(int c, int s);
    /// Adds `amount` (may be negative) to the stored stock count, held to the 32-bit range.
    static void addStock(int c, int s, int32_t amount);

    void SetInventroy();     ///< Builds the purchase view.
    void SetOwnInventroy();  ///< Builds the own-stock view and refreshes every `quantity`.
    void SubCategroySelected(int index);  ///< Shows own-stock page `index`, its tab green.
    void SelectCategroy(int c);
    void SelectSubCategroy(int s);  ///< Then opens the sub-panel for the selected item.
    void Purchase();                ///< Opens the sub-panel with quantity 1.
    void plusQunatity();
    void MinusQunatity();  ///< Does nothing at all at quantity 1.
    void UpdtaeUI();       ///< Recomputes and shows the totals.
    void Back();           ///< Closes the sub-panel; the visit's charges stay paid.
    void PurchaseConfirm();

    void awake();
    void start();
    static void reflect(engine::Reflect<InventroyPurchaseHandler>& r);

private:
    const SubCategories* selectedItem() const;

    int32_t itemQuantity = 1;
    int32_t TotalPrice = 0;  ///< Coins the confirm button takes.
    int32_t salestax = 0;
};
