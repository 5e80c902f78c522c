// The menu scenes on phone screens: in each state of each menu, every shown button lies on the
// screen, the ones a tap must reach are reached and stand apart from each other and from the
// scene's banner, the buttons under an open dialog are not reached through it, and nothing
// shown spills off the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/display_network_ads.h"
#include "app/app_options.h"
#include "app/engine_modules.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/sdk/ad_layout.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/ui.h"
#include "tests/support/app_world.h"
#include "tests/support/phone_screens.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Rect;

/// A state of a menu: the optional objects shown (all others of the scene's list hidden) and
/// the buttons a tap must reach; every other shown button lies under a dialog's backdrop.
struct State {
    // Goes into the trace of a failure, next to the screen size and the scene.
    const char* name;
    std::vector<std::string> shown;
    std::vector<std::string> tappable;
};

// One menu scene with its states. The root is looked up in the scene, while the paths in optional
// and in the states are relative to that root.
struct Menu {
    const char* scene;
    const char* root;
    // Whatever a state may switch on has to be listed here, or it would stay shown in the states
    // that follow in the same world.
    std::vector<std::string> optional;
    std::vector<State> states;
};

// Builds the table that both tests walk. A nested object needs its parent in the same shown list,
// as in LevelSelectionPanel with LevelSelectionPanel/SimpleButtons, because arrange() hides both
// first. The main menu and its plain state come first in their lists, and the settings test relies
// on that.
std::vector<Menu> menus() {
    const std::vector<std::string> mainButtons = {
        "Buttons/PlayBtn",     "Buttons/GarageBtn", "BottomRow/MoreAppsBtn", "BottomRow/PrivacyBtn",
        "BottomRow/RateUsBtn", "RewardedCoinsBtn",  "BottomRow/SettingsBtn"};
    // The ten level buttons of a layout, with the panel's own buttons.
    auto levelButtons = [](const std::string& parent) {
        // Both layouts hold buttons named Level1 to Level10 under different parents, so only the
        // parent varies; the three buttons after them are the same for both.
        std::vector<std::string> buttons;
        for (int level = 1; level <= 10; ++level)
            buttons.push_back(parent + "/Level" + std::to_string(level));
        for (const char* b : {"LevelSelectionPanel/ModesBtn", "HomeBtn", "GarageBtn"})
            buttons.push_back(b);
        return buttons;
    };
    const std::vector<std::string> levels = levelButtons("LevelSelectionPanel/SimpleButtons");
    const std::vector<std::string> scrolled =
        levelButtons("LevelSelectionPanel/ScrollView/Content");
    const std::vector<std::string> browse = {"PrevBtn", "NextBtn", "BackBtn", "PaintBtn"};
    // Takes its first list by value and appends to that copy, so the shared lists such as browse
    // stay unchanged for the next state.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The maker's other apps, shown once their list has come.
    const std::string promo = "CrossPromotion/Panel";
    // Expected to be reachable only in the states that also show the promo panel; the states with
    // an open dialog leave it hidden.
    const std::vector<std::string> promoButtons = {promo + "/IconButton", promo + "/CloseBtn"};
    return {
        {"MainMenu",
         "MainMenuUI",
         {"WelcomeBonusDialog", promo},
         {{"menu", {promo}, with(mainButtons, promoButtons)},
          {"welcome bonus",
           {"WelcomeBonusDialog"},
           {"WelcomeBonusDialog/Window/ClaimBtn", "WelcomeBonusDialog/Window/CloseBtn"}}}},
        {"LevelSelection",
         "LevelSelectionUI",
         {"GameModePanel", "LevelSelectionPanel", "LevelSelectionPanel/SimpleButtons",
          "LevelSelectionPanel/ScrollView", "NoticeScreen", promo},
         {{"modes",
           {"GameModePanel", promo},
           with({"GameModePanel/Cards/LevelsBtn", "GameModePanel/Cards/FreeModeBtn", "HomeBtn",
                 "GarageBtn"},
                promoButtons)},
          {"levels",
           {"LevelSelectionPanel", "LevelSelectionPanel/SimpleButtons", promo},
           with(levels, promoButtons)},
          {"levels scrolled", {"LevelSelectionPanel", "LevelSelectionPanel/ScrollView"}, scrolled},
          {"free mode locked", {"GameModePanel", "NoticeScreen"}, {"NoticeScreen/Window/OkBtn"}}}},
        {"Garage",
         "GarageUI",
         {"NextScreenButtons", "PurchaseBtn", "ColorPicker", "PurchaseDialog",
          "NotEnoughCoinsDialog", "PurchaseConfirmationDialog", promo},
         {{"owned",
           {"NextScreenButtons", promo},
           with(with(browse, {"NextScreenButtons/LevelsBtn", "NextScreenButtons/PlayBtn",
                              "RewardedCoinsBtn"}),
                promoButtons)},
          {"for sale", {"PurchaseBtn"}, with(browse, {"PurchaseBtn", "RewardedCoinsBtn"})},
          // The open colour picker lies over the rewarded-coins button.
          {"colours", {"PurchaseBtn", "ColorPicker"}, with(browse, {"PurchaseBtn"})},
          {"purchase",
           {"PurchaseBtn", "PurchaseDialog"},
           {"PurchaseDialog/Window/YesBtn", "PurchaseDialog/Window/NoBtn"}},
          {"not enough",
           {"PurchaseBtn", "NotEnoughCoinsDialog"},
           {"NotEnoughCoinsDialog/Window/OkBtn"}},
          {"purchased",
           {"NextScreenButtons", "PurchaseConfirmationDialog"},
           {"PurchaseConfirmationDialog/Window/OkBtn"}}}},
        {"GameComplete",
         "GameCompleteUI",
         {"LevelCompleteScreen", "LevelFailedScreen", "RateUsDialog"},
         {{"complete",
           {"LevelCompleteScreen"},
           {"LevelCompleteScreen/Window/RestartBtn", "LevelCompleteScreen/Window/HomeBtn",
            "LevelCompleteScreen/Window/NextBtn", "LevelCompleteScreen/Window/RewardedCoinsBtn"}},
          {"failed",
           {"LevelFailedScreen"},
           {"LevelFailedScreen/Window/HomeBtn", "LevelFailedScreen/Window/RestartBtn",
            "LevelFailedScreen/Window/RewardedCoinsBtn"}},
          {"rate us",
           {"LevelCompleteScreen", "RateUsDialog"},
           {"RateUsDialog/Window/RateBtn", "RateUsDialog/Window/NotNowBtn"}}}},
    };
}

