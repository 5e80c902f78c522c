#pragma once
// Runs the cross-promotion panel of a scene: shows one promoted app's icon at a time, turns to
// the next every `interval` seconds of game time, opens the shown app's link when the icon is
// tapped, and hides for `afterCloseInterval` seconds after its close button. The panel's parts
// are marked with PromotionDefiners; the data comes from the run's CrossPromotionDataHandler,
// which this controller creates when no earlier scene did.
#include <memory>

#include "ads_analytics/cross_promotion_data_handler.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "engine_interface/ui.h"

class CrossPromotionController : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrossPromotionController";

    static inline engine::Ref<CrossPromotionController> Instance;
    bool isPromotionExist = true;   ///< This scene uses cross-promotion at all.
    bool isToShowPromotion = true;  ///< The panel shows by itself once data is there.
    float interval = 5;             ///< Seconds each icon stays up.
    float afterCloseInterval = 30;  ///< Seconds the panel stays hidden after its close button.
    engine::Ref<engine::Object> ParentObject;
    engine::Ref<engine::Image> GameIcon;
    engine::Ref<engine::Button> CrossButton;
    bool isClosed = false;   ///< Closed until forceShowPromotion().
    bool isStarted = false;  ///< Shown at least once in this scene.
    /// The data handler's own lists, not copies: icons that arrive later join the rotation.
    std::shared_ptr<CrossPromotionDataHandler::Sprites> sprites;
    std::shared_ptr<CrossPromotionDataHandler::Units> crossPromoUnits;
    int currentIndex = 0;
    engine::RoutineId routine;  ///< The pending rotation step.
    bool haveUpdatedData = false;

    void ShowCrossPromtion();
    engine::Routine NextIcon(float wait);
    void HideCrossPromotion();
    void ClickIcon();
    void closeCrossPromotion();
    void forceShowPromotion();
    void setPromotionObjects();

    void awake();
    static void reflect(engine::Reflect<CrossPromotionController>& r);
};
