#pragma once
// Filling the shop's panels: item tiles laid out as child 0 the picture, child 1 the price or
// count line, child 2 the name, and tabs labelled by the text of their child 0.
#include <cstddef>
#include <string_view>

#include "engine_interface/object.h"
#include "engine_interface/texture.h"
#include "engine_interface/ui.h"

/// The Text on child `index` of `parent`, or nullptr.
engine::Text* childText(const engine::Object& parent, size_t index);
/// Fills an item tile; parts the tile lacks are skipped.
void fillItemTile(const engine::Object& tile, const engine::AssetRef<engine::Texture>& picture,
                  std::string_view line, std::string_view name);
