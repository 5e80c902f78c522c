#pragma once
// What the game's buttons do besides their work: the interface click and the analytics event.
// Every subsystem's buttons give them, but the components that serve them sit above most
// callers (the scene's sound manager in app flow, the run's analytics handler in ads and
// analytics). So callers reach them through the two small faces below, which their servers
// take on when they wake; a scene without a server stays silent or unreported.
#include "engine_interface/component.h"
#include "game_common/game_event.h"

/// Plays the button-click sound; the scene's sound manager is the one.
class ClickSoundPlayer : public engine::Component {
public:
    static inline engine::Ref<ClickSoundPlayer> Instance;  ///< Set when its server wakes.
    virtual void playButtonClickSound() = 0;
};

/// Reports a game event to the analytics service; the run's analytics handler is the one.
class GameEventPoster : public engine::Component {
public:
    static inline engine::Ref<GameEventPoster> Instance;  ///< Set when its server wakes.
    virtual void PostEvent(GameEvent gameEvent) = 0;
};

inline void playClickSound() {
    if (auto* sound = ClickSoundPlayer::Instance.get()) sound->playButtonClickSound();
}

inline void postEvent(GameEvent event) {
    if (auto* analytics = GameEventPoster::Instance.get()) analytics->PostEvent(event);
}
