#pragma once
// What the shop's buttons do besides their work: the click sound and the analytics event, each
// through its component's instance when the scene has one.
#include "ads_analytics/analytics_events_handler.h"
#include "app_flow/sound_manager.h"
#include "game_common/game_event.h"

inline void playClickSound() {
    if (auto* sound = AdsPackage::SoundManager::Instance.get()) sound->playButtonClickSound();
}

inline void postEvent(GameEvent event) {
    if (auto* analytics = AnalyticsEventsHandler::Instance.get()) analytics->PostEvent(event);
}
