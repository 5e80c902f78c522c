#pragma once
// The gameplay scene's manager: how play begins (opening animation, guide line, customers),
// the coin display, the playable character in use, the layout of a level or the free mode,
// and the end of a level.
#include <string>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/event.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/routine.h"
#include "engine_interface/ui.h"

enum class LevelCompleteStatus { Successful = 0, Fail = 1 };

template <>
inline const engine::EnumInfo& engine::enumOf<LevelCompleteStatus>() {
    static const auto& e =
        engine::makeEnum("LevelCompleteStatus", {{"Successful", 0}, {"Fail", 1}});
    return e;
}

/// A level's objective: its text and what confirming it does.
struct ObjectiveInfo {
    static constexpr const char* kTypeName = "ObjectiveInfo";
    std::string objectiveText;
    engine::Event objectiveOkEvent;
    static void reflect(engine::Reflect<ObjectiveInfo>& r);
};

/// One level's layout.
struct LevelInfo {
    static constexpr const char* kTypeName = "LevelInfo";
    engine::Ref<engine::Object> playerPosition;  ///< Where the player character starts.
    float levelTimeInMinutes = 0;
    engine::Ref<engine::Object> parentLevelObject;  ///< Holds the level's own content.
    ObjectiveInfo objectiveInfo;
    std::vector<engine::Ref<engine::Object>> objectsToEnable;
    std::vector<engine::Ref<engine::Object>> objectsToDisable;
    static void reflect(engine::Reflect<LevelInfo>& r);
};

/// The free mode's layout.
struct FreeModeInfo {
    static constexpr const char* kTypeName = "FreeModeInfo";
    engine::Ref<engine::Object> playerPosition;
    engine::Ref<engine::Object> parentLevelObject;
    std::vector<engine::Ref<engine::Object>> objectsToEnable;
    std::vector<engine::Ref<engine::Object>> objectsToDisable;
    static void reflect(engine::Reflect<FreeModeInfo>& r);
};

class GameManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "GameManager";
    static constexpr int kStartingCoins = 2000;            ///< Granted once per install.
    static constexpr float kOpeningAnimationSeconds = 29;  ///< Game seconds.

    static inline engine::Ref<GameManager> Instance;
    engine::Ref<engine::Object> StartingAnimation;  ///< The opening animation of a first start.
    std::vector<LevelInfo> levelInfo;
    FreeModeInfo freeMode;
    std::vector<engine::Ref<engine::Object>> playersArray;  ///< In the garage's order.
    engine::Ref<engine::Object> gameCompleteDialog;
    engine::Ref<engine::Object> gameFailedDialog;
    engine::Ref<engine::Text> objectiveText;
    engine::Ref<engine::Object> objectiveScreen;
    int coinsReward = 1000;                  ///< Paid for every completed level.
    engine::Ref<engine::Object> mainCamera;  ///< Hidden while the story camera is on.
    bool isToPlaySpecificLevel = false;      ///< Development switch of the authoring editor.
    int levelNo = 0;
    /// Result of the last level end; read by the game-complete scene.
    static inline LevelCompleteStatus levelCompleteStatus = LevelCompleteStatus::Successful;
    engine::Ref<engine::Text> CoinText;  ///< The coin display, "$2000".
    /// Raised when play starts with the guide done before: the scene wires it to the customer
    /// spawner's CustomerSpawn.
    engine::Event onStartCustomers;

    /// The playable character chosen in the garage; the first when the stored index is not
    /// one; nullptr when the scene has none.
    engine::Object* CurrentPlayer() const;
    void SetCoin();  ///< Shows the wallet's balance; called on each of its changes.
    void IncreaseCoin(int newCoins);  ///< Adds to the wallet (a rewarded video's coins).
    /// Ends the opening: the controls and the player back, then the guide line.
    void StopAnimation();
    void initVehicles();
    void initLevel();
    void initFreeMode();
    void objectiveOkClickListener();
    void LevelCompleted(float time);  ///< Completes the level `time` game seconds from now.
    void levelFailed(float time);     ///< Fails the level `time` game seconds from now.
    void LevelCompleted();
    void levelFailed();
    /// Waits `delayTime` real seconds, then loads `nextSceneName` directly.
    engine::Routine showNextScreen(std::string nextSceneName, float delayTime);
    engine::Object& InstantiateObject(const engine::Object& obj,
                                      const engine::Object& objTransform);
    /// Shows the map's guiding line under the playable character exactly when `boolean` is
    /// true and the player's help is on ("ShowHelp" 1, also while it was never stored); hides
    /// it otherwise.
    void setActiveMapNavigation(bool boolean);

    void awake();
    void start();
    static void reflect(engine::Reflect<GameManager>& r);

private:
    void showPlayControls(bool shown);
    void followCurrentPlayer();
    void layOutChosenPlay();  ///< The level "SelectedLevel", or the free mode.
    static void placePlayer(engine::Object* player, const engine::Ref<engine::Object>& place);
    bool endLevel();  ///< False when the level has ended already.

    int currentLevelNo = 0;         ///< From "SelectedLevel" when play starts.
    float screenTraversalTime = 2;  ///< Real seconds from a level's end to the next scene.
    int coins = 0;
    bool inOpening = false;                   ///< The opening of a first visit runs.
    bool levelEnded = false;                  ///< Completed or failed this visit.
    mutable bool strayCharacterTold = false;  ///< A bad stored character was logged.
};
