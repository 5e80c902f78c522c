// The gameplay UI on phone screens: in every situation of play, each shown button lies on the
// screen, overlaps no other shown button, and a tap on it reaches it exactly when it belongs to
// the top-most panel; nothing shown spills off the screen; the longest texts fit their boxes.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "level_play/starting_guid_line_handler.h"
#include "tests/gameplay_ui/gameplay_ui_fixture.h"

namespace gameplay_ui_test {
namespace {

using engine::Rect;

/// A situation of play: what is shown on top of the bare controls, and the buttons a tap must
/// reach (all others shown lie under a panel's backdrop).
struct Situation {
    const char* name;
    // Paths switched on after arrange() has hidden the rest. Switching on a child doesn't switch
    // on its parent, so a nested button is listed together with its panel: "OfferPanel" and
    // "OfferPanel/Window/BuyBtn". What is neither listed here nor hidden by arrange() keeps the
    // state it already had.
    std::vector<std::string> shown;
    // Checked in both directions: a listed button must take its tap, and a shown button that is
    // not listed must not. An empty list, as for the two end-of-level dialogs, means that no shown
    // button may be reached at all.
    std::vector<std::string> tappable;
    bool controls = true;  ///< The game panel and the touch controls are up.
};

// The order matters: the first entry also serves as the marker that play is going on, when the
// reachability test looks for it among the tappable buttons.
const char* const kActions[] = {"GamePanel/Actions/SellBtn", "GamePanel/Actions/BuyBtn",
                                "GamePanel/Actions/ComputerBtn"};

std::vector<Situation> situations() {
    using Paths = std::vector<std::string>;
    const Paths actions(std::begin(kActions), std::end(kActions));
    // Takes its first list by value, so the shared lists below are extended as copies and stay as
    // they are for the next situation.
    auto with = [](Paths a, const Paths& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The pause button is expected to be tappable but no situation lists it as shown: arrange()
    // never hides it, so it comes up with the game panel.
    const Paths inPlay = with(actions, {"GamePanel/PauseBtn"});
    const Paths tabs = {"InventoryPanel/Window/Tabs/Tab0", "InventoryPanel/Window/Tabs/Tab1",
                        "InventoryPanel/Window/Tabs/Tab2", "InventoryPanel/Window/Tabs/Tab3",
                        "InventoryPanel/Window/Header/BackBtn"};
    // Four pages of four tiles and the back button, 17 paths. All of them must be active together
    // and stand apart, so the pages are expected side by side and not one at a time.
    Paths orderTiles;
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 4; ++s)
            orderTiles.push_back("PurchaseViewPanel/Window/Pages/Page" + std::to_string(c) +
                                 "/Tile" + std::to_string(s));
    orderTiles.push_back("PurchaseViewPanel/Window/Header/BackBtn");
    // Used by two situations. With the order panel opened over the offer these buttons are still
    // shown, but they no longer count as tappable.
    const Paths offerBuyer = {"OfferPanel", "OfferPanel/Window/InventroyBtn",
                              "OfferPanel/Window/SellRejectBtn"};
    const Paths purchase = {"PurchaseSubPanel/Window/MinusBtn", "PurchaseSubPanel/Window/PlusBtn",
                            "PurchaseSubPanel/Window/BackBtn",
                            "PurchaseSubPanel/Window/ConfirmBtn"};
    // Panels opened from one another are listed together, as the computer, the order panel and the
    // purchase window are for "purchase", while only the buttons of the last one opened are
    // tappable. This is what tests that a panel shields the ones below it. A new situation needs
    // its nested optional buttons hidden in arrange() too if another situation could show them by
    // accident.
    return {
        {"opening animation", {"SkipBtn"}, {"SkipBtn"}, false},
        {"trading in a level", with(actions, {"GamePanel/TimerBox"}), inPlay},
        {"guide line", with(actions, {"GuideLineBox", "GuideLineBox/NextBtn"}),
         with(inPlay, {"GuideLineBox/NextBtn"})},
        {"level with hurry", with(actions, {"GamePanel/TimerBox", "GamePanel/TimerBox/Hurry"}),
         inPlay},
        {"paused",
         with(actions, {"GamePanel/TimerBox", "PauseScreen"}),
         {"PauseScreen/Window/ResumeBtn", "PauseScreen/Window/RestartBtn",
          "PauseScreen/Window/HomeBtn", "PauseScreen/Window/SettingsBtn"}},
        {"seller's offer",
         with(actions,
              {"OfferPanel", "OfferPanel/Window/BuyBtn", "OfferPanel/Window/BuyRejectBtn"}),
         {"OfferPanel/Window/BuyBtn", "OfferPanel/Window/BuyRejectBtn"}},
        {"buyer's request in stock",
         with(actions,
              {"OfferPanel", "OfferPanel/Window/SellBtn", "OfferPanel/Window/SellRejectBtn"}),
         {"OfferPanel/Window/SellBtn", "OfferPanel/Window/SellRejectBtn"}},
        {"buyer's request out of stock",
         with(actions, offerBuyer),
         {"OfferPanel/Window/InventroyBtn", "OfferPanel/Window/SellRejectBtn"}},
        {"computer",
         with(actions, {"ComputerPanel"}),
         {"ComputerPanel/Window/Stock/Tabs/Tab0", "ComputerPanel/Window/Stock/Tabs/Tab1",
          "ComputerPanel/Window/Stock/Tabs/Tab2", "ComputerPanel/Window/Stock/Tabs/Tab3",
          "ComputerPanel/Window/StockBtn", "ComputerPanel/Window/OrderBtn",
          "ComputerPanel/Window/CloseBtn", "ComputerPanel/Window/LedgerBtn"}},
        {"ledger",
         with(actions, {"ComputerPanel", "LedgerPanel", "LedgerPanel/Window/NewerBtn",
                        "LedgerPanel/Window/OlderBtn"}),
         {"LedgerPanel/Window/NewerBtn", "LedgerPanel/Window/OlderBtn",
          "LedgerPanel/Window/BackBtn"}},
        {"own stock", with(actions, {"ComputerPanel", "InventoryPanel"}), tabs},
        {"order stock", with(actions, {"ComputerPanel", "PurchaseViewPanel"}), orderTiles},
        {"order stock from an offer", with(with(actions, offerBuyer), {"PurchaseViewPanel"}),
         orderTiles},
        {"purchase", with(actions, {"ComputerPanel", "PurchaseViewPanel", "PurchaseSubPanel"}),
         purchase},
        {"objective", with(actions, {"ObjectiveScreen"}), {"ObjectiveScreen/Window/OkBtn"}},
        {"notice",
         with(actions, {"NoticeDialog", "NoticeDialog/Window/DirectingBtn"}),
         {"NoticeDialog/Window/DirectingBtn", "NoticeDialog/Window/OkBtn"}},
        {"level complete", with(actions, {"GameCompleteDialog"}), {}},
        {"level failed", with(actions, {"GameFailedDialog"}), {}},
    };
}

/// Only the controls of `s` shown: every panel, dialog and optional button hidden first.
void arrange(GameplayUi& ui, const Situation& s) {
    // Reaches only the direct children of the root. With `controls` false even the touch controls
    // and the game panel go, as in the opening animation.
    for (engine::Object* child : ui.root()->children())
        child->setActive(s.controls &&
                         (child->name() == "TouchControls" || child->name() == "GamePanel"));
    for (const char* p : kActions)
        ui.show(p, false);
    // Hiding a panel leaves its children's own active flags alone, and one UI goes through all
    // situations in turn. Without this the buy button of "seller's offer" would come back with the
    // panel in "buyer's request in stock". The ledger's page buttons need no entry, since just one
    // situation shows their panel.
    for (const char* p :
         {"OfferPanel/Window/BuyBtn", "OfferPanel/Window/SellBtn", "OfferPanel/Window/InventroyBtn",
          "OfferPanel/Window/BuyRejectBtn", "OfferPanel/Window/SellRejectBtn",
          "GuideLineBox/NextBtn", "NoticeDialog/Window/DirectingBtn", "GamePanel/TimerBox",
          "GamePanel/TimerBox/Hurry"})
        ui.show(p, false);
    // Must come last, because it switches on again some of what the loops above have just hidden.
    for (const std::string& p : s.shown)
        ui.show(p, true);
}

TEST(GameplayUiLayout, ButtonsAreOnScreenApartAndReachableInEverySituation) {
    for (const Screen& screen : kScreens) {
        // One UI per screen, reused for every situation, so each situation depends on arrange() to
        // undo the one before. The default visit is a later one, with the opening and the guide
        // line already marked as done.
        GameplayUi ui(screen);
        ASSERT_NE(ui.root(), nullptr);
        for (const Situation& s : situations()) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", " +
                         s.name);
            arrange(ui, s);
            // The rectangles below are read straight from the components, not through
            // ui.screenRect(), so the layout has to be brought up to date after arrange() changed
            // what is shown.
            ui.layout();
            std::vector<engine::Button*> buttons;
            shownButtons(*ui.root(), buttons);
            // The loop over the shown buttons can't notice a tappable button that is hidden, as it
            // would not be among them. This check closes that gap.
            for (const std::string& p : s.tappable)
                EXPECT_TRUE(ui.active(p)) << p;
            // Buttons under a panel's backdrop may lie under its buttons; the ones on top, and
            // the action buttons beside every panel, must stand apart.
            std::vector<const engine::Button*> apart;
            for (const engine::Button* b : buttons) {
                const std::string path = b->object().path();
                const Rect r = b->getComponent<engine::RectTransform>()->screenRect();
                EXPECT_TRUE(inside(r, screen)) << path << " at " << r.x << ", " << r.y << " size "
                                               << r.width << " x " << r.height;
                const bool tappable =
                    std::any_of(s.tappable.begin(), s.tappable.end(),
                                [&](const std::string& p) { return &ui.at(p) == &b->object(); });
                // Compares two truths, so it fails either way round. In "paused", the resume
                // button must be the handler at its own centre (true and true), while the sell
                // button beneath must not be (false and false). Only the centre of each button is
                // probed.
                EXPECT_EQ(ui.handlerAt(r.center()) == b, tappable)
                    << path << (tappable ? " cannot be tapped" : " can be tapped through a panel");
                const bool action =
                    std::any_of(std::begin(kActions), std::end(kActions),
                                [&](const char* p) { return &ui.at(p) == &b->object(); });
                // In "paused" this gathers the four window buttons and the three action buttons,
                // seven in all and 21 pairs to compare. The pause button is left out, being
                // neither tappable nor an action.
                if (tappable || action) apart.push_back(b);
            }
            // Without a panel open, the joystick and the look pad take the fingers on them.
            const bool playing = std::find(s.tappable.begin(), s.tappable.end(),
                                           std::string(kActions[0])) != s.tappable.end();
            if (playing) {
                const engine::Component* joystick =
                    ui.at("TouchControls/Joystick").getComponent<engine::Joystick>();
                const engine::Component* pad =
                    ui.at("GamePanel/LookPad").getComponent<engine::TouchPad>();
                // Both must exist before the comparisons: handlerAt() returns nullptr where
                // nothing takes the finger, and a missing component would then compare equal to it
                // and pass.
                ASSERT_TRUE(joystick && pad);
                EXPECT_EQ(ui.handlerAt(ui.screenRect("TouchControls/Joystick").center()), joystick);
                // A point 70% across and halfway down the screen, in pixels: 1400, 500 on a screen
                // of 2000 x 1000. It has to be clear of the buttons, or one of them would be the
                // handler instead of the pad.
                EXPECT_EQ(ui.handlerAt({0.7f * screen.width, 0.5f * screen.height}), pad);
            }
            // With j below i each pair is compared once and no button with itself.
            for (size_t i = 0; i < apart.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(
                        overlap(apart[i]->getComponent<engine::RectTransform>()->screenRect(),
                                apart[j]->getComponent<engine::RectTransform>()->screenRect()))
                        << apart[i]->object().path() << " overlaps " << apart[j]->object().path();
        }
    }
}

/// Every shown picture and text lies on the screen.
void expectOnScreen(engine::Object& o, const Screen& screen) {
    // A hidden object hides its whole subtree, so the walk can stop here.
    if (!o.activeInHierarchy()) return;
    // An object with neither picture nor text draws nothing that this test looks at, so its own
    // rectangle may be of any size; its children are still visited. The caller must have run the
    // layout first.
    if (o.getComponent<engine::Image>() || o.getComponent<engine::Text>()) {
        const Rect r = o.getComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(inside(r, screen))
            << o.path() << " at " << r.x << ", " << r.y << " size " << r.width << " x " << r.height;
    }
    for (engine::Object* child : o.children())
        expectOnScreen(*child, screen);
}

TEST(GameplayUiLayout, NothingShownSpillsOffTheScreen) {
    for (const Screen& screen : kScreens) {
        GameplayUi ui(screen);
        ASSERT_NE(ui.root(), nullptr);
        for (const Situation& s : situations()) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", " +
                         s.name);
            arrange(ui, s);
            ui.layout();
            expectOnScreen(*ui.root(), screen);
        }
    }
}

