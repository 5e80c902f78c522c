/*
 * Shows the stock of the catalogue held by InventroyPurchaseHandler in pages of its own.
 * SetInventroy labels the tabs and schedules ShowInventroy, which copies the category names, reads
 * each item's stored count and fills the tiles; SubCategroySelected switches between the pages.
 * The loops run over this view's own category array, so its record counts decide how much is
 * shown, and the stored stock is read but not changed.
 */
#include "shop_trading/invenntroy_hnadler.h"

#include "engine_interface/log.h"
#include "shop_trading/inventroy_purchase_handler.h"
#include "shop_trading/panel_ui.h"

namespace {

const InventroyPurchaseHandler* catalogue(const engine::Object& view) {
    auto* handler = InventroyPurchaseHandler::instance.get();
    if (!handler) engine::log::error("SHOP", "no catalogue for the stock view '{}'", view.path());
    return handler;
}

void logShapeMismatch(const engine::Object& view, size_t c, size_t s) {
    engine::log::error("SHOP", "the stock view '{}' has item ({}, {}) that the catalogue lacks",
                       view.path(), c, s);
}

}  // namespace

// Both fields are filled when the view is built; scene data only gives the records' count.
void InvenntroyHnadler::SubCategories::reflect(engine::Reflect<SubCategories>&) {}

void InvenntroyHnadler::Categories::reflect(engine::Reflect<Categories>& r) {
    r.field<&Categories::name>("name").field<&Categories::subcategory>("subcategory");
}

void InvenntroyHnadler::awake() {
    instance = this;
}

void InvenntroyHnadler::SetInventroy() {
    const auto* shop = catalogue(object());
    if (!shop) return;
    for (size_t i = 0; i < category.size(); ++i) {
        // Only the surplus is dropped: with 5 records here and 4 in the catalogue, tabs 0 to 3 are
        // labelled, index 4 is logged, and the view is still scheduled.
        if (i >= shop->category.size()) {
            logShapeMismatch(object(), i, 0);
            break;
        }
        engine::Object* tab = i < Buttons.size() ? Buttons[i].get() : nullptr;
        if (auto* label = tab ? childText(*tab, 0) : nullptr) label->text = shop->category[i].name;
    }
    // The string is the name under which reflect registers the method; keep the two the same.
    invoke("ShowInventroy", kShowDelay);
}

void InvenntroyHnadler::ShowInventroy() {
    const auto* shop = catalogue(object());
    if (!shop) return;
    engine::Object* pages = CategorieParent.get();
    for (size_t c = 0; c < category.size(); ++c) {
        // Later indices would be out of range too, so the rebuild ends here. Pages filled before
        // this keep their new content.
        if (c >= shop->category.size()) {
            logShapeMismatch(object(), c, 0);
            return;
        }
        category[c].name = shop->category[c].name;
        engine::Object* page = pages ? pages->child(c) : nullptr;
        for (size_t s = 0; s < category[c].subcategory.size(); ++s) {
            // A null item means this category has more records than the catalogue's; the inner
            // loop stops, but the next category is still filled.
            const auto* item = shop->item(int(c), int(s));
            if (!item) {
                logShapeMismatch(object(), c, s);
                break;
            }
            auto& own = category[c].subcategory[s];
            own.qunatity = InventroyPurchaseHandler::stockOf(int(c), int(s));
            engine::Object* tile = page ? page->child(s) : nullptr;
            // Assigned even when null, so that a tile from an earlier build is not kept for an
            // item that has none now. The count above is refreshed either way.
            own.SubCategroy = tile;
            if (tile)
                fillItemTile(*tile, item->imagesprirte, "Quantity-" + std::to_string(own.qunatity),
                             item->name);
        }
    }
}

void InvenntroyHnadler::SubCategroySelected(int index) {
    engine::Object* pages = CategorieParent.get();
    if (!pages) return;
    const auto children = pages->children();
    // Each page is set one way or the other, so an index that matches none, such as -1, hides them
    // all.
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->setActive(int(i) == index);
}

void InvenntroyHnadler::reflect(engine::Reflect<InvenntroyHnadler>& r) {
    r.field<&InvenntroyHnadler::CategorieParent>("CategorieParent")
        .field<&InvenntroyHnadler::category>("category")
        .field<&InvenntroyHnadler::Buttons>("Buttons")
        .op<&InvenntroyHnadler::SetInventroy>("SetInventroy")
        .op<&InvenntroyHnadler::ShowInventroy>("ShowInventroy")
        .op<&InvenntroyHnadler::SubCategroySelected>("SubCategroySelected");
}
