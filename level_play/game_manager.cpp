#include "level_play/game_manager.h"

#include "engine_interface/log.h"
#include "engine_interface/player.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "game_common/ad_moments.h"
#include "game_common/game_constants.h"
#include "game_common/game_settings.h"
#include "game_common/map_navigation.h"
#include "game_common/prefs_constants.h"
#include "game_common/scene_objects.h"
#include "game_common/wallet.h"
#include "level_play/starting_anim_handler.h"
#include "level_play/starting_guid_line_handler.h"
#include "level_play/timer.h"
#include "level_play/ui_toggle_handler.h"

using AdsPackage::GameSettings;

// [SECTION] Records

void ObjectiveInfo::reflect(engine::Reflect<ObjectiveInfo>& r) {
    r.field<&ObjectiveInfo::objectiveText>("objectiveText")
        .field<&ObjectiveInfo::objectiveOkEvent>("objectiveOkEvent");
}

void LevelInfo::reflect(engine::Reflect<LevelInfo>& r) {
    r.field<&LevelInfo::playerPosition>("playerPosition")
        .field<&LevelInfo::levelTimeInMinutes>("levelTimeInMinutes")
        .field<&LevelInfo::parentLevelObject>("parentLevelObject")
        .field<&LevelInfo::objectiveInfo>("objectiveInfo")
        .field<&LevelInfo::objectsToEnable>("objectsToEnable")
        .field<&LevelInfo::objectsToDisable>("objectsToDisable");
}

void FreeModeInfo::reflect(engine::Reflect<FreeModeInfo>& r) {
    r.field<&FreeModeInfo::playerPosition>("playerPosition")
        .field<&FreeModeInfo::parentLevelObject>("parentLevelObject")
        .field<&FreeModeInfo::objectsToEnable>("objectsToEnable")
        .field<&FreeModeInfo::objectsToDisable>("objectsToDisable");
}

// [SECTION] Start of play

void GameManager::awake() {
    Instance = this;
    // The coin display follows every change of the balance, whoever makes it.
    Wallet::listen(*this, [this](int32_t, int32_t) { SetCoin(); });
}

void GameManager::start() {
    followCurrentPlayer();
    if (engine::prefs::getInt(PrefsConstants::Starting_Animation) == 0) {
        inOpening = true;
        showPlayControls(false);
        setActive(StartingAnimation, true);
        invoke("StopAnimation", kOpeningAnimationSeconds);
    } else if (engine::prefs::getInt(PrefsConstants::GuideLine_Complete) == 1) {
        onStartCustomers.raise();
        showPlayControls(true);
    } else {
        // The guide asks the player to walk and look: the controls are on while it types.
        showPlayControls(true);
        // The guide line starts the customers when it ends.
        if (StartingGuidLineHandler::instance) StartingGuidLineHandler::instance->StartGuideLine();
    }
    // Exactly once per install, whatever the balance was.
    if (engine::prefs::getInt("StartingCoin") == 0) {
        Wallet::setBalance(kStartingCoins);
        engine::prefs::setInt("StartingCoin", 1);
    }
    SetCoin();
    layOutChosenPlay();
}

// One gameplay camera for all characters: it follows the one the garage chose.
void GameManager::followCurrentPlayer() {
    auto* rig = mainCamera ? mainCamera->getComponent<engine::ThirdPersonCamera>() : nullptr;
    if (rig) rig->target = CurrentPlayer();
}

// Until a menu leads here, "FreeMode" is unset on a fresh install: the shop then opens in free
// mode, which has no clock to lose against while the opening and the guide run.
void GameManager::layOutChosenPlay() {
    if (engine::prefs::getInt(PrefsConstants::FREE_MODE, 1) == 1) {
        initFreeMode();
        return;
    }
    currentLevelNo = engine::prefs::getInt(PrefsConstants::SELECTED_LEVEL);
    if (levelInfo.empty()) {
        engine::log::error("GAME",
                           "'{}' has no levelInfo for the selected level {}; playing free mode",
                           object().path(), currentLevelNo);
        currentLevelNo = 0;
        initFreeMode();
        return;
    }
    // An older version's or a damaged store's choice plays the first level.
    if (currentLevelNo < 0 || size_t(currentLevelNo) >= levelInfo.size()) {
        engine::log::error(
            "GAME",
            "the selected level {} is not in levelInfo of '{}' ({} levels); playing the first",
            currentLevelNo, object().path(), levelInfo.size());
        currentLevelNo = 0;
    }
    initLevel();
}