struct Fit {
    // `needed` is counted with practically unlimited height and `kept` in the real box, so the two
    // differ when the box is too low for the text.
    int needed, kept;  ///< Lines.
    float widest;      ///< Right edge of the glyphs, canvas units from the box's left.
    float width;       ///< Of the box.
};

Fit fit(const engine::Text& t, const std::string& value) {
    std::vector<engine::RichChar> chars;
    // Parsed as the component itself would have it, so that with rich text on, colour tags are not
    // measured as letters.
    engine::parseRichText(value, t.richText, chars);
    engine::TextStyle style{float(t.fontSize), t.alignment, t.horizontalOverflow,
                            t.verticalOverflow, t.lineSpacing};
    const engine::Vec2 box = t.getComponent<engine::RectTransform>()->size();
    std::vector<engine::PlacedGlyph> glyphs;
    const engine::Font& font = engine::Font::defaultFont();
    // The width is the real one, so lines wrap where they will in play; only the height is lifted
    // out of the way.
    const int needed = engine::layoutText(font, chars, style, {box.x, 1e6f}, glyphs);
    // Filled by position: needed, kept, widest, width. `widest` starts at 0 and is raised by the
    // glyphs placed in the real box.
    Fit f{needed, engine::layoutText(font, chars, style, box, glyphs), 0, box.x};
    for (const auto& g : glyphs)
        f.widest = std::max(f.widest, g.max.x);
    return f;
}

