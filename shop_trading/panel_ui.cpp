#include "shop_trading/panel_ui.h"

void setText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (auto* t = text.get()) t->text = value;
}

engine::Text* childText(const engine::Object& parent, size_t index) {
    engine::Object* child = parent.child(index);
    return child ? child->getComponent<engine::Text>() : nullptr;
}

void fillItemTile(const engine::Object& tile, const engine::AssetRef<engine::Texture>& picture,
                  std::string_view line, std::string_view name) {
    if (engine::Object* c = tile.child(0))
        if (auto* image = c->getComponent<engine::Image>()) image->sprite = picture;
    if (auto* t = childText(tile, 1)) t->text = line;
    if (auto* t = childText(tile, 2)) t->text = name;
}