void GameManager::showPlayControls(bool shown) {
    if (auto* ui = UIToggleHandler::Instance.get()) {
        setActive(ui->TouchControlsCanvas, shown);
        setActive(ui->GamePannel, shown);
    }
    if (auto* player = CurrentPlayer()) player->setActive(shown);
}

void GameManager::StopAnimation() {
    // The opening's own end event, its skip and this clock each end it: it ends once, and both
    // its stored flags are written in the same frame, so no later visit replays it.
    if (!inOpening) return;
    inOpening = false;
    cancelInvoke("StopAnimation");
    showPlayControls(true);
    setActive(StartingAnimation, false);
    // A story camera of the opening goes with it and may have hidden the gameplay camera.
    setActive(mainCamera, true);
    engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
    if (auto* opening = engine::findObjectOfType<StartingAnimHandler>()) opening->onAnimComplete();
    // A guide finished before opens the shop at once.
    if (StartingGuidLineHandler::instance) StartingGuidLineHandler::instance->StartGuideLine();
}

// [SECTION] Coins and characters

void GameManager::SetCoin() {
    coins = Wallet::balance();
    if (CoinText) CoinText->text = "$" + std::to_string(coins);
}

void GameManager::IncreaseCoin(int newCoins) {
    Wallet::earn(newCoins);
}

engine::Object* GameManager::CurrentPlayer() const {
    if (playersArray.empty()) return nullptr;
    const int index = engine::prefs::getInt(PrefsConstants::SELECTED_PLAYER);
    if (index >= 0 && size_t(index) < playersArray.size()) return playersArray[size_t(index)].get();
    // An older version's or a damaged store's choice plays the first character; told once.
    if (!strayCharacterTold) {
        strayCharacterTold = true;
        engine::log::error("GAME",
                           "the selected character {} is not in playersArray of '{}' ({} "
                           "characters); playing the first",
                           index, object().path(), playersArray.size());
    }
    return playersArray[0].get();
}

void GameManager::initVehicles() {
    if (playersArray.empty()) return;
    setActive(playersArray, false);
    if (auto* player = CurrentPlayer()) player->setActive(true);
}

// [SECTION] Level layout

void GameManager::placePlayer(engine::Object* player, const engine::Ref<engine::Object>& place) {
    if (player && place) placeAt(*player, *place);
}

void GameManager::initLevel() {
    for (size_t i = 0; i < levelInfo.size(); ++i) {
        const LevelInfo& level = levelInfo[i];
        if (int(i) != currentLevelNo) {
            setActive(level.parentLevelObject, false);
            continue;
        }
        placePlayer(CurrentPlayer(), level.playerPosition);
        if (Timer::Instance) Timer::Instance->StartTimer(level.levelTimeInMinutes);
        setActive(level.parentLevelObject, true);
    }
    if (size_t(currentLevelNo) >= levelInfo.size()) return;
    const LevelInfo& current = levelInfo[size_t(currentLevelNo)];
    if (!current.objectiveInfo.objectiveText.empty() && objectiveText)
        objectiveText->text = current.objectiveInfo.objectiveText;
    setActive(current.objectsToEnable, true);
    setActive(current.objectsToDisable, false);
}

void GameManager::initFreeMode() {
    placePlayer(CurrentPlayer(), freeMode.playerPosition);
    setActive(freeMode.parentLevelObject, true);
    setActive(freeMode.objectsToEnable, true);
    setActive(freeMode.objectsToDisable, false);
    for (const LevelInfo& level : levelInfo)
        setActive(level.parentLevelObject, false);
}

void GameManager::objectiveOkClickListener() {
    setActive(objectiveScreen, false);
    if (size_t(currentLevelNo) < levelInfo.size())
        levelInfo[size_t(currentLevelNo)].objectiveInfo.objectiveOkEvent.raise();
    engine::time::setTimeScale(GameSettings::getResumedTimeScale());
}

engine::Object& GameManager::InstantiateObject(const engine::Object& obj,
                                               const engine::Object& objTransform) {
    return engine::instantiate(obj, objTransform.transform().position(),
                               engine::quatFromEuler(objTransform.transform().eulerAngles()));
}

