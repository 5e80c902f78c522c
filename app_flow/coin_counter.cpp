/*
 * Runs a count as a small state machine. playCountingAnimation loads the three numbers and sets
 * playAnimation; update then moves currentValue towards maxValue, and the first frame that finds
 * it there stops the sound and clears the flag. prepare runs at start and again for each count, so
 * a count does not depend on start having run.
 */
#include "app_flow/coin_counter.h"

#include <string>

#include "engine_interface/object.h"
#include "game_common/game_constants.h"
#include "game_common/game_settings.h"

namespace AdsPackage {

void CoinCounter::prepare() {
    if (!text) text = getComponent<engine::Text>();
    if (!audioSource) {
        auto& source = object().addComponent<engine::AudioSource>();
        source.loop = false;
        source.playOnAwake = false;
        audioSource = &source;
    }
    // Set on every call, so a source that came with the scene has its own clip replaced too.
    audioSource->clip = GameSettings::getCoinsCountingSound();
}

void CoinCounter::start() {
    prepare();
}

void CoinCounter::playCountingAnimation(int current, int maximum, int increment) {
    currentValue = current;
    maxValue = maximum;
    incrementValue = increment;
    playAnimation = true;
    prepare();
    audioSource->play();
}

void CoinCounter::update() {
    if (!playAnimation) return;
    if (currentValue < maxValue) {
        // From 0 to 100 by 40 the text shows 40, 80 and then 100, as the 120 is cut back.
        currentValue = GameConstants::AddSaturated(currentValue, incrementValue);
        if (currentValue >= maxValue)
            currentValue = maxValue;
        else if (audioSource && !audioSource->isPlaying())
            audioSource->play();
        if (text) text->text = std::to_string(currentValue);
        return;
    }
    // Arrived. Without a counting sound (none in the settings) there is nothing to stop, and
    // the count is over all the same.
    if (audioSource && audioSource->isPlaying()) audioSource->stop();
    playAnimation = false;
}

void CoinCounter::reflect(engine::Reflect<CoinCounter>& r) {
    r.field<&CoinCounter::text>("text")
        .field<&CoinCounter::currentValue>("currentValue")
        .field<&CoinCounter::maxValue>("maxValue")
        .field<&CoinCounter::incrementValue>("incrementValue")
        .field<&CoinCounter::audioSource>("audioSource")
        .field<&CoinCounter::playAnimation>("playAnimation");
}

}  // namespace AdsPackage
