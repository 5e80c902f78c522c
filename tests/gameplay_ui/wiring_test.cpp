// The gameplay UI's buttons and handlers wired together, played with taps as a player would:
// the coin display and level clock, the guide, the computer and its stock board, a seller's
// offer and a buyer's request that leads to the computer and back.
#include <string>

#include "app_flow/game_back_handler.h"
#include "app_flow/game_play_button_handler.h"
#include "engine_interface/time.h"
#include "level_play/game_manager.h"
#include "level_play/starting_anim_handler.h"
#include "level_play/starting_guid_line_handler.h"
#include "level_play/timer.h"
#include "level_play/ui_toggle_handler.h"
#include "shop_trading/buy_and_selling_handler.h"
#include "shop_trading/buy_and_selling_handler2.h"
#include "shop_trading/buyer_ai_controller.h"
#include "shop_trading/computer_handler.h"
#include "shop_trading/invenntroy_hnadler.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/notice_screens_handler.h"
#include "shop_trading/seller_ai_controller.h"
#include "shop_trading/selling_item_handler.h"
#include "tests/gameplay_ui/gameplay_ui_fixture.h"
#include "tests/support/play.h"

namespace gameplay_ui_test {
namespace {

const char* const kCategories[] = {"Drinks", "Snacks", "Tools", "Toys"};

/// Item s of category c: a name of its own and a price of 10 x (its number in the catalogue).
std::string itemName(int c, int s) {
    return std::string(kCategories[c]) + " item " + std::to_string(s);
}
int32_t itemPrice(int c, int s) {
    return 10 * (c * 4 + s + 1);
}

/// Gives the template's catalogue holder four categories of four items, as the scene does.
InventroyPurchaseHandler& stockCatalogue(GameplayUi& ui) {
    auto& shop = *ui.root()->getComponent<InventroyPurchaseHandler>();
    shop.category.clear();
    for (int c = 0; c < 4; ++c) {
        InventroyPurchaseHandler::Categories category;
        category.name = kCategories[c];
        for (int s = 0; s < 4; ++s) {
            InventroyPurchaseHandler::SubCategories item;
            item.name = itemName(c, s);
            item.price = itemPrice(c, s);
            category.subcategory.push_back(item);
        }
        shop.category.push_back(category);
    }
    shop.SetInventroy();
    shop.SetOwnInventroy();
    return shop;
}

int coins() {
    return engine::prefs::getInt(PrefsConstants::TOTAL_COINS);
}

// The parents of the computer's category pages: the order view's, the own-stock view's and the
// stock board's on the computer's first screen.
const char* const kOrderPages = "PurchaseViewPanel/Window/Pages";
const char* const kStockPages = "InventoryPanel/Window/Pages";
const char* const kBoardPages = "ComputerPanel/Window/Stock/Pages";

std::string tile(const char* pages, int c, int s, const char* part) {
    return std::string(pages) + "/Page" + std::to_string(c) + "/Tile" + std::to_string(s) + "/" +
           part;
}

TEST(GameplayUiWiring, HandlersLiveOnTheRootAndEveryButtonDoesSomething) {
    GameplayUi ui(kScreens[1]);
    ASSERT_NE(ui.root(), nullptr);
    // Buttons of a template reach only its own objects, and the scene sets fields only on its
    // root: so the root carries every handler the buttons call, awake from the first frame.
    const engine::Object* owners[] = {
        GameManager::Instance ? &GameManager::Instance->object() : nullptr,
        Timer::Instance ? &Timer::Instance->object() : nullptr,
        UIToggleHandler::Instance ? &UIToggleHandler::Instance->object() : nullptr,
        StartingGuidLineHandler::instance ? &StartingGuidLineHandler::instance->object() : nullptr,
        SellingItemHandler::instance ? &SellingItemHandler::instance->object() : nullptr,
        ComputerHandler::instance ? &ComputerHandler::instance->object() : nullptr,
        InvenntroyHnadler::instance ? &InvenntroyHnadler::instance->object() : nullptr,
        InventroyPurchaseHandler::instance ? &InventroyPurchaseHandler::instance->object()
                                           : nullptr,
        NoticeScreensHandler::Instance ? &NoticeScreensHandler::Instance->object() : nullptr,
        AdsPackage::GameBackHandler::Instance ? &AdsPackage::GameBackHandler::Instance->object()
                                              : nullptr,
    };
    for (size_t i = 0; i < std::size(owners); ++i)
        EXPECT_EQ(owners[i], ui.root()) << "handler " << i;
    EXPECT_NE(ui.root()->getComponent<StartingAnimHandler>(), nullptr);
    EXPECT_NE(ui.root()->getComponent<AdsPackage::GamePlayButtonHandler>(), nullptr);

    ui.root()->setActive(true);
    for (engine::Object* child : ui.root()->children())
        child->setActive(true);
    std::vector<engine::Button*> buttons;
    std::vector<engine::Object*> stack{ui.root()};
    while (!stack.empty()) {
        engine::Object* o = stack.back();
        stack.pop_back();
        if (auto* b = o->getComponent<engine::Button>()) buttons.push_back(b);
        for (engine::Object* child : o->children())
            stack.push_back(child);
    }
    EXPECT_GT(buttons.size(), 40u);
    for (engine::Button* b : buttons) {
        EXPECT_FALSE(b->onClick.calls.empty()) << b->object().path() << " does nothing";
        for (const engine::EventCall& call : b->onClick.calls)
            EXPECT_TRUE(call.target) << b->object().path() << " calls a missing object";
    }
}

TEST(GameplayUiWiring, CoinsClockHurryAndTheFailedDialog) {
    GameplayUi ui(kScreens[0]);
    ASSERT_NE(ui.root(), nullptr);
    EXPECT_EQ(ui.text("GamePanel/CoinBox/Coins"), "$2000");
    EXPECT_TRUE(ui.active("GamePanel"));
    EXPECT_TRUE(ui.active("TouchControls/Joystick"));

    EXPECT_FALSE(ui.active("GamePanel/TimerBox"));  // no clock in free mode

    play(ui, 6);                          // past the timer's own first 5 s
    ui.show("GamePanel/TimerBox", true);  // as a level's objectsToEnable does
    Timer::Instance->StartTimer(0.25f);
    EXPECT_EQ(ui.text("GamePanel/TimerBox/Time"), "00:15");
    play(ui, 4.5);
    EXPECT_EQ(ui.text("GamePanel/TimerBox/Time"), "00:11");
    EXPECT_FALSE(ui.active("GamePanel/TimerBox/Hurry"));
    play(ui, 1);
    EXPECT_TRUE(ui.active("GamePanel/TimerBox/Hurry"));
    EXPECT_FALSE(ui.active("GameFailedDialog"));
    // Up to the clock's end, not beyond: 2 s later the game-complete scene replaces this one.
    for (int frame = 0; frame < 60 * 11 && !ui.active("GameFailedDialog"); ++frame)
        ui.frame();
    EXPECT_TRUE(ui.active("GameFailedDialog"));
    EXPECT_FALSE(ui.active("GameCompleteDialog"));
}

TEST(GameplayUiWiring, AfterTheOpeningTheGuideTypesEachTextAndNextMovesOn) {
    GameplayUi ui({1920, 1080}, Visit::First);
    ASSERT_NE(ui.root(), nullptr);
    EXPECT_FALSE(ui.active("GamePanel"));
    EXPECT_FALSE(ui.active("TouchControls"));
    play(ui, 29.1);
    EXPECT_TRUE(ui.active("GamePanel"));
    EXPECT_TRUE(ui.active("TouchControls/Joystick"));
    EXPECT_TRUE(ui.active("GuideLineBox"));

    const auto& lines = ui.root()->getComponent<StartingGuidLineHandler>()->GuideLines;
    ASSERT_GE(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("guide text " + std::to_string(i));
        EXPECT_FALSE(ui.active("GuideLineBox/NextBtn"));
        play(ui, double(lines[i].size()) * 0.05 + 0.1);
        EXPECT_EQ(ui.text("GuideLineBox/GuideText"), lines[i]);
        ui.tap("GuideLineBox/NextBtn");
    }
    EXPECT_FALSE(ui.active("GuideLineBox"));
    EXPECT_EQ(engine::prefs::getInt(PrefsConstants::GuideLine_Complete), 1);
}

TEST(GameplayUiWiring, SkipObjectiveAndNoticeButtonsCloseWhatTheyBelongTo) {
    GameplayUi ui(kScreens[2]);
    ASSERT_NE(ui.root(), nullptr);
    ui.show("SkipBtn", true);
    ui.tap("SkipBtn");
    play(ui, 2.1);
    EXPECT_FALSE(ui.active("SkipBtn"));

    ui.show("ObjectiveScreen", true);
    engine::time::setTimeScale(0.01f);
    ui.tap("ObjectiveScreen/Window/OkBtn");
    EXPECT_FALSE(ui.active("ObjectiveScreen"));
    EXPECT_EQ(engine::time::timeScale(), 1.0f);

    NoticeScreensHandler::Instance->showNoticeDialog(Notice_Reason::Not_Sufficient_Cash);
    ui.frame();
    EXPECT_EQ(ui.text("NoticeDialog/Window/NoticeText"), "NOT ENOUGH CASH");
    EXPECT_FALSE(ui.active("NoticeDialog/Window/DirectingBtn"));
    ui.tap("NoticeDialog/Window/OkBtn");
    EXPECT_FALSE(ui.active("NoticeDialog"));
}

// Child c of a view's pages is category c's page, child s of a page item s's tile; a tile's
// child 0 is its picture, 1 its price or count, 2 its name; a purchase page's child 4 is its
// title bar with the title as child 1; a tab's child 0 is its label. Checked by the names the
// handler's texts land on.
TEST(GameplayUiWiring, TheComputerViewsFollowTheChildIndexLayout) {
    GameplayUi ui(kScreens[1]);
    ASSERT_NE(ui.root(), nullptr);
    engine::prefs::setInt(PrefsConstants::StockKey(2, 3), 7);
    stockCatalogue(ui);
    InvenntroyHnadler::instance->SetInventroy();
    play(ui, InvenntroyHnadler::kShowDelay + 0.05);  // the board fills itself after its delay
    for (int c = 0; c < 4; ++c) {
        const std::string page = "/Window/Pages/Page" + std::to_string(c);
        EXPECT_EQ(ui.text("PurchaseViewPanel" + page + "/TitleBar/Title"), kCategories[c]);
        for (const char* tabs : {"InventoryPanel/Window/Tabs", "ComputerPanel/Window/Stock/Tabs"})
            EXPECT_EQ(ui.text(std::string(tabs) + "/Tab" + std::to_string(c) + "/Label"),
                      kCategories[c]);
        for (int s = 0; s < 4; ++s) {
            SCOPED_TRACE(itemName(c, s));
            EXPECT_EQ(ui.text(tile(kOrderPages, c, s, "Name")), itemName(c, s));
            EXPECT_EQ(ui.text(tile(kOrderPages, c, s, "Price")),
                      "$" + std::to_string(itemPrice(c, s)));
            EXPECT_EQ(ui.text(tile(kStockPages, c, s, "Name")), itemName(c, s));
            EXPECT_EQ(ui.text(tile(kStockPages, c, s, "Count")),
                      c == 2 && s == 3 ? "Quantity-7" : "Quantity-0");
            EXPECT_EQ(ui.text(tile(kBoardPages, c, s, "Name")), itemName(c, s));
            EXPECT_EQ(ui.text(tile(kBoardPages, c, s, "Count")),
                      c == 2 && s == 3 ? "Quantity-7" : "Quantity-0");
            for (const char* pages : {kOrderPages, kStockPages, kBoardPages})
                EXPECT_NE(ui.at(tile(pages, c, s, "Picture")).getComponent<engine::Image>(),
                          nullptr);
        }
    }
}

TEST(GameplayUiWiring, AVisitToTheComputer) {
    GameplayUi ui(kScreens[2]);
    ASSERT_NE(ui.root(), nullptr);
    stockCatalogue(ui);
    ui.show("GamePanel/Actions/ComputerBtn", true);  // as aiming at the computer does
    ui.tap("GamePanel/Actions/ComputerBtn");
    EXPECT_TRUE(ui.active("ComputerPanel"));
    EXPECT_FALSE(ui.active("GamePanel/Crosshair"));

    ui.tap("ComputerPanel/Window/StockBtn");
    EXPECT_TRUE(ui.active("InventoryPanel"));
    EXPECT_TRUE(ui.active("InventoryPanel/Window/Pages/Page0"));
    ui.tap("InventoryPanel/Window/Tabs/Tab2");
    EXPECT_TRUE(ui.active("InventoryPanel/Window/Pages/Page2"));
    EXPECT_FALSE(ui.active("InventoryPanel/Window/Pages/Page0"));
    ui.tap("InventoryPanel/Window/Header/BackBtn");
    EXPECT_FALSE(ui.active("InventoryPanel"));

    ui.tap("ComputerPanel/Window/OrderBtn");
    EXPECT_TRUE(ui.active("PurchaseViewPanel"));
    ui.tap(tile(kOrderPages, 1, 3, ""));
    EXPECT_TRUE(ui.active("PurchaseSubPanel"));
    EXPECT_EQ(ui.text("PurchaseSubPanel/Window/Header/ItemName"), itemName(1, 3));
    EXPECT_EQ(ui.text("PurchaseSubPanel/Window/ItemPrice"), "$80");
    ui.tap("PurchaseSubPanel/Window/PlusBtn");
    ui.tap("PurchaseSubPanel/Window/PlusBtn");
    ui.tap("PurchaseSubPanel/Window/MinusBtn");
    EXPECT_EQ(ui.text("PurchaseSubPanel/Window/QunatityText/Value"), "2");
    ui.tap("PurchaseSubPanel/Window/ConfirmBtn");
    EXPECT_FALSE(ui.active("PurchaseSubPanel"));
    EXPECT_EQ(coins(), 2000 - 2 * 80 - 4);
    EXPECT_EQ(ui.text("GamePanel/CoinBox/Coins"), "$1836");
    ui.tap("PurchaseViewPanel/Window/Header/BackBtn");
    EXPECT_FALSE(ui.active("PurchaseViewPanel"));

    ui.tap("ComputerPanel/Window/StockBtn");
    ui.tap("InventoryPanel/Window/Tabs/Tab1");
    EXPECT_EQ(ui.text(tile(kStockPages, 1, 3, "Count")), "Quantity-2");
    ui.tap("InventoryPanel/Window/Header/BackBtn");
    ui.tap("ComputerPanel/Window/CloseBtn");
    EXPECT_FALSE(ui.active("ComputerPanel"));
    EXPECT_TRUE(ui.active("GamePanel/Crosshair"));
}

// The computer opens on its stock board: the tabs carry the category names and the tiles their
// counts at once, not a moment later; a tab shows its own page, marked just under the tab; back
// from ordering, the board counts what was bought, and stock that came in at the counter shows
// the next time the computer opens.
TEST(GameplayUiWiring, TheComputerOpensOnItsStockBoardWhichCountsEveryPurchase) {
    GameplayUi ui(kScreens[0]);
    ASSERT_NE(ui.root(), nullptr);
    engine::prefs::setInt(PrefsConstants::StockKey(0, 1), 4);
    engine::prefs::setInt(PrefsConstants::StockKey(3, 2), 12);
    stockCatalogue(ui);
    auto openComputer = [&] {
        ui.show("GamePanel/Actions/ComputerBtn", true);  // as aiming at the computer does
        ui.tap("GamePanel/Actions/ComputerBtn");
    };
    auto shownPage = [&] {
        int shown = -1, pages = 0;
        for (int c = 0; c < 4; ++c)
            if (ui.active(std::string(kBoardPages) + "/Page" + std::to_string(c))) {
                shown = c;
                ++pages;
            }
        return pages == 1 ? shown : -1;
    };
    const std::string tabs = "ComputerPanel/Window/Stock/Tabs/Tab";
    openComputer();
    ASSERT_TRUE(ui.active("ComputerPanel/Window/Stock"));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(ui.text(tabs + std::to_string(c) + "/Label"), kCategories[c]);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(ui.text(tile(kBoardPages, 0, 1, "Name")), itemName(0, 1));
    EXPECT_EQ(ui.text(tile(kBoardPages, 0, 1, "Count")), "Quantity-4");
    EXPECT_EQ(ui.text(tile(kBoardPages, 0, 0, "Count")), "Quantity-0");

    ui.tap(tabs + "3");
    EXPECT_EQ(shownPage(), 3);
    EXPECT_EQ(ui.text(tile(kBoardPages, 3, 2, "Count")), "Quantity-12");
    const engine::Rect tab = ui.screenRect(tabs + "3");
    const engine::Rect mark = ui.screenRect(std::string(kBoardPages) + "/Page3/TabMark");
    EXPECT_NEAR(mark.center().x, tab.center().x, 1);
    EXPECT_NEAR(mark.y, tab.y + tab.height, 1) << "the mark is not just under its tab";

    ui.tap("ComputerPanel/Window/OrderBtn");
    ui.tap(tile(kOrderPages, 3, 2, ""));
    ui.tap("PurchaseSubPanel/Window/PlusBtn");
    ui.tap("PurchaseSubPanel/Window/ConfirmBtn");
    ui.tap("PurchaseViewPanel/Window/Header/BackBtn");
    ASSERT_TRUE(ui.active("ComputerPanel/Window/Stock"));
    EXPECT_EQ(ui.text(tile(kBoardPages, 3, 2, "Count")), "Quantity-14");

    ui.tap("ComputerPanel/Window/CloseBtn");
    engine::prefs::setInt(PrefsConstants::StockKey(3, 0), 1);  // as a seller's deal stores it
    openComputer();
    EXPECT_EQ(shownPage(), 3);
    EXPECT_EQ(ui.text(tile(kBoardPages, 3, 0, "Count")), "Quantity-1");
}

TEST(GameplayUiWiring, BuyingASellersItem) {
    GameplayUi ui(kScreens[0]);
    ASSERT_NE(ui.root(), nullptr);
    stockCatalogue(ui);
    auto& deals = engine::createObject("Seller Deals").addComponent<BuyAndSellingHandler2>();
    engine::Object& seller = engine::createObject("Seller");
    auto& wants = seller.addComponent<SellerAIController>();
    deals.Seller = &seller;
    ui.frame();
    wants.categroy = 3;
    wants.subcatgroy = 2;
    wants.firstposoccur = true;  // waiting at the counter
    wants.TimeToWait = 30;

    ui.show("GamePanel/Actions/BuyBtn", true);  // as aiming at a ready seller does
    ui.tap("GamePanel/Actions/BuyBtn");
    ASSERT_TRUE(ui.active("OfferPanel"));
    EXPECT_EQ(ui.text("OfferPanel/Window/Header/HeaderText"), "Seller");
    EXPECT_EQ(ui.text("OfferPanel/Window/ItemName"), itemName(3, 2));
    EXPECT_EQ(ui.text("OfferPanel/Window/WorthCost"), "Orignal Price - $150");
    const int32_t price = SellingItemHandler::instance->Price;
    EXPECT_EQ(ui.text("OfferPanel/Window/SellingCost"), "Demand - $" + std::to_string(price));
    EXPECT_TRUE(ui.active("OfferPanel/Window/BuyRejectBtn"));
    EXPECT_FALSE(ui.active("OfferPanel/Window/SellRejectBtn"));

    ui.tap("OfferPanel/Window/BuyBtn");
    EXPECT_FALSE(ui.active("OfferPanel"));
    EXPECT_EQ(coins(), 2000 - price);
    EXPECT_EQ(ui.text("GamePanel/CoinBox/Coins"), "$" + std::to_string(2000 - price));
    EXPECT_EQ(InventroyPurchaseHandler::stockOf(3, 2), 1);
}

TEST(GameplayUiWiring, ABuyersRequestOutOfStockGoesThroughTheComputer) {
    GameplayUi ui(kScreens[1]);
    ASSERT_NE(ui.root(), nullptr);
    stockCatalogue(ui);
    auto& deals = engine::createObject("Buyer Deals").addComponent<BuyAndSellingHandler>();
    engine::Object& buyer = engine::createObject("Buyer");
    auto& wants = buyer.addComponent<BuyerAIController>();
    deals.Buyer = &buyer;
    ui.frame();
    wants.categroy = 2;
    wants.subcatgroy = 1;
    wants.firstposoccur = true;  // waiting at the counter
    wants.TimeToWait = 30;

    ui.show("GamePanel/Actions/SellBtn", true);  // as aiming at a ready buyer does
    ui.tap("GamePanel/Actions/SellBtn");
    ASSERT_TRUE(ui.active("OfferPanel"));
    EXPECT_EQ(ui.text("OfferPanel/Window/Header/HeaderText"), "Walk-In Customer");
    EXPECT_EQ(ui.text("OfferPanel/Window/QuantityStatus"), "OUT OF STOCK");
    EXPECT_FALSE(ui.active("OfferPanel/Window/SellBtn"));
    const int32_t price = SellingItemHandler::instance->Price;

    ui.tap("OfferPanel/Window/InventroyBtn");
    EXPECT_TRUE(ui.active("PurchaseViewPanel"));
    ui.tap(tile(kOrderPages, 2, 1, ""));
    ui.tap("PurchaseSubPanel/Window/ConfirmBtn");
    EXPECT_EQ(coins(), 2000 - 100 - 4);
    ui.tap("PurchaseViewPanel/Window/Header/BackBtn");
    EXPECT_FALSE(ui.active("PurchaseViewPanel"));
    EXPECT_TRUE(ui.active("OfferPanel/Window/SellBtn"));
    EXPECT_EQ(ui.text("OfferPanel/Window/QuantityStatus"), "Delivery & SaleTax Included");
    EXPECT_EQ(ui.text("OfferPanel/Window/SellingCost"),
              "Selling Price - $" + std::to_string(price + 4));

    ui.tap("OfferPanel/Window/SellBtn");
    EXPECT_FALSE(ui.active("OfferPanel"));
    EXPECT_EQ(coins(), 2000 - 104 + price + 4);
    EXPECT_EQ(InventroyPurchaseHandler::stockOf(2, 1), 0);
}

}  // namespace
}  // namespace gameplay_ui_test
