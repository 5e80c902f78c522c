/*
 * Runs story sequences on the double. startAnimation checks the index, places the double, sets its
 * parameters for step 0 and hides the UI and the playable character. From then on the state
 * machine drives: an exit that calls getNextAnim takes the step under currentAnimationTypeIndex
 * and moves that index on, until it passes the end of the list and isAnimStarted falls.
 * currentAnimIndex and currentAnimationTypeIndex form the shared cursor, and the second names the
 * step to be asked for next, not the one on show. A step the double cannot play is caught one step
 * early, by closing the exit bool.
 */
#include "characters/player_animation_and_position_handler.h"

#include "characters/animation_definer.h"
#include "characters/camera_control.h"
#include "engine_interface/log.h"
#include "game_common/scene_objects.h"
#include "level_play/game_manager.h"
#include "level_play/ui_toggle_handler.h"

// [SECTION] Records

void PositionHandler::reflect(engine::Reflect<PositionHandler>& r) {
    r.field<&PositionHandler::transform>("transform");
}

void Animations::reflect(engine::Reflect<Animations>& r) {
    r.field<&Animations::positionIndex>("positionIndex")
        .field<&Animations::isCam>("isCam")
        .field<&Animations::camPos>("camPos")
        .field<&Animations::animationTypes>("animationTypes");
}

// [SECTION] Start

void PlayerAnimationAndPositionHandler::awake() {
    Instance = this;
}

void PlayerAnimationAndPositionHandler::start() {
    // `player` is filled only here. If a sequence runs before this, setPlayerPosition has no
    // character to hide, and startAnimation hides the manager's current one itself.
    if (auto* manager = GameManager::Instance.get()) player = manager->CurrentPlayer();
    playerAnimator = animPlayer ? animPlayer->getComponent<engine::Animator>() : nullptr;
    if (isToShowAnimInStart) startAnimation(currentAnimIndex);
}

engine::Animator* PlayerAnimationAndPositionHandler::doubleAnimator() {
    // A scene event may start a sequence before this component has started.
    if (!playerAnimator && animPlayer)
        playerAnimator = animPlayer->getComponent<engine::Animator>();
    // The flag limits the message, not the lookup: each call tries again, so an Animator that
    // turns up later is still found.
    if (!playerAnimator && !toldNoAnimator) {
        toldNoAnimator = true;
        engine::log::error("SEQUENCE", "'{}': the double {} has no Animator; nothing animates",
                           object().path(),
                           animPlayer ? "'" + animPlayer->path() + "'" : std::string("(none)"));
    }
    return playerAnimator.get();
}

// [SECTION] Sequences

bool PlayerAnimationAndPositionHandler::sequenceCanPlay(int index) {
    auto refuse = [&](const std::string& why) {
        engine::log::error("SEQUENCE", "'{}': sequence {} is not played: {}", object().path(),
                           index, why);
        return false;
    };
    // Must come first, since the checks below read the entry. With 4 sequences, 0 to 3 pass and -1
    // or 4 is refused.
    if (index < 0 || size_t(index) >= playerAnimations.size())
        return refuse("there are " + std::to_string(playerAnimations.size()) + " sequences");
    const Animations& sequence = playerAnimations[size_t(index)];
    if (sequence.animationTypes.empty()) return refuse("it has no step");
    // Only the index is checked here. An entry whose transform is empty passes and is reported by
    // place() during the start.
    if (sequence.positionIndex < 0 ||
        size_t(sequence.positionIndex) >= playerPositionHandler.size())
        return refuse("it puts the double at place " + std::to_string(sequence.positionIndex) +
                      " of " + std::to_string(playerPositionHandler.size()));
    const CameraPositionController* camera = CameraPositionController::Instance.get();
    // A missing camera controller does not refuse the sequence: startAnimation logs it and plays
    // without the story camera.
    if (sequence.isCam && camera &&
        (sequence.camPos < 0 || size_t(sequence.camPos) >= camera->transformsWithTypes.size()))
        return refuse("it uses camera position " + std::to_string(sequence.camPos) + " of " +
                      std::to_string(camera->transformsWithTypes.size()));
    return true;
}