// One menu scene in a fresh app world at one screen size. The constructor loads it and runs a
// frame; after that arrange() puts it into a state, and the rects and buttonAt() answer for that
// state. Check root() before anything else, because a scene that failed to load leaves it null and
// at() searches from it.
class MenuScreen {
public:
    MenuScreen(Screen screen, const Menu& menu) {
        // The size is set before the world is made, so the scene is laid out for this screen from
        // its first frame.
        engine::screen::setSize(screen.width, screen.height);
        world_ = makeAppWorld(folder_.path());
        // Written before the scene loads, so that its level buttons find the value when they
        // start. Indices count from 0, so 9 stands for the tenth level.
        engine::prefs::setInt("UnlockedLevelsCount", 9);  // every level button interactable
        if (world_->loadSceneNow(menu.scene)) root_ = engine::findByPath(menu.root);
        world_->frame(1.0f / 60);
    }
    ~MenuScreen() {
        world_->shutdown();
        // The screen size is global and outlives this object, so it is put back for the tests that
        // run afterwards.
        engine::screen::setSize(1280, 720);
    }

    engine::Object* root() const { return root_; }
    /// Where the scene's banner lies, taking the taps on it; empty when it shows none.
    Rect banner(const Screen& screen) const {
        const auto* ads = AdsPackage::DisplayNetworkAds::Instance.get();
        // Without an ads object, or in a scene that shows no banner, there is no area that the
        // buttons would have to keep clear of.
        if (!ads || !ads->showBannerInCurrentScene) return {};
        return engine::ads::bannerRect(ads->getBannerSize(), ads->getBannerPosition(),
                                       {float(screen.width), float(screen.height)});
    }
    // A missing path is recorded as a failure and the root is returned in its place, so the test
    // can go on to report the other states.
    engine::Object& at(const std::string& path) const {
        engine::Object* found = root_->find(path);
        EXPECT_NE(found, nullptr) << "no " << path;
        return found ? *found : *root_;
    }
    // Hides all optional objects before showing the state's own, so the result doesn't depend on
    // the state before it. The layout is redone at the end because rects and hits would otherwise
    // still be those of the previous arrangement.
    void arrange(const Menu& menu, const State& state) const {
        for (const std::string& p : menu.optional)
            at(p).setActive(false);
        for (const std::string& p : state.shown)
            at(p).setActive(true);
        layout();
    }
    void layout() const { world_->module<engine::UiModule>()->layoutNow(); }
    void frame() const { world_->frame(1.0f / 60); }
    /// What a finger at `point` would work: the nearest button above the top-most element.
    const engine::Button* buttonAt(engine::Vec2 point) const {
        const engine::UiLayout& l = world_->module<engine::UiModule>()->layout();
        auto nodes = l.nodes();
        // A hit on a button's label or icon climbs to the button that holds it. A hit on a
        // dialog's backdrop climbs past no button and gives null, which is how the tests see that
        // the buttons below are covered. A negative index means that nothing was hit or that the
        // top was reached.
        for (int i = l.hit(point); i >= 0; i = nodes[size_t(i)].parent)
            if (const engine::Button* b = nodes[size_t(i)].button) return b;
        return nullptr;
    }

private:
    // Declared before the world, so the folder is removed only after the world that stores into it
    // is gone.
    TempFolder folder_;
    std::unique_ptr<engine::World> world_;
    engine::Object* root_ = nullptr;
};

