#pragma once
// The counter's panels (data/scenes/shop_panels.json) over a fresh store of settings: the offer
// panel, the computer with its own-stock and purchase views, a second stock view, the notice
// dialog, both deal volumes and a coin display. The catalogue:
//   Fruit: Melon $100, Grape $1, Lemon $5, Plum $10;  Tools: Hammer $20.
// Customers are made in code and put in their deal volume (buyers at x = 0, sellers at x = 10),
// switched off so that they only carry their item and take deal results.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app_flow/sound_manager.h"
#include "engine/audio/audio_module.h"
#include "engine/core/random_seed.h"
#include "engine/core/world.h"
#include "engine/physics/physics_module.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/scene_loader.h"
#include "engine_interface/audio.h"
#include "engine_interface/physics.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"
#include "game_common/game_settings.h"
#include "game_common/prefs_constants.h"
#include "level_play/game_manager.h"
#include "level_play/level_play_types.h"
#include "shop_trading/buy_and_selling_handler.h"
#include "shop_trading/buy_and_selling_handler2.h"
#include "shop_trading/buyer_ai_controller.h"
#include "shop_trading/computer_handler.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/seller_ai_controller.h"
#include "shop_trading/selling_item_handler.h"
#include "shop_trading/shop_trading_types.h"
#include "tests/support/temp_folder.h"

namespace shop_panels_test {

using namespace engine;

inline constexpr int kFruit = 0, kTools = 1;
inline constexpr int kMelon = 0, kGrape = 1, kLemon = 2, kPlum = 3, kHammer = 0;

struct ShopPanels : ::testing::Test {
    TempFolder folder;
    World world{WorldOptions{.assetsFolder = SHOPKEEP_TEST_DATA}};
    PrefsStore& prefs = world.addModule(std::make_unique<PrefsStore>(folder.path()));
    PhysicsModule& physics = world.addModule(std::make_unique<PhysicsModule>());
    audio::AudioModule& audio = world.addModule(std::make_unique<audio::AudioModule>(true));

    ShopPanels() {
        registerType<Collider>();
        registerType<Rigidbody>();
        registerType<Image>();
        registerType<Text>();
        registerLevelPlayTypes();
        registerShopTradingTypes();
        world.setSceneLoader(std::make_unique<JsonSceneLoader>(SHOPKEEP_TEST_DATA));
        // Play has begun before: no opening, no first-start grant over the tests' balances.
        engine::prefs::setInt("StartingCoin", 1);
        engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
        engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
        engine::random::seed(5);
    }
    void SetUp() override {
        ASSERT_TRUE(world.loadSceneNow("shop_panels"));
        frame();
        ASSERT_TRUE(SellingItemHandler::instance && InventroyPurchaseHandler::instance &&
                    ComputerHandler::instance && GameManager::Instance);
    }

    void frame() { world.frame(1.0f / 60); }
    /// Two frames: a physics step has seen what was put or posted.
    void step() {
        frame();
        frame();
    }

    static SellingItemHandler& offer() { return *SellingItemHandler::instance; }
    static InventroyPurchaseHandler& shop() { return *InventroyPurchaseHandler::instance; }
    static ComputerHandler& computer() { return *ComputerHandler::instance; }

    /// A customer wanting or offering item (c, s), at the first place of its side.
    template <class C>
    C& customer(int c, int s) {
        constexpr bool seller = std::is_same_v<C, SellerAIController>;
        Object& o = createObject(seller ? "Seller" : "Buyer");
        o.setTag(seller ? "Seller" : "Buyer");
        o.transform().setPosition({seller ? 10.0f : 0.0f, 1, 2});
        o.addComponent<Collider>();
        o.addComponent<Rigidbody>().isKinematic = true;
        Object& bag = createObject("Bag", &o);
        bag.setActive(seller);  // sellers bring their goods, buyers leave with them
        auto& controller = o.addComponent<C>();
        controller.setEnabled(false);
        controller.categroy = c;
        controller.subcatgroy = s;
        controller.TimeToWait = 20;
        controller.firstposoccur = true;
        controller.ShoppingBag = &bag;
        if constexpr (seller)
            BuyAndSellingHandler2::instance->Seller = &o;
        else
            BuyAndSellingHandler::instance->Buyer = &o;
        return controller;
    }

    static void setPrice(int c, int s, int32_t price) {
        shop().category[size_t(c)].subcategory[size_t(s)].price = price;
    }
    static int32_t coins() { return engine::prefs::getInt(PrefsConstants::TOTAL_COINS); }
    static void setCoins(int32_t n) { engine::prefs::setInt(PrefsConstants::TOTAL_COINS, n); }
    static int32_t stock(int c, int s) {
        return engine::prefs::getInt(PrefsConstants::StockKey(c, s));
    }
    static void setStock(int c, int s, int32_t n) {
        engine::prefs::setInt(PrefsConstants::StockKey(c, s), n);
    }

    static Object& at(const std::string& path) {
        Object* o = findByPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    static bool shown(const std::string& path) { return at(path).activeSelf(); }
    static const std::string& text(const std::string& path) {
        return at(path).getComponent<Text>()->text;
    }
    static const std::string& offerText(const char* name) {
        return text(std::string("Offer/Panel/") + name);
    }
    static bool offerShows(const char* name) { return shown(std::string("Offer/Panel/") + name); }
    static const std::string& itemText(const char* name) {
        return text(std::string("Computer/Purchase/Item/") + name);
    }

    /// Adds a sound manager with a click sound, for operations that must or must not click.
    void listenForClicks() {
        AdsPackage::GameSettings::SetButtonClickSound(
            {AudioClip::fromSamples("click", 22050, 1, std::vector<int16_t>(22050, 8192)), ""});
        sound = &createObject("Sound Manager").addComponent<AdsPackage::SoundManager>();
        frame();  // its start makes the channels
    }
    /// Whether a click sounds; silences it, so that the next call sees only new clicks.
    bool clicked() {
        const bool playing = sound->buttonClickAudioSource->isPlaying();
        sound->buttonClickAudioSource->stop();
        return playing;
    }
    ~ShopPanels() override { AdsPackage::GameSettings::SetButtonClickSound({}); }

    AdsPackage::SoundManager* sound = nullptr;
};

}  // namespace shop_panels_test
