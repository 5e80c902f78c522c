#pragma once
// Marks a part of a cross-promotion panel in the scene data; the panel's controller finds the
// marked parts when it wakes. It does nothing by itself.
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

/// The role of a marked part of the panel.
enum class Promotion_Object {
    Parent = 0,    ///< The panel's root, shown and hidden as a whole.
    GameIcon = 1,  ///< The image that shows the current icon.
    CrossBtn = 2,  ///< The close button.
    ClickBtn = 3,  ///< The button over the icon that opens the promoted app.
};

template <>
inline const engine::EnumInfo& engine::enumOf<Promotion_Object>() {
    static const auto& e = engine::makeEnum(
        "Promotion_Object", {{"Parent", 0}, {"GameIcon", 1}, {"CrossBtn", 2}, {"ClickBtn", 3}});
    return e;
}

class PromotionDefiners : public engine::Component {
public:
    static constexpr const char* kTypeName = "PromotionDefiners";
    Promotion_Object promotion_Object = Promotion_Object::Parent;
    static void reflect(engine::Reflect<PromotionDefiners>& r);
};
