#pragma once
// Filling the shop's panels: texts that scene data may leave out, and item tiles laid out as
// child 0 the picture, child 1 the price or count line, child 2 the name.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine_interface/object.h"
#include "engine_interface/texture.h"
#include "engine_interface/ui.h"

/// Sets the text when the field names one; a missing one is skipped.
void setText(const engine::Ref<engine::Text>& text, std::string_view value);
/// The Text on child `index` of `parent`, or nullptr.
engine::Text* childText(const engine::Object& parent, size_t index);
/// Fills an item tile; parts the tile lacks are skipped.
void fillItemTile(const engine::Object& tile, const engine::AssetRef<engine::Texture>& picture,
                  std::string_view line, std::string_view name);
