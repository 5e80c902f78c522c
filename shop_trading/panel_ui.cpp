/*
 * Fills shop tiles by child position, passing over a child or component that is missing.
 */
#include "shop_trading/panel_ui.h"

#include "game_common/scene_objects.h"

engine::Text* childText(const engine::Object& parent, size_t index) {
    engine::Object* child = parent.child(index);
    return child ? child->getComponent<engine::Text>() : nullptr;
}

void fillItemTile(const engine::Object& tile, const engine::AssetRef<engine::Texture>& picture,
                  std::string_view line, std::string_view name) {
    // The indexes are the tile's layout: reordering its children would put texts in the wrong
    // slots.
    if (auto* image = componentAt<engine::Image>(tile, "[0]")) image->sprite = picture;
    if (auto* t = childText(tile, 1)) t->text = line;
    if (auto* t = childText(tile, 2)) t->text = name;
}
