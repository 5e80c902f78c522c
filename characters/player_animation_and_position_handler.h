#pragma once
// The animation double: a second copy of the player's character that acts out a story moment.
// A sequence puts it at a marked place in place of the playable character, hides the game UI,
// may switch to the story camera, and feeds its state machine one step after the other through
// "AnimInt"; each state it leaves that carries an OnStateExitOfAnimation starts the next step.
// The scene ends the moment with setOriginalPlayerPos.
#include <string>
#include <string_view>
#include <vector>

#include "characters/animation_types.h"
#include "engine_interface/animation.h"
#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

/// A place of the double.
struct PositionHandler {
    static constexpr const char* kTypeName = "PositionHandler";
    engine::Ref<engine::Object> transform;  ///< Position and orientation.
    static void reflect(engine::Reflect<PositionHandler>& r);
};

/// One sequence of the double.
struct Animations {
    static constexpr const char* kTypeName = "Animations";
    int positionIndex = 0;  ///< The place in playerPositionHandler the double is put at.
    bool isCam = false;     ///< Show the story camera.
    int camPos = 0;         ///< Its position in the CameraPositionController's list.
    std::vector<AnimationTypes> animationTypes;  ///< The steps, at least one.
    static void reflect(engine::Reflect<Animations>& r);
};

class PlayerAnimationAndPositionHandler : public engine::Component {
public:
    static constexpr const char* kTypeName = "PlayerAnimationAndPositionHandler";

    static inline engine::Ref<PlayerAnimationAndPositionHandler> Instance;
    engine::Ref<engine::Object> animPlayer;  ///< The double: an Animator, the tag "Player".
    std::vector<PositionHandler> playerPositionHandler;
    std::vector<Animations> playerAnimations;
    // Names of the double's parameters; AnimationSequenceDefiner takes them too.
    std::string animInt{kAnimIntParameter};
    std::string isSitting{kIsSittingParameter};
    std::string canExit{kCanExitParameter};
    bool isToShowAnimInStart = false;  ///< Play currentAnimIndex when the component starts.
    int currentAnimIndex = 3;          ///< The sequence playing (at start: the one to play).
    bool isAnimStarted = false;        ///< A sequence is running.

    /// Plays sequence `index` from its first step. A sequence that names no step, or a place or
    /// camera position that does not exist, is refused with a log line.
    void startAnimation(int index);
    /// Puts the double at place `index`, in the pose of its AnimationDefiner, and hides the
    /// playable character.
    void setPlayerPosition(int index);
    /// Ends the moment: the playable character shown at `playerTransform`, the double hidden.
    void setOriginalPlayerPos(engine::Object* playerTransform);
    void setOriginalPlayerPos(int index);  ///< The same at place `index`.
    /// Moves on to the next step and returns its type; None (and not running) past the last.
    int getNextAnim();
    /// Sets "AnimInt" to `index` (0 first, then the value). A type no state of the double
    /// plays is refused with a log line: the double holds its pose.
    void setPlayerInteger(int index);
    void setPlayerInteger();  ///< "AnimInt" 0.
    void setPlayerBoolean(std::string_view nameOfBool, bool boolean);
    /// Rest values: "AnimInt" 0, "CanExit" true, "IsSitting" false; no sequence running.
    void resetAnimator();
    void checkIsSitting();  ///< "IsSitting" from the step at the current step index.

    void awake();
    void start();
    static void reflect(engine::Reflect<PlayerAnimationAndPositionHandler>& r);

private:
    /// Place `index`, or nullptr (logged, naming `forWhom`) when there is none.
    engine::Object* place(int index, const char* forWhom) const;
    engine::Animator* doubleAnimator();
    bool sequenceCanPlay(int index);
    /// A step that no state of the double plays holds the one before: its state may not exit.
    void holdBeforeUnplayableStep();
    bool plays(Animation_Type type);
    const AnimationTypes* currentStep() const;

    int currentAnimationTypeIndex = 0;  ///< The next step.
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Animator> playerAnimator;
    bool toldNoAnimator = false;
};