void PlayerAnimationAndPositionHandler::startAnimation(int index) {
    if (!sequenceCanPlay(index)) return;
    const Animations& sequence = playerAnimations[size_t(index)];
    const AnimationTypes& first = sequence.animationTypes[0];
    currentAnimationTypeIndex = 0;
    // Raised before the double is placed and before currentAnimIndex takes the new value, so
    // listeners still find the previous sequence index.
    first.onReachIndexEvent.raise();
    // The pose of the place goes in first. Step 0 then overwrites IsSitting and, if the double can
    // play it, AnimInt.
    setPlayerPosition(sequence.positionIndex);
    currentAnimIndex = index;
    if (auto* ui = UIToggleHandler::Instance.get()) ui->disableUI();
    if (auto* anim = doubleAnimator()) {
        anim->setBool(isSitting, first.isSitting);
        if (plays(first.animation_Type)) {
            anim->setInt(animInt, int(first.animation_Type));
        } else {
            engine::log::error("SEQUENCE",
                               "'{}': step 0 of sequence {} is {}, which no state of the double "
                               "plays; the double holds its pose",
                               object().path(), index, engine::enumName(first.animation_Type));
            anim->setBool(canExit, false);
        }
    }
    isAnimStarted = true;
    // Step 0 was set directly above, so the first exit has to fetch step 1. In a sequence of one
    // step the index now equals the size, and that exit ends the sequence.
    currentAnimationTypeIndex = 1;
    // Needs both cursor values in place, as it looks up the step they point to.
    holdBeforeUnplayableStep();
    if (auto* manager = GameManager::Instance.get()) setActive(manager->CurrentPlayer(), false);
    if (!sequence.isCam) return;
    if (auto* camera = CameraPositionController::Instance.get())
        camera->setCameraPosition(sequence.camPos);
    else
        engine::log::error("SEQUENCE",
                           "'{}': sequence {} uses the story camera, but the scene has no "
                           "CameraPositionController",
                           object().path(), index);
}

// With three steps, startAnimation leaves the index at 1. Two calls return steps 1 and 2 and move
// it to 3; the third finds it out of range, ends the sequence and returns 0.
int PlayerAnimationAndPositionHandler::getNextAnim() {
    if (currentAnimIndex < 0 || size_t(currentAnimIndex) >= playerAnimations.size()) {
        isAnimStarted = false;
        return 0;
    }
    const auto& steps = playerAnimations[size_t(currentAnimIndex)].animationTypes;
    if (currentAnimationTypeIndex < 0 || size_t(currentAnimationTypeIndex) >= steps.size()) {
        isAnimStarted = false;
        return 0;
    }
    const AnimationTypes& step = steps[size_t(currentAnimationTypeIndex)];
    // IsSitting is set here, ahead of the AnimInt that the state behaviour writes from the
    // returned value.
    if (auto* anim = doubleAnimator()) anim->setBool(isSitting, step.isSitting);
    ++currentAnimationTypeIndex;
    // The index has already moved on, so this looks at the step after the one returned. If that
    // one cannot be played, the returned step is held.
    holdBeforeUnplayableStep();
    return int(step.animation_Type);
}

// False without an Animator too, so callers that must tell the two cases apart fetch
// doubleAnimator first.
bool PlayerAnimationAndPositionHandler::plays(Animation_Type type) {
    const engine::Animator* anim = doubleAnimator();
    return anim && playsAnimationType(*anim, animInt, type);
}

