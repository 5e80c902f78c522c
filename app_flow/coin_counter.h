#pragma once
// A coin text that counts up from the old balance to the new one, a step each frame, while the
// counting sound plays; the sound starts again whenever it ends before the count arrives. The
// wallet adds one to a counting text on its first use and reuses it afterwards.
#include "engine_interface/audio.h"
#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

namespace AdsPackage {

class CoinCounter : public engine::Component {
public:
    static constexpr const char* kTypeName = "CoinCounter";

    engine::Ref<engine::Text> text;  ///< Its own object's text, taken when it starts.
    int currentValue = 0;
    int maxValue = 0;
    int incrementValue = 40;
    engine::Ref<engine::AudioSource> audioSource;  ///< Made on demand; the counting sound.
    bool playAnimation = false;

    void playCountingAnimation(int currentValue, int maximumValue, int incrementValue);

    void start();
    void update();
    static void reflect(engine::Reflect<CoinCounter>& r);

private:
    void prepare();  ///< Its text and its sound channel, when it has none yet.
};

}  // namespace AdsPackage
