// The offer panel: price draws on both sides, the percentage line, the buttons of each side,
// paying a seller, the results posted to each side, and the way to the computer and back.
#include <climits>

#include "shop_panels_scene.h"

namespace shop_panels_test {
namespace {

// Drives the offer panel through its singleton and checks both what the player sees and what the
// settings store holds afterwards. A test puts customers in place, sets price, stock and coins,
// shows an offer and makes a decision, then reads back the panel's texts and buttons, the saved
// coins and stock, and the customer's DealDone. The customer has to be in place and the price set
// before the offer is shown, because the price is drawn at that moment. Draws are random, but the
// fixture fixes the seed, so a run repeats.
enum class Side { Seller, Buyer };

struct OfferPanel : ShopPanels {
    /// Opens the offer for the customer of `side` at the first place, as a fresh one: an open
    /// offer is rejected first, and both customers are made ready again.
    void open(Side side) {
        // The open offer may belong to either side, so both rejections are called: the one for its
        // side closes it and the other does nothing.
        if (offer().offerOpen()) {
            offer().Buyreject();
            offer().sellreject();
        }
        // A rejection sets DealDone, and a settled customer is offered nothing more, so the flag
        // is cleared after the rejections and before the next offer. A test may have made a
        // customer for one side only, hence the null check.
        for (Object* o : {BuyAndSellingHandler::instance->Buyer.get(),
                          BuyAndSellingHandler2::instance->Seller.get()})
            if (o) o->getComponent<QueueCustomer>()->DealDone = false;
        // The handler's names take the shop's view: it buys from a Seller and sells to a Buyer.
        if (side == Side::Seller)
            offer().ShowBuyItem();
        else
            offer().ShowSellingItem();
    }
    /// Opens offers until one is drawn at `target`; false when none is.
    bool openAt(Side side, int32_t target) {
        // The widest range used here has 40 prices (70 to 109), so with even draws 5000 tries
        // practically cannot miss one that is possible. The limit is there to end the loop for a
        // target outside the range.
        for (int i = 0; i < 5000; ++i) {
            open(side);
            if (offer().Price == target) return true;
        }
        return false;
    }
};

TEST_F(OfferPanel, PricesAreDrawnOverTheirWholeRange) {
    customer<SellerAIController>(kFruit, kMelon);
    customer<BuyerAIController>(kFruit, kMelon);
    // The upper end of Range is left out: at $100 a seller's demand runs from 20 + 50 = 70 to 59 +
    // 50 = 109. At $5 the half is cut to 2, so Range(1, 3) gives 1 or 2 and the demand is 3 or 4.
    struct Case {
        Side side;
        int32_t price, lowest, highest;
    } cases[] = {
        {Side::Seller, 100, 70, 109},  // Range(20, 60) + 50
        {Side::Buyer, 100, 100, 124},  // Range(50, 75) + 50
        {Side::Seller, 5, 3, 4},       // Range(1, 3) + 2
        {Side::Buyer, 5, 4, 4},        // Range(2, 3) + 2: odd prices truncate below p
        {Side::Seller, 1, 0, 0},      {Side::Buyer, 1, 0, 0},  // Range(0, 0) yields its minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.side == Side::Seller ? "seller" : "buyer") << " at $" << c.price);
        setPrice(kFruit, kMelon, c.price);
        // Starting from the opposite extremes makes the first draw set both bounds.
        int32_t lowest = INT32_MAX, highest = INT32_MIN;
        // Enough draws to meet both ends of the range: with 40 even chances, one given end is
        // missed in 500 draws about three times in a million.
        for (int i = 0; i < 500; ++i) {
            open(c.side);
            lowest = std::min(lowest, offer().Price);
            highest = std::max(highest, offer().Price);
        }
        // Equality catches two errors at once: a draw outside the range, and an end that is never
        // reached.
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
        // The list price is kept apart from the drawn one, since the percentage is worked out
        // against it.
        EXPECT_EQ(offer().orignalPrice, c.price);
        EXPECT_EQ(offerText("Cost"), (c.side == Side::Seller ? "Demand - $" : "Selling Price - $") +
                                         std::to_string(offer().Price));
        EXPECT_EQ(offerText("Worth"), "Orignal Price - $" + std::to_string(c.price));
        EXPECT_EQ(offerText("Name"), "Melon");
    }
}

TEST_F(OfferPanel, ThePercentageLineNamesProfitLossOrNeither) {
    customer<SellerAIController>(kFruit, kMelon);
    customer<BuyerAIController>(kFruit, kMelon);
    // The percentage is the gap between drawn and list price, divided by the list price. A
    // seller's 80 against 100 gives 20 / 100 = +20.0%, a buyer's 4 against 5 gives -1 / 5 =
    // -20.0%, and 1 / 16 = 6.25 shows rounded to 6.3. A drawn value has to lie inside the range of
    // its price and side, or openAt gives up.
    struct Case {
        Side side;
        int32_t price, drawn;
        const char* line;
    } cases[] = {
        // Paying a seller less than the price is a profit, more is a loss.
        {Side::Seller, 100, 80, "You Are In Profit By  <color=green>+20.0%</color>"},
        {Side::Seller, 100, 109, "You Are In Loss By  <color=red>-9.0%</color>"},
        {Side::Seller, 100, 100, "Your Profit Is  <color=green>0.0%</color>"},
        {Side::Seller, 16, 15, "You Are In Profit By  <color=green>+6.3%</color>"},  // 6.25
        // A buyer paying more than the price is a profit, less a loss.
        {Side::Buyer, 100, 124, "You Are In Profit By  <color=green>+24.0%</color>"},
        {Side::Buyer, 100, 100, "Your Profit Is  <color=green>0.0%</color>"},
        {Side::Buyer, 5, 4, "You Are In Loss By  <color=red>-20.0%</color>"},
        {Side::Buyer, 1, 0, "You Are In Loss By  <color=red>-100.0%</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        setPrice(kFruit, kMelon, c.price);
        // Stops here if the price never came up, as the line of some other draw would say nothing
        // about this case.
        ASSERT_TRUE(openAt(c.side, c.drawn));
        EXPECT_EQ(offerText("Profit"), c.line);
    }
}

TEST_F(OfferPanel, EachSideShowsItsOwnButtonsAndLines) {
    customer<SellerAIController>(kFruit, kLemon);
    customer<BuyerAIController>(kFruit, kPlum);
    // The seller offers lemons and the buyer wants plums, so the stock changed for the buyer's
    // cases leaves the seller's count at 2.
    setStock(kFruit, kLemon, 2);
    shop().SetOwnInventroy();  // the seller's line shows the catalogue's copy of the count
    struct Case {
        const char* name;
        Side side;
        int32_t buyerStock;
        bool buy, buyReject, sell, sellReject, stockButton;
        const char* quantity;
        const char* header;
        const char* status;
    } cases[] = {
        {"seller", Side::Seller, 0, true, true, false, false, false,
         "<color=green>Already Available 2</color>", "Seller", "I want To Sell This Product"},
        {"buyer, in stock", Side::Buyer, 1, false, false, true, true, false, "", "Walk-In Customer",
         "I want To Buy This Product"},
        {"buyer, out of stock", Side::Buyer, 0, false, false, false, true, true, "OUT OF STOCK",
         "Walk-In Customer", "I want To Buy This Product"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before opening, because the count decides which buttons the offer shows.
        setStock(kFruit, kPlum, c.buyerStock);
        // A leftover message is planted so that the empty text checked below proves that opening
        // an offer clears it.
        at("Offer/Panel/CoinLess").getComponent<Text>()->text = "NOT ENOUGH CASH";
        open(c.side);
        EXPECT_TRUE(shown("Offer/Panel"));
        EXPECT_EQ(offerShows("Buy"), c.buy);
        EXPECT_EQ(offerShows("BuyReject"), c.buyReject);
        EXPECT_EQ(offerShows("Sell"), c.sell);
        EXPECT_EQ(offerShows("SellReject"), c.sellReject);
        EXPECT_EQ(offerShows("Stock"), c.stockButton);
        EXPECT_EQ(offerText("Quantity"), c.quantity);
        EXPECT_EQ(offerText("Header"), c.header);
        EXPECT_EQ(offerText("Status"), c.status);
        EXPECT_EQ(offerText("CoinLess"), "");
    }
}

TEST_F(OfferPanel, PayingASellerTakesTheWholeDemandOrNothing) {
    struct Case {
        const char* name;
        int32_t short_;  // coins missing from the demand
    } cases[] = {{"one coin short", 1}, {"exactly the demand", 0}};
    // The short round comes first and must change nothing; the second then pays a new seller from
    // the same starting stock of 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& seller = customer<SellerAIController>(kFruit, kMelon);
        setStock(kFruit, kMelon, 0);
        offer().ShowBuyItem();
        // The demand is known only once the offer is drawn, so the coins are set from it
        // afterwards. For a demand of 80, 79 coins are refused and stay, while 80 are taken down
        // to 0.
        const int32_t demand = offer().Price;
        setCoins(demand - c.short_);
        offer().Accept();
        step();
        const bool paid = c.short_ == 0;
        EXPECT_EQ(offerText("CoinLess"), paid ? "" : "NOT ENOUGH CASH");
        EXPECT_EQ(coins(), paid ? 0 : demand - c.short_);
        EXPECT_EQ(stock(kFruit, kMelon), paid ? 1 : 0);
        // A refusal keeps the offer open and the seller waiting; payment closes the panel and
        // settles the seller.
        EXPECT_EQ(shown("Offer/Panel"), !paid);
        EXPECT_EQ(seller.DealDone, paid);
        // The coin display, the stock page and the catalogue's own copy of the count follow the
        // purchase without a call from the test.
        if (paid) {
            EXPECT_EQ(text("HUD/Coins"), "$0");
            EXPECT_EQ(text("Computer/Stock/Pages/Fruit/Tile0/Line"), "Quantity-1");
            EXPECT_EQ(shop().category[kFruit].subcategory[kMelon].quantity, 1);
        }
        // The short round leaves its offer open, and removing its seller is what ends it. The
        // frame carries the removal out before the next seller takes the place.
        destroy(seller.object());
        frame();
    }
}

TEST_F(OfferPanel, EachDecisionEndsItsOwnCustomersWaitAtOnce) {
    struct Case {
        const char* name;
        Side side;
        void (SellingItemHandler::*decide)();
        // True when the deal goes through, false when it is declined.
        bool pass;
    } cases[] = {
        {"Accept", Side::Seller, &SellingItemHandler::Accept, true},
        {"Buyreject", Side::Seller, &SellingItemHandler::Buyreject, false},
        {"Sell", Side::Buyer, &SellingItemHandler::Sell, true},
        {"sellreject", Side::Buyer, &SellingItemHandler::sellreject, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& seller = customer<SellerAIController>(kFruit, kLemon);
        auto& buyer = customer<BuyerAIController>(kFruit, kLemon);
        // Coins enough for Accept and one lemon for Sell, so neither deal is refused for want of
        // them.
        setCoins(1000);
        setStock(kFruit, kLemon, 1);
        open(c.side);
        // Read before the decision, which closes the offer. The checks below follow without a
        // frame in between, so the results have to be there when the call returns.
        const int32_t price = offer().Price;
        (offer().*c.decide)();
        // Both arms of the conditional need one common type, so one is cast to the base. The
        // references still name the customers themselves, not copies.
        QueueCustomer& decided =
            c.side == Side::Seller ? static_cast<QueueCustomer&>(seller) : buyer;
        QueueCustomer& other = c.side == Side::Seller ? static_cast<QueueCustomer&>(buyer) : seller;
        EXPECT_TRUE(decided.DealDone);
        EXPECT_FALSE(other.DealDone);
        EXPECT_FALSE(offer().offerOpen());
        // A seller hands the goods over on a pass; a buyer leaves with them.
        EXPECT_EQ(decided.ShoppingBag->activeSelf(), c.side == Side::Seller ? !c.pass : c.pass);
        EXPECT_FALSE(shown("Offer/Panel"));
        // Accept pays the price out, Sell takes it in, and a rejection moves nothing. With a price
        // of 4 the balance ends at 996, 1004 or 1000, and the stock of 1 at 2, 0 or 1.
        const int32_t moved = !c.pass ? 0 : c.side == Side::Seller ? -price : price;
        EXPECT_EQ(coins(), 1000 + moved);
        EXPECT_EQ(stock(kFruit, kLemon), 1 + (!c.pass ? 0 : c.side == Side::Seller ? 1 : -1));
        destroy(seller.object());
        destroy(buyer.object());
        frame();
    }
}

// One offer, one price, one result: pressing the counter's buttons again while an offer is
// open draws no new price, and a settled customer is offered nothing more.
TEST_F(OfferPanel, AnOfferIsDrawnOnceAndSettledOnce) {
    auto& seller = customer<SellerAIController>(kFruit, kMelon);
    auto& buyer = customer<BuyerAIController>(kFruit, kMelon);
    setCoins(1000);
    setStock(kFruit, kMelon, 5);
    offer().ShowSellingItem();
    const int32_t price = offer().Price;
    // The buyer's offer is open throughout, so its own button must not draw again and the seller's
    // button must not replace it.
    for (int i = 0; i < 20; ++i) {
        offer().ShowSellingItem();
        offer().ShowBuyItem();
    }
    EXPECT_EQ(offer().Price, price);
    EXPECT_EQ(offerText("Header"), "Walk-In Customer") << "the seller's offer was refused";
    offer().Sell();
    ASSERT_EQ(coins(), 1000 + price);
    // The sale has set the buyer's DealDone, so no new offer opens and each further Sell finds
    // nothing to settle.
    for (int i = 0; i < 3; ++i) {
        offer().ShowSellingItem();
        offer().Sell();
    }
    EXPECT_EQ(coins(), 1000 + price) << "one buyer pays once";
    EXPECT_EQ(stock(kFruit, kMelon), 4);
    EXPECT_FALSE(shown("Offer/Panel"));

    // With the buyer's offer closed the seller's can open; one customer's settlement does not
    // block the other side.
    offer().ShowBuyItem();
    const int32_t demand = offer().Price;
    offer().Accept();
    offer().ShowBuyItem();
    offer().Accept();
    // Both deals add up: a price of 110 and a demand of 90 leave 1000 + 110 - 90 = 1020, and the
    // stock goes 5, 4, 5.
    EXPECT_EQ(coins(), 1000 + price - demand) << "one seller is paid once";
    EXPECT_EQ(stock(kFruit, kMelon), 5);
    EXPECT_TRUE(seller.DealDone && buyer.DealDone);
}

// Decisions called with no offer of their side open (as an event or a script can call them)
// change nothing: no coins, no stock, no customer sent away.
TEST_F(OfferPanel, DecisionsWithoutAnOpenOfferOfTheirSideDoNothing) {
    auto& seller = customer<SellerAIController>(kFruit, kPlum);
    auto& buyer = customer<BuyerAIController>(kFruit, kPlum);
    listenForClicks();
    setCoins(1000);
    // An empty stock is what makes the last case, Sell on an open request, one that has to be
    // refused.
    setStock(kFruit, kPlum, 0);
    struct Case {
        const char* name;
        void (SellingItemHandler::*decide)();
        // Cases with no offer open come first. The request opened for the first true case stays
        // open through the rest, which also shows that a refused decision does not close it.
        bool openBuyerOffer;
    } cases[] = {
        {"Accept", &SellingItemHandler::Accept, false},
        {"Buyreject", &SellingItemHandler::Buyreject, false},
        {"Sell", &SellingItemHandler::Sell, false},
        {"sellreject", &SellingItemHandler::sellreject, false},
        {"Accept on a buyer's request", &SellingItemHandler::Accept, true},
        {"Buyreject on a buyer's request", &SellingItemHandler::Buyreject, true},
        {"Sell out of stock", &SellingItemHandler::Sell, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.openBuyerOffer && !offer().offerOpen()) offer().ShowSellingItem();
        // Reading also silences the channel, so a click sounding after the decision can only come
        // from the decision.
        clicked();
        (offer().*c.decide)();
        EXPECT_FALSE(clicked());
        EXPECT_EQ(coins(), 1000);
        EXPECT_EQ(stock(kFruit, kPlum), 0);
        EXPECT_FALSE(seller.DealDone || buyer.DealDone);
        EXPECT_EQ(offer().offerOpen(), c.openBuyerOffer);
    }
}

// The offer's customer leaving without it (its patience ran out before the offer stopped it,
// or it was removed) closes the panel with nothing booked.
TEST_F(OfferPanel, AnOfferWhoseCustomerLeftClosesWithNothingBooked) {
    setCoins(1000);
    setStock(kFruit, kMelon, 1);
    // In the second round the new buyer takes over the place that the one who gave up still held.
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "gave up");
        auto& buyer = customer<BuyerAIController>(kFruit, kMelon);
        offer().ShowSellingItem();
        ASSERT_TRUE(offer().offerOpen());
        if (removed)
            destroy(buyer.object());
        else
            buyer.DealDone = true;
        step();  // a removal takes effect at the end of its frame
        EXPECT_FALSE(offer().offerOpen());
        EXPECT_FALSE(shown("Offer/Panel"));
        // One melon is in stock, so only the closed offer keeps this call from selling it.
        offer().Sell();
        EXPECT_EQ(coins(), 1000);
        EXPECT_EQ(stock(kFruit, kMelon), 1);
    }
}

TEST_F(OfferPanel, OutOfStockLeadsToTheComputerAndEachReturnInStockAddsFour) {
    customer<BuyerAIController>(kFruit, kPlum);
    setCoins(1000);
    offer().ShowSellingItem();
    // Price and percentage are remembered because the visits below raise the first and leave the
    // second alone.
    const int32_t drawn = offer().Price;
    const std::string percentage = offerText("Profit");
    ASSERT_EQ(offerText("Quantity"), "OUT OF STOCK");

    offer().Inventroy();
    EXPECT_TRUE(shown("Computer/Purchase"));
    computer().InventroyPurchaseBack();  // nothing bought: the request stays as it was
    EXPECT_EQ(offer().Price, drawn);
    EXPECT_EQ(offerText("Quantity"), "OUT OF STOCK");
    EXPECT_TRUE(offerShows("Stock"));
    EXPECT_FALSE(offerShows("Sell"));

    // The first visit buys a plum. The second buys nothing, yet adds 4 again because the plum is
    // still in stock: a draw of 11 becomes 15, then 19.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        offer().Inventroy();
        if (visit == 1) {
            shop().SelectCategroy(kFruit);
            shop().SelectSubCategroy(kPlum);
            shop().PurchaseConfirm();
            ASSERT_EQ(stock(kFruit, kPlum), 1);
        }
        computer().InventroyPurchaseBack();
        EXPECT_FALSE(shown("Computer/Purchase"));
        EXPECT_EQ(offer().Price, drawn + 4 * visit);
        EXPECT_EQ(offerText("Cost"), "Selling Price - $" + std::to_string(drawn + 4 * visit));
        EXPECT_EQ(offerText("Quantity"), "Delivery & SaleTax Included");
        EXPECT_EQ(offerText("Profit"), percentage);
        EXPECT_TRUE(offerShows("Sell"));
        EXPECT_TRUE(offerShows("SellReject"));
        EXPECT_FALSE(offerShows("Stock"));
        EXPECT_FALSE(offerShows("Buy"));
    }
    // Read only now, because buying the plum has already taken coins.
    const int32_t before = coins();
    offer().Sell();
    // The buyer pays the raised price: the draw plus 4 for each of the two visits.
    EXPECT_EQ(coins(), before + drawn + 8);
    EXPECT_EQ(stock(kFruit, kPlum), 0);
}

TEST_F(OfferPanel, AComputerVisitReOffersOnlyAnOpenBuyersRequest) {
    customer<SellerAIController>(kFruit, kPlum);
    customer<BuyerAIController>(kFruit, kPlum);
    // With plums in stock the return from the computer would raise the price of an open buyer's
    // request, so an unchanged price shows that these two cases are passed over.
    setStock(kFruit, kPlum, 3);
    struct Case {
        const char* name;
        Side side;
        bool closeFirst;
    } cases[] = {{"a seller's offer", Side::Seller, false},
                 {"a buyer's request already declined", Side::Buyer, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.side);
        if (c.closeFirst) offer().sellreject();
        const int32_t drawn = offer().Price;
        // The buttons' own states are compared, which can be read even while the declined request
        // keeps the panel hidden.
        const bool buyShown = offerShows("Buy"), sellShown = offerShows("Sell");
        computer().OpenInventroyPurchase();
        computer().InventroyPurchaseBack();
        EXPECT_EQ(offer().Price, drawn);
        EXPECT_EQ(offerShows("Buy"), buyShown);
        EXPECT_EQ(offerShows("Sell"), sellShown);
    }
}

TEST_F(OfferPanel, CoinStockAndPriceSumsHoldAtTheLimits) {
    customer<SellerAIController>(kFruit, kMelon);
    customer<BuyerAIController>(kFruit, kMelon);

    // One coin below the limit, so the sum with any price drawn for a $100 melon would overflow;
    // the balance has to stop at INT32_MAX.
    setCoins(INT32_MAX - 1);  // a sale cannot wrap the balance round
    setStock(kFruit, kMelon, 1);
    offer().ShowSellingItem();
    offer().Sell();
    EXPECT_EQ(coins(), INT32_MAX);

    setStock(kFruit, kMelon, INT32_MAX);  // nor a purchase the stock
    setCoins(1000);
    offer().ShowBuyItem();
    offer().Accept();
    EXPECT_EQ(stock(kFruit, kMelon), INT32_MAX);

    setPrice(kFruit, kMelon, INT32_MAX);  // nor a draw, or the charges, the price
    // Both customers were settled above, so open() is needed to make them ready again. The buyer
    // comes last because its request must be the open one for the charges that follow.
    for (Side side : {Side::Seller, Side::Buyer}) {
        open(side);
        // Dividing before multiplying keeps the seller's bound, 70% of the price, within 32 bits.
        // No int32_t exceeds INT32_MAX, so the buyer's bound amounts to equality.
        EXPECT_GE(offer().Price, side == Side::Seller ? INT32_MAX / 10 * 7 : INT32_MAX);
    }
    offer().ReSellingItme();
    EXPECT_EQ(offer().Price, INT32_MAX);
    // The price held at the limit equals the list price, so the line names neither profit nor
    // loss.
    EXPECT_EQ(offerText("Profit"), "Your Profit Is  <color=green>0.0%</color>");
}

}  // namespace
}  // namespace shop_panels_test
