#pragma once
// The shop computer's two panels: the own-stock view and the stock purchase view.
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

class ComputerHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "ComputerHandler";

    static inline engine::Ref<ComputerHandler> instance;  ///< Set when it wakes.
    engine::Ref<engine::Object> InventroyPannel;          ///< The own-stock view's panel.
    engine::Ref<engine::Object> InventroyPurchasePannel;  ///< The purchase view's panel.

    void OpenInventroy();
    void InventroyBack();
    void OpenInventroyPurchase();  ///< Also the offer panel's stock button.
    /// Ends the visit: the next purchase pays delivery and tax again; re-offers the buyer's item.
    void InventroyPurchaseBack();

    void awake();
    static void reflect(engine::Reflect<ComputerHandler>& r);
};
