#pragma once
// Holds the shop's catalogue: categories of items, each with a name, a picture and a price.
// Items are addressed by (category index, item index); their stock lives in the stored
// settings under PrefsConstants::StockKey.
#include <cstdint>
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/texture.h"

class InventroyPurchaseHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "InventroyPurchaseHandler";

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

    void awake();
    static void reflect(engine::Reflect<InventroyPurchaseHandler>& r);
};
