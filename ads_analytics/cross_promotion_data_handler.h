#pragma once
// Fetches the cross-promotion list and its icons once per run and keeps them, on the scene
// object "CrossPromotionData" that outlives scene loads. The list is
// `AdsSettings::crossPromotionBaseUrl` + the application id + ".json".
#include <memory>
#include <vector>

#include "ads_analytics/cross_promo_data.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "engine_interface/texture.h"

class CrossPromotionDataHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrossPromotionDataHandler";
    using Sprites = std::vector<std::shared_ptr<engine::Texture>>;
    using Units = std::vector<CrossPromoUnit>;

    /// Real seconds between a failed fetch and the next one.
    static constexpr float kRetrySeconds = 60;

    static inline engine::Ref<CrossPromotionDataHandler> Instance;
    int downloadCount = 0;  ///< Icons downloaded successfully.
    /// One picture per promoted app, in file order; an empty (0 x 0) one where the icon failed.
    std::shared_ptr<Sprites> sprites = std::make_shared<Sprites>();
    std::shared_ptr<Units> crossPromoUnits = std::make_shared<Units>();
    CrossPromoData data;
    bool isInCoroutine = false;  ///< A fetch routine is waiting before its request.
    bool HaveData() const { return downloadCount > 0; }

    /// Starts the fetch after `time` real seconds, unless a fetch is already waiting.
    void getCrossPromotionData(float time);
    /// Hands the lists (the same list objects) to the registered controller.
    void SetData();

    void awake();
    static void reflect(engine::Reflect<CrossPromotionDataHandler>& r);

private:
    engine::Routine Init(float time);
};
