#pragma once
// The level buttons of the level-selection panel: taken from one of two layouts, counted as the
// number of levels, and locked beyond the highest level the player has reached. A level button
// carries a Button; its child 1 is its lock mark.
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

namespace AdsPackage {

enum class LevelSelectionType { SimpleButtons = 0, ScrollViewButtons = 1 };

class LevelManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "LevelManager";

    static inline engine::Ref<LevelManager> Instance;
    LevelSelectionType levelSelectionType = LevelSelectionType::SimpleButtons;
    engine::Ref<engine::Object> simpleButtonsParent;
    engine::Ref<engine::Object> scrollViewButtonsParent;
    engine::Ref<engine::Object> scrollView;                ///< Holds the scrolling layout.
    std::vector<engine::Ref<engine::Object>> levelsArray;  ///< Filled at start, level 0 first.

    /// Bound to each level button with its level number (from 0).
    void selectLevel(int selectedLevel);
    /// Opens the levels up to "UnlockedLevelsCount" and locks the rest.
    void manageUiLock();

    void awake();
    void start();
    static void reflect(engine::Reflect<LevelManager>& r);
};

}  // namespace AdsPackage

template <>
inline const engine::EnumInfo& engine::enumOf<AdsPackage::LevelSelectionType>() {
    static const auto& e =
        engine::makeEnum("LevelSelectionType", {{"SimpleButtons", 0}, {"ScrollViewButtons", 1}});
    return e;
}