Rect rectOf(const engine::Object& o) {
    return o.getComponent<engine::RectTransform>()->screenRect();
}

// Walks the tree from an object, appends its shown buttons to the list and checks on the way that
// what is drawn lies on the screen. The list is not cleared, so a caller passes a fresh one.
void shown(engine::Object& o, const Screen& screen, std::vector<engine::Button*>& buttons) {
    // An inactive object ends the walk for its whole subtree, so closed dialogs are neither
    // measured nor collected.
    if (!o.activeInHierarchy()) return;
    if (auto* b = o.getComponent<engine::Button>()) buttons.push_back(b);
    // Only images and texts are measured; a plain container draws nothing and may be larger than
    // the screen.
    if (o.getComponent<engine::Image>() || o.getComponent<engine::Text>()) {
        EXPECT_TRUE(inside(rectOf(o), screen)) << o.path() << " is cut off";
    }
    for (engine::Object* child : o.children())
        shown(*child, screen, buttons);
}

TEST(MenuLayout, ButtonsAreOnScreenApartAndReachableInEveryState) {
    for (const Screen& screen : kScreens)
        for (const Menu& menu : menus()) {
            // A new world for each pair of screen and menu; the states of one menu share it and
            // are told apart by arrange() alone.
            MenuScreen ui(screen, menu);
            ASSERT_NE(ui.root(), nullptr) << menu.scene;
            for (const State& state : menu.states) {
                SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                             ", " + menu.scene + ", " + state.name);
                ui.arrange(menu, state);
                std::vector<engine::Button*> buttons;
                shown(*ui.root(), screen, buttons);
                std::vector<const engine::Object*> tappable;
                for (const std::string& p : state.tappable) {
                    const engine::Object& o = ui.at(p);
                    // Needed besides the loop over the buttons, which sees only shown ones: a
                    // tappable button that is hidden would otherwise go unnoticed there.
                    EXPECT_TRUE(o.activeInHierarchy()) << p << " is not shown";
                    tappable.push_back(&o);
                }
                for (const engine::Button* b : buttons) {
                    // Compares addresses of objects, not names, so an equal name elsewhere in the
                    // scene cannot match.
                    const bool mustReach =
                        std::find(tappable.begin(), tappable.end(), &b->object()) != tappable.end();
                    // Works in both directions: a listed button must be the one hit at its centre,
                    // and a shown but unlisted one must not be. In the purchase state, for
                    // example, PurchaseBtn is shown but the dialog has to take the tap.
                    EXPECT_EQ(ui.buttonAt(rectOf(b->object()).center()) == b, mustReach)
                        << b->object().path()
                        << (mustReach ? " cannot be tapped" : " can be tapped through a dialog");
                }
                const Rect banner = ui.banner(screen);
                // Only the tappable buttons must keep clear of the banner; those under a dialog
                // can't be pressed in this state anyway.
                for (size_t i = 0; i < tappable.size(); ++i)
                    EXPECT_FALSE(overlap(rectOf(*tappable[i]), banner))
                        << tappable[i]->path() << " lies under the banner";
                for (size_t i = 0; i < tappable.size(); ++i)
                    for (size_t j = 0; j < i; ++j)
                        EXPECT_FALSE(overlap(rectOf(*tappable[i]), rectOf(*tappable[j])))
                            << tappable[i]->path() << " overlaps " << tappable[j]->path();
            }
        }
}

