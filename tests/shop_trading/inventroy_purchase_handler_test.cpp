// The shop computer: the two views built on the child layout of the scene, the tabs, and buying
// stock with the delivery charge and sales tax paid once per visit of the purchase panel.
#include <climits>

#include "shop_panels_scene.h"
#include "tests/support/log_capture.h"

namespace shop_panels_test {
namespace {

// Works the shop computer through the calls its buttons make and checks labels, visible panels,
// coins and stored stock. Choosing an item opens the sub-panel at quantity 1, plus and minus
// change the quantity and its cost, and PurchaseConfirm takes the coins, adds the stock and closes
// the sub-panel, or leaves all of that alone when the coins fall short. The tests share one piece
// of state that matters for order: ChargesPay, set by a purchase, keeps the fixed charges out of
// later totals until the purchase panel is left and opened again.
struct Computer : ShopPanels {
    /// Opens the purchase sub-panel for (c, s), as its tile's two calls do.
    void choose(int c, int s) {
        shop().SelectCategroy(c);
        shop().SelectSubCategroy(s);
    }
    void choose(int c, int s, int quantity) {
        choose(c, s);
        // The sub-panel opens at 1, so the count starts there too: a quantity of 3 takes two
        // presses of plus.
        for (int i = 1; i < quantity; ++i)
            shop().plusQunatity();
    }
    void closeItem() { shop().Back(); }
    // Both calls are made together because the charges are due again only after the whole round
    // trip; closing the item sub-panel alone does not bring them back.
    void leaveAndReturn() {
        computer().InventroyPurchaseBack();
        computer().OpenInventroyPurchase();
    }
    static const std::string& purchaseTile(const char* page, int tile, const char* part) {
        return text(std::string("Computer/Purchase/Pages/") + page + "/Tile" +
                    std::to_string(tile) + "/" + part);
    }
    static const std::string& stockTile(const char* page, int tile, const char* part) {
        return text(std::string("Computer/Stock/Pages/") + page + "/Tile" + std::to_string(tile) +
                    "/" + part);
    }
};

TEST_F(Computer, TheViewsAreBuiltOnTheChildLayout) {
    // Built when the scene started.
    EXPECT_EQ(purchaseTile("Fruit", 0, "Line"), "$100");
    EXPECT_EQ(purchaseTile("Fruit", 0, "Name"), "Melon");
    EXPECT_EQ(purchaseTile("Fruit", 3, "Line"), "$10");
    EXPECT_EQ(purchaseTile("Fruit", 3, "Name"), "Plum");
    EXPECT_EQ(text("Computer/Purchase/Pages/Fruit/Title/Text"), "Fruit");
    EXPECT_EQ(purchaseTile("Tools", 0, "Line"), "$20");
    EXPECT_EQ(purchaseTile("Tools", 1, "Name"), "");  // no item there
    EXPECT_EQ(text("Computer/Purchase/Pages/Tools/Title/Text"), "Tools");
    EXPECT_EQ(text("Computer/Stock/Tabs/Fruit/Label"), "Fruit");
    EXPECT_EQ(text("Computer/Stock/Tabs/Tools/Label"), "Tools");
    EXPECT_EQ(stockTile("Fruit", 1, "Line"), "Quantity-0");
    EXPECT_EQ(stockTile("Fruit", 1, "Name"), "Grape");

    // Opening the own-stock view reads the stored counts again.
    setStock(kTools, kHammer, 7);
    computer().OpenInventroy();
    EXPECT_TRUE(shown("Computer/Stock"));
    EXPECT_EQ(stockTile("Tools", 0, "Line"), "Quantity-7");
    EXPECT_EQ(shop().category[kTools].subcategory[kHammer].quantity, 7);
    // The record points at the tile of the view that was filled last, here the stock page and not
    // the purchase page.
    EXPECT_EQ(shop().category[kTools].subcategory[kHammer].SubCategroy.get(),
              &at("Computer/Stock/Pages/Tools/Tile0"));
    computer().InventroyBack();
    EXPECT_FALSE(shown("Computer/Stock"));

    // A fifth item has no tile: the title bar in child 4 keeps its title.
    shop().category[kFruit].subcategory.push_back({.name = "Kiwi", .price = 3});
    // The capture has to begin before the panel opens, because the report is made while the tiles
    // are being filled.
    LogCapture log;
    computer().OpenInventroyPurchase();
    EXPECT_TRUE(shown("Computer/Purchase"));
    EXPECT_EQ(text("Computer/Purchase/Pages/Fruit/Title/Text"), "Fruit");
    // With no tile to point at, the fifth record's SubCategroy stays null, so code that walks the
    // records cannot count on a tile for each.
    EXPECT_FALSE(shop().category[kFruit].subcategory[4].SubCategroy);
    EXPECT_TRUE(log.has({"SHOP:", "Computer/Purchase/Pages/Fruit", "item 4"}));
}

TEST_F(Computer, ATabShowsItsPageAndTurnsGreen) {
    listenForClicks();
    // Tools comes first and Fruit second, so both pages are seen shown and hidden, and the Tools
    // tab has to go from green back to white.
    for (int index : {kTools, kFruit}) {
        SCOPED_TRACE(index);
        shop().SubCategroySelected(index);
        EXPECT_EQ(shown("Computer/Stock/Pages/Fruit"), index == kFruit);
        EXPECT_EQ(shown("Computer/Stock/Pages/Tools"), index == kTools);
        const Color green{0, 1, 0, 1}, white{1, 1, 1, 1};
        EXPECT_EQ(at("Computer/Stock/Tabs/Fruit").getComponent<Image>()->color,
                  index == kFruit ? green : white);
        EXPECT_EQ(at("Computer/Stock/Tabs/Tools").getComponent<Image>()->color,
                  index == kTools ? green : white);
        EXPECT_TRUE(clicked());
    }
}

TEST_F(Computer, DeliveryAndTaxArePaidOncePerVisit) {
    setCoins(100);
    computer().OpenInventroyPurchase();
    choose(kFruit, kPlum, 3);
    EXPECT_TRUE(shown("Computer/Purchase/Item"));
    EXPECT_EQ(itemText("Name"), "Plum");
    EXPECT_EQ(itemText("Price"), "$10");
    EXPECT_EQ(itemText("Quantity"), "3");
    EXPECT_EQ(itemText("Cost"), "COST OF PRODUCT     =   $30");
    EXPECT_EQ(itemText("Tax"), "SAES_TAX 10%              =    $2");
    EXPECT_EQ(itemText("Delivery"), "DELIVERY_CHARGES    =    $2");
    EXPECT_EQ(itemText("Total"), "<color=yellow>GRAND_TOTAL</color>                 $34");
    // 3 x 10 for the goods plus 2 tax and 2 delivery makes 34, which leaves 66 of the 100 coins.
    shop().PurchaseConfirm();
    EXPECT_EQ(coins(), 66);
    EXPECT_EQ(stock(kFruit, kPlum), 3);
    EXPECT_FALSE(shown("Computer/Purchase/Item"));
    EXPECT_EQ(text("HUD/Coins"), "$66");
    EXPECT_EQ(stockTile("Fruit", 3, "Line"), "Quantity-3");  // right after the purchase

    struct Case {
        const char* name;
        void (Computer::*before)();
        int32_t total;
    } cases[] = {
        {"second purchase of the visit", nullptr, 10},
        {"after closing only the sub-panel", &Computer::closeItem, 10},
        {"after leaving the purchase panel", &Computer::leaveAndReturn, 14},
    };
    // The cases run in this order on the state the last one left: the coins go 66, 56, 46, 32 and
    // each buys one plum, so the stock ends at 3 + 3 = 6. Only the third pays the 4 of charges
    // again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) (this->*c.before)();
        const int32_t before = coins();
        choose(kFruit, kPlum);
        EXPECT_EQ(itemText("Total"),
                  "<color=yellow>GRAND_TOTAL</color>                 $" + std::to_string(c.total));
        // A total of 10 means that the charges were left out, and then both lines must say so in
        // place of an amount.
        if (c.total == 10) {
            EXPECT_EQ(itemText("Tax"),
                      "SAES_TAX 10%              <color=green>Already Payed</color>");
            EXPECT_EQ(itemText("Delivery"),
                      "DELIVERY_CHARGES     <color=green>Already Payed</color>");
        }
        shop().PurchaseConfirm();
        EXPECT_EQ(coins(), before - c.total);
    }
    EXPECT_EQ(stock(kFruit, kPlum), 6);
}

TEST_F(Computer, ABalanceOneShortOfTheTotalBuysNothing) {
    struct Case {
        int32_t balance;
        bool bought;
    } cases[] = {{33, false}, {34, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        setCoins(c.balance);
        setStock(kFruit, kPlum, 0);
        // The purchase panel is not opened here, so the flag is cleared by hand. Otherwise an
        // earlier purchase could drop the 4 of charges and move the limit from 34 to 30.
        shop().ChargesPay = false;
        choose(kFruit, kPlum, 3);  // 3 x $10 + 4
        shop().PurchaseConfirm();
        EXPECT_EQ(itemText("CoinLess"), c.bought ? "" : "NOT ENOUGH CASH");
        EXPECT_EQ(coins(), c.bought ? 0 : c.balance);
        EXPECT_EQ(stock(kFruit, kPlum), c.bought ? 3 : 0);
        EXPECT_EQ(shown("Computer/Purchase/Item"), !c.bought);
        EXPECT_EQ(shop().ChargesPay, c.bought);
        // The quantity label keeps its 3 whether the purchase went through or not; confirming does
        // not reset it.
        EXPECT_EQ(itemText("Quantity"), "3");
    }
    choose(kFruit, kLemon);  // the message goes when the sub-panel opens again
    EXPECT_EQ(itemText("CoinLess"), "");
}

TEST_F(Computer, MinusAtOneDoesNothingAtAll) {
    listenForClicks();
    choose(kFruit, kLemon);
    // Reading the click also clears it. Without this call a click made while choosing the item
    // would be counted against the first case, which expects none.
    clicked();
    struct Case {
        const char* name;
        void (InventroyPurchaseHandler::*press)();
        const char* quantity;
        const char* cost;
        bool click;
    } cases[] = {
        {"minus at 1", &InventroyPurchaseHandler::MinusQunatity, "1", "$5", false},
        {"plus", &InventroyPurchaseHandler::plusQunatity, "2", "$10", true},
        {"minus at 2", &InventroyPurchaseHandler::MinusQunatity, "1", "$5", true},
        {"minus at 1 again", &InventroyPurchaseHandler::MinusQunatity, "1", "$5", false},
    };
    // One sub-panel stays open for all cases, so the quantity runs 1, 2, 1, 1 at $5 each. The
    // press at 1 comes both before and after a change, to show that the lower limit still holds on
    // the way back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (shop().*c.press)();
        EXPECT_EQ(itemText("Quantity"), c.quantity);
        EXPECT_EQ(itemText("Cost"), std::string("COST OF PRODUCT     =   ") + c.cost);
        EXPECT_EQ(clicked(), c.click);
    }
}

TEST_F(Computer, TotalsAndStockHoldAtTheLimits) {
    setPrice(kTools, kHammer, INT32_MAX);
    // Twice INT32_MAX does not fit in 32 bits. The cost stops at 2147483647 instead of wrapping to
    // a negative number, and the charges added to it leave the total at the same limit.
    choose(kTools, kHammer, 2);
    EXPECT_EQ(itemText("Cost"), "COST OF PRODUCT     =   $2147483647");
    EXPECT_EQ(itemText("Total"), "<color=yellow>GRAND_TOTAL</color>                 $2147483647");

    // A price of 0 leaves only the 4 of charges, which the balance just covers. The stock starts
    // one below the limit and three are bought, so it must stop at INT32_MAX and not overflow.
    setPrice(kTools, kHammer, 0);
    setStock(kTools, kHammer, INT32_MAX - 1);
    setCoins(4);
    choose(kTools, kHammer, 3);
    shop().PurchaseConfirm();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(stock(kTools, kHammer), INT32_MAX);
}

}  // namespace
}  // namespace shop_panels_test