void GameManager::setActiveMapNavigation(bool boolean) {
    engine::Object* player = CurrentPlayer();
    auto* line = player ? player->getComponentInChildren<MapNavigation>(true) : nullptr;
    if (!line) {
        engine::log::error("GAME", "no map navigation under the playable character {}",
                           player ? "'" + player->path() + "'" : std::string("(none)"));
        return;
    }
    // Nothing in the game switches the help on: a new install has it on until the line has
    // run out of goals and switched it off.
    line->object().setActive(boolean && engine::prefs::getInt(PrefsConstants::SHOW_HELP, 1) == 1);
}

// [SECTION] Level end

void GameManager::LevelCompleted(float time) {
    invoke("LevelCompleted", time);
}

void GameManager::levelFailed(float time) {
    invoke("levelFailed", time);
}

void GameManager::LevelCompleted() {
    if (!endLevel()) return;
    engine::time::setTimeScale(GameSettings::getPausedTimeScale());
    const int unlocked = engine::prefs::getInt(PrefsConstants::UNLOCKED_LEVELS_COUNT);
    if (unlocked == currentLevelNo) {
        const int next = GameConstants::AddSaturated(unlocked, 1);
        const int total = engine::prefs::getInt(PrefsConstants::TOTAL_LEVELS, 9);
        engine::prefs::setInt(PrefsConstants::UNLOCKED_LEVELS_COUNT,
                              next <= total ? next : unlocked);
    }
    Wallet::earn(coinsReward);
    setActive(gameCompleteDialog, true);
    startRoutine(showNextScreen(PrefsConstants::GAME_COMPLETE_SCENE_NAME(), screenTraversalTime));
    levelCompleteStatus = LevelCompleteStatus::Successful;
    announceGameComplete();
}

void GameManager::levelFailed() {
    if (!endLevel()) return;
    engine::time::setTimeScale(GameSettings::getPausedTimeScale());
    levelCompleteStatus = LevelCompleteStatus::Fail;
    setActive(gameFailedDialog, true);
    startRoutine(showNextScreen(PrefsConstants::GAME_COMPLETE_SCENE_NAME(), screenTraversalTime));
    announceGameFail();
}

// A level ends once: its clock stops, and a later completion or failure (the clock running
// out, a scheduled scene event) changes nothing.
bool GameManager::endLevel() {
    if (levelEnded) return false;
    levelEnded = true;
    if (Timer::Instance) Timer::Instance->StopTimer();
    return true;
}

engine::Routine GameManager::showNextScreen(std::string nextSceneName, float delayTime) {
    co_await engine::wait::realtime(delayTime);
    engine::scenes::load(nextSceneName);
}

void GameManager::reflect(engine::Reflect<GameManager>& r) {
    using G = GameManager;
    r.field<&G::StartingAnimation>("StartingAnimation")
        .field<&G::levelInfo>("levelInfo")
        .field<&G::freeMode>("freeMode")
        .field<&G::playersArray>("playersArray")
        .field<&G::gameCompleteDialog>("gameCompleteDialog")
        .field<&G::gameFailedDialog>("gameFailedDialog")
        .field<&G::screenTraversalTime>("screenTraversalTime")
        .field<&G::objectiveText>("objectiveText")
        .field<&G::objectiveScreen>("objectiveScreen")
        .field<&G::coinsReward>("coinsReward")
        .field<&G::mainCamera>("mainCamera")
        .field<&G::isToPlaySpecificLevel>("isToPlaySpecificLevel")
        .field<&G::levelNo>("levelNo")
        .field<&G::CoinText>("CoinText")
        .field<&G::onStartCustomers>("onStartCustomers")
        .op<&G::SetCoin>("SetCoin")
        .op<&G::IncreaseCoin>("IncreaseCoin")
        .op<&G::StopAnimation>("StopAnimation")
        .op<&G::initVehicles>("initVehicles")
        .op<&G::initLevel>("initLevel")
        .op<&G::initFreeMode>("initFreeMode")
        .op<&G::objectiveOkClickListener>("objectiveOkClickListener")
        .op<&G::setActiveMapNavigation>("setActiveMapNavigation")
        // Without an argument first: scheduled calls by name take the one without.
        .op<static_cast<void (G::*)()>(&G::LevelCompleted)>("LevelCompleted")
        .op<static_cast<void (G::*)()>(&G::levelFailed)>("levelFailed")
        .op<static_cast<void (G::*)(float)>(&G::LevelCompleted)>("LevelCompleted")
        .op<static_cast<void (G::*)(float)>(&G::levelFailed)>("levelFailed");
}