// The double advances when it leaves a state; one that may not leave holds its pose, so the
// step that could not be played is never asked for.
void PlayerAnimationAndPositionHandler::holdBeforeUnplayableStep() {
    // No range check on the sequence: both callers have validated currentAnimIndex. They have also
    // brought the step index to at least 1, which keeps the "- 1" in the message from going below
    // 0.
    const auto& steps = playerAnimations[size_t(currentAnimIndex)].animationTypes;
    if (size_t(currentAnimationTypeIndex) >= steps.size()) return;
    const Animation_Type next = steps[size_t(currentAnimationTypeIndex)].animation_Type;
    engine::Animator* anim = doubleAnimator();
    if (!anim || plays(next)) return;
    engine::log::error("SEQUENCE",
                       "'{}': step {} of sequence {} is {}, which no state of the double plays; "
                       "the double holds the pose of step {}",
                       object().path(), currentAnimationTypeIndex, currentAnimIndex,
                       engine::enumName(next), currentAnimationTypeIndex - 1);
    anim->setBool(canExit, false);
}

// [SECTION] Places

engine::Object* PlayerAnimationAndPositionHandler::place(int index, const char* forWhom) const {
    // An index out of range and an entry with an empty transform both end as nullptr, so callers
    // have one case to test.
    engine::Object* at = index >= 0 && size_t(index) < playerPositionHandler.size()
                             ? playerPositionHandler[size_t(index)].transform.get()
                             : nullptr;
    if (!at)
        engine::log::error("SEQUENCE", "'{}': no place {} for the {} ({} places)", object().path(),
                           index, forWhom, playerPositionHandler.size());
    return at;
}

void PlayerAnimationAndPositionHandler::setPlayerPosition(int index) {
    const engine::Object* place = this->place(index, "double");
    // Leaving before the swap keeps the playable character as it was when the place is missing.
    if (!place) return;
    if (animPlayer) placeAt(*animPlayer, *place);
    setActive(animPlayer, true);
    setActive(player, false);
    // A place without an AnimationDefiner leaves the double's parameters as they are.
    const auto* pose = place->getComponent<AnimationDefiner>();
    engine::Animator* anim = pose ? doubleAnimator() : nullptr;
    if (!anim) return;
    // Written even if the type below turns out unplayable. It also replaces a false left by
    // holdBeforeUnplayableStep when the place allows the exit.
    anim->setBool(canExit, pose->canExit);
    anim->setBool(isSitting, pose->isSitting);
    if (plays(pose->animation_Type))
        anim->setInt(animInt, int(pose->animation_Type));
    else
        engine::log::error("SEQUENCE",
                           "'{}': place '{}' asks for {}, which no state of the double plays; "
                           "the double keeps its pose",
                           object().path(), place->path(), engine::enumName(pose->animation_Type));
}

void PlayerAnimationAndPositionHandler::setOriginalPlayerPos(engine::Object* playerTransform) {
    engine::Object* playable = player.get();
    // Covers a call before start() has filled `player`, and a character that no longer exists.
    if (!playable && GameManager::Instance) playable = GameManager::Instance->CurrentPlayer();
    if (!playerTransform || !playable) {
        engine::log::error("SEQUENCE", "'{}': {}; the double stays", object().path(),
                           playable ? "no place to put the player at" : "no playable character");
        // Refused before anything changes, so the double is not hidden with no character to take
        // over.
        return;
    }
    placeAt(*playable, *playerTransform);
    playable->setActive(true);
    // Only visibility and position change here. The parameters and isAnimStarted stay as they are
    // until resetAnimator.
    setActive(animPlayer, false);
}

void PlayerAnimationAndPositionHandler::setOriginalPlayerPos(int index) {
    // A missing place has been logged by place(), so nothing more is said here.
    if (engine::Object* at = place(index, "player")) setOriginalPlayerPos(at);
}

// [SECTION] Parameters

void PlayerAnimationAndPositionHandler::setPlayerInteger(int index) {
    engine::Animator* anim = doubleAnimator();
    if (!anim) return;
    // Tested before the write, because a value no state takes would replace the one that matches
    // the current pose. The 0 that getNextAnim returns at the end goes through this test too.
    if (!plays(Animation_Type(index))) {
        engine::log::error("SEQUENCE", "'{}': no state of the double plays {}; it holds its pose",
                           object().path(), engine::enumName(Animation_Type(index)));
        return;
    }
    anim->setInt(animInt, 0);
    anim->setInt(animInt, index);
}

