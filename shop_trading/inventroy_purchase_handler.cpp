#include "shop_trading/inventroy_purchase_handler.h"

void InventroyPurchaseHandler::SubCategories::reflect(engine::Reflect<SubCategories>& r) {
    r.field<&SubCategories::name>("name")
        .field<&SubCategories::imagesprirte>("imagesprirte")
        .field<&SubCategories::price>("price");
}

void InventroyPurchaseHandler::Categories::reflect(engine::Reflect<Categories>& r) {
    r.field<&Categories::name>("name").field<&Categories::subcategory>("subcategory");
}

void InventroyPurchaseHandler::awake() {
    instance = this;
}

void InventroyPurchaseHandler::reflect(engine::Reflect<InventroyPurchaseHandler>& r) {
    r.field<&InventroyPurchaseHandler::category>("category");
}