// The settings screen over the main menu, and its confirmation over it: every control on the
// screen, reached by a tap, apart from the others and clear of the menu's banner; nothing of the
// menu reached through it.
TEST(MenuLayout, TheSettingsScreenIsOnScreenReachableAndClearOfTheBanner) {
    // Kept in a local because mainMenu refers into it for the rest of the test.
    const std::vector<Menu> all = menus();
    const Menu& mainMenu = all.front();
    for (const Screen& screen : kScreens) {
        MenuScreen ui(screen, mainMenu);
        ASSERT_NE(ui.root(), nullptr);
        ui.arrange(mainMenu, mainMenu.states.front());
        // The settings are opened through the menu's own button, and the frame after the press
        // lets the screen come up before it is looked for.
        ASSERT_TRUE(ui.at("BottomRow/SettingsBtn").getComponent<engine::Button>()->press());
        ui.frame();
        // Looked up in the whole scene and not through ui.at(), which searches only below the
        // menu's root.
        engine::Object* settings = engine::findByPath("SettingsScreen");
        ASSERT_NE(settings, nullptr);
        for (bool confirming : {false, true}) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                         (confirming ? ", confirming" : ""));
            settings->find("ConfirmPanel")->setActive(confirming);
            // Redone after the panel is switched, so that the hits below see it in its new state.
            ui.layout();
            std::vector<engine::Button*> menuButtons, buttons;
            shown(*ui.root(), screen, menuButtons);
            // Holds in both rounds: the settings screen alone has to cover the menu's buttons,
            // with or without the confirmation on top.
            for (const engine::Button* b : menuButtons)
                EXPECT_NE(ui.buttonAt(rectOf(b->object()).center()), b)
                    << b->object().path() << " can be tapped through the settings";
            // While confirming, only the panel's own buttons count, since those of the settings
            // lie beneath it and are not expected to be reached.
            shown(*(confirming ? settings->find("ConfirmPanel") : settings), screen, buttons);
            std::vector<engine::Slider*> sliders;
            settings->getComponentsInChildren(sliders);
            std::vector<Rect> controls;
            for (const engine::Button* b : buttons) {
                if (!confirming && b->object().path().find("ConfirmPanel") != std::string::npos)
                    continue;
                EXPECT_EQ(ui.buttonAt(rectOf(b->object()).center()), b)
                    << b->object().path() << " cannot be tapped";
                controls.push_back(rectOf(b->object()));
            }
            // Sliders have no button for buttonAt() to find, so they are only checked for overlaps
            // and the banner. Under the confirmation they are left out, as the panel may lie over
            // them.
            if (!confirming)
                for (const engine::Slider* s : sliders)
                    controls.push_back(rectOf(s->object()));
            const Rect banner = ui.banner(screen);
            for (size_t i = 0; i < controls.size(); ++i) {
                EXPECT_FALSE(overlap(controls[i], banner))
                    << "control " << i << " under the banner";
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(overlap(controls[i], controls[j])) << i << " overlaps " << j;
            }
        }
    }
}

}  // namespace