void PlayerAnimationAndPositionHandler::setPlayerInteger() {
    // Unlike the overload with a number, this does not ask plays() first, so 0 is written even if
    // no state is tied to it.
    if (auto* anim = doubleAnimator()) anim->setInt(animInt, 0);
}

void PlayerAnimationAndPositionHandler::setPlayerBoolean(std::string_view nameOfBool,
                                                         bool boolean) {
    // The name is passed on unchecked; the Animator logs an unknown name or one that is not a
    // bool, and changes nothing.
    if (auto* anim = doubleAnimator()) anim->setBool(nameOfBool, boolean);
}

void PlayerAnimationAndPositionHandler::resetAnimator() {
    if (auto* anim = doubleAnimator()) {
        anim->setInt(animInt, 0);
        anim->setBool(canExit, true);
        anim->setBool(isSitting, false);
    }
    // Outside the block above, so the sequence ends even without an Animator. The cursor keeps its
    // values, but the state behaviour no longer calls getNextAnim.
    isAnimStarted = false;
}

// During a sequence this is the step to come, as the index runs ahead of the pose; once the last
// step is handed out it is nullptr. The pointer leads into playerAnimations and does not outlive a
// change to that list.
const AnimationTypes* PlayerAnimationAndPositionHandler::currentStep() const {
    if (currentAnimIndex < 0 || size_t(currentAnimIndex) >= playerAnimations.size()) return nullptr;
    const auto& steps = playerAnimations[size_t(currentAnimIndex)].animationTypes;
    if (currentAnimationTypeIndex < 0 || size_t(currentAnimationTypeIndex) >= steps.size())
        return nullptr;
    return &steps[size_t(currentAnimationTypeIndex)];
}

void PlayerAnimationAndPositionHandler::checkIsSitting() {
    const AnimationTypes* step = currentStep();
    if (!step) {
        engine::log::error("SEQUENCE", "'{}': sequence {} has no step {} to take IsSitting from",
                           object().path(), currentAnimIndex, currentAnimationTypeIndex);
        return;
    }
    if (auto* anim = doubleAnimator()) anim->setBool(isSitting, step->isSitting);
}

void PlayerAnimationAndPositionHandler::reflect(
    engine::Reflect<PlayerAnimationAndPositionHandler>& r) {
    using H = PlayerAnimationAndPositionHandler;
    // The step index, `player` and the cached animator are not listed: startAnimation, start and
    // doubleAnimator fill them at run time.
    r.field<&H::animPlayer>("animPlayer")
        .field<&H::playerPositionHandler>("playerPositionHandler")
        .field<&H::playerAnimations>("playerAnimations")
        .field<&H::animInt>("animInt")
        .field<&H::isSitting>("isSitting")
        .field<&H::canExit>("canExit")
        .field<&H::isToShowAnimInStart>("isToShowAnimInStart")
        .field<&H::currentAnimIndex>("currentAnimIndex")
        .field<&H::isAnimStarted>("isAnimStarted")
        .op<&H::startAnimation>("startAnimation")
        .op<&H::setPlayerPosition>("setPlayerPosition")
        // The int one first: a call by name with a number takes it, an object path the other.
        .op<static_cast<void (H::*)(int)>(&H::setOriginalPlayerPos)>("setOriginalPlayerPos")
        .op<static_cast<void (H::*)(engine::Object*)>(&H::setOriginalPlayerPos)>(
            "setOriginalPlayerPos")
        .op<&H::getNextAnim>("getNextAnim")
        // Without an argument first: a call by name takes the one without.
        .op<static_cast<void (H::*)()>(&H::setPlayerInteger)>("setPlayerInteger")
        .op<static_cast<void (H::*)(int)>(&H::setPlayerInteger)>("setPlayerInteger")
        .op<&H::resetAnimator>("resetAnimator")
        .op<&H::checkIsSitting>("checkIsSitting");
}