// The longest texts the game writes into each line (catalogue names up to 18 letters with words
// up to "Screwdriver", prices up to $99999, the balance up to the 32-bit limit), and every
// guide text: each keeps all its lines, and no word is broken across two.
TEST(GameplayUiLayout, LongestTextsFitTheirBoxes) {
    GameplayUi ui(kScreens[2]);  // the narrowest canvas
    ASSERT_NE(ui.root(), nullptr);
    // Everything any situation shows is switched on at once, with nothing hidden in between. The
    // panels then lie over one another, which does no harm here: each text is measured against the
    // size of its own box alone.
    for (const Situation& s : situations())
        for (const std::string& p : s.shown)
            ui.show(p, true);
    ui.layout();
    const std::string name = "Screwdriver Orange";
    // A list of pairs and not a map, because some boxes appear twice with different texts.
    // Spelling and runs of spaces are part of the width being measured, so tidying a string
    // changes what is tested.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"GamePanel/CoinBox/Coins", "$2147483647"},
        {"GamePanel/TimerBox/Time", "59:59"},
        {"OfferPanel/Window/Header/HeaderText", "Walk-In Customer"},
        {"OfferPanel/Window/StatusText", "I want To Sell This Product"},
        {"OfferPanel/Window/ItemName", name},
        {"OfferPanel/Window/WorthCost", "Orignal Price - $99999"},
        {"OfferPanel/Window/SellingCost", "Selling Price - $99999"},
        {"OfferPanel/Window/ProfitStatus", "You Are In Profit By  <color=green>+124.9%</color>"},
        {"OfferPanel/Window/ProfitStatus", "You Are In Loss By  <color=red>-100.0%</color>"},
        {"OfferPanel/Window/QuantityStatus", "<color=green>Already Available 99999</color>"},
        {"OfferPanel/Window/QuantityStatus", "Delivery & SaleTax Included"},
        {"OfferPanel/Window/CoinLessText", "NOT ENOUGH CASH"},
        {"InventoryPanel/Window/Tabs/Tab3/Label", "Stationery"},
        {"ComputerPanel/Window/Stock/Tabs/Tab3/Label", "Stationery"},
        {"ComputerPanel/Window/Stock/Pages/Page0/Tile3/Name", name},
        {"ComputerPanel/Window/Stock/Pages/Page0/Tile3/Count", "Quantity-99999"},
        {"InventoryPanel/Window/Pages/Page0/Tile3/Name", name},
        {"InventoryPanel/Window/Pages/Page0/Tile3/Count", "Quantity-99999"},
        {"PurchaseViewPanel/Window/Pages/Page3/TitleBar/Title", "Stationery"},
        {"PurchaseViewPanel/Window/Pages/Page3/Tile3/Name", name},
        {"PurchaseViewPanel/Window/Pages/Page3/Tile3/Price", "$99999"},
        {"PurchaseSubPanel/Window/Header/ItemName", name},
        {"PurchaseSubPanel/Window/ItemPrice", "$99999"},
        {"PurchaseSubPanel/Window/QunatityText/Value", "9999"},
        {"PurchaseSubPanel/Window/TotalPricee", "COST OF PRODUCT     =   $9999999"},
        {"PurchaseSubPanel/Window/SaleTax",
         "SAES_TAX 10%              <color=green>Already Payed</color>"},
        {"PurchaseSubPanel/Window/DeliveryCharges",
         "DELIVERY_CHARGES     <color=green>Already Payed</color>"},
        {"PurchaseSubPanel/Window/GrandTotal",
         "<color=yellow>GRAND_TOTAL</color>                 $9999999"},
        {"PurchaseSubPanel/Window/CoinLessText", "NOT ENOUGH CASH"},
        {"ObjectiveScreen/Window/ObjectiveText",
         "Buy three items from sellers and sell them to buyers before the shop closes."},
        {"NoticeDialog/Window/NoticeText", "NOT ENOUGH CASH"},
    };
    // Copied so that the size of `cases` remains as the mark to compare with: if the handler has
    // no guide texts, the two sizes are equal and the test stops instead of passing without them.
    std::vector<std::pair<const char*, std::string>> all = cases;
    for (const std::string& line : ui.root()->getComponent<StartingGuidLineHandler>()->GuideLines)
        all.emplace_back("GuideLineBox/GuideText", line);
    ASSERT_GT(all.size(), cases.size()) << "no guide texts";
    for (const auto& [path, value] : all) {
        const auto* t = ui.at(path).getComponent<engine::Text>();
        ASSERT_NE(t, nullptr) << path;
        const Fit f = fit(*t, value);
        EXPECT_EQ(f.kept, f.needed) << path << ": \"" << value << "\" needs " << f.needed
                                    << " lines, the box keeps " << f.kept;
        // Splits at white space only, and the tags contain none, so "<color=green>+124.9%</color>"
        // is measured as one word with its tags. A word laid out alone has nowhere to wrap but
        // inside itself, so a second line means that it is wider than the box.
        std::string word;
        std::istringstream words(value);
        while (words >> word)
            EXPECT_EQ(fit(*t, word).needed, 1) << path << ": \"" << word << "\" is broken";
        // Catches what the line counts can't: a text allowed to overflow sideways stays on one
        // line however far it runs past the edge. Half a canvas unit is tolerated, so in a box 200
        // wide a right edge at 200.4 passes and one at 201 fails.
        EXPECT_LE(f.widest, f.width + 0.5f)
            << path << ": \"" << value << "\" is " << f.widest << " wide in a box of " << f.width;
    }
}

}  // namespace
}  // namespace gameplay_ui_test
