#include "engine/audio/audio_module.h"
#include "engine/input/input_module.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/prefs.h"
#include "level_play/starting_anim_handler.h"
#include "level_play/ui_toggle_handler.h"
#include "tests/level_play/gameplay_fixture.h"

namespace level_play_test {
namespace {

class Opening : public Gameplay {
protected:
    void SetUp() override { startApp(); }

    void startApp() {
        open();
        world->addModule(std::make_unique<engine::InputModule>());
        world->addModule(std::make_unique<engine::UiModule>());
        world->addModule(std::make_unique<engine::audio::AudioModule>(true));
        AdsPackage::GameSettings::SetButtonClickSound(
            {engine::AudioClip::fromSamples("click", 22050, 1, std::vector<int16_t>(4410, 8000)),
             ""});
        // Past the gameplay scene's own first start: only the opening handler's behaviour shows.
        engine::prefs::setInt("startanimation", 1);
        engine::prefs::setInt("GuideLine", 1);
        load("opening");
    }
    void TearDown() override { AdsPackage::GameSettings::SetButtonClickSound({}); }

    static StartingAnimHandler& handler() {
        return *at("Opening").getComponent<StartingAnimHandler>();
    }
    static bool joystickOn() {
        return at("Touch Controls/Joystick").getComponent<engine::Image>()->enabled() &&
               at("Touch Controls/Joystick/Handle").getComponent<engine::Image>()->enabled() &&
               at("Canvas/GamePanel/Pads/LookPad").getComponent<engine::TouchPad>()->enabled();
    }
};

TEST_F(Opening, TheFirstAnimationHasNoSkipAndItsEndBringsTheControlsBack) {
    EXPECT_TRUE(shown("Anim"));
    EXPECT_FALSE(shown("Canvas/Skip"));
    EXPECT_FALSE(shown("Canvas/MiniMap"));
    EXPECT_FALSE(shown("Canvas/Hint"));
    EXPECT_FALSE(shown("Canvas/GamePanel"));
    EXPECT_FALSE(joystickOn());

    at("Main Camera").setActive(false);
    at("Story Camera").setActive(true);
    handler().onAnimComplete();  // the animation's end event
    EXPECT_TRUE(shown("Canvas/AfterAnim"));
    EXPECT_FALSE(shown("Anim"));
    EXPECT_EQ(engine::prefs::getInt("FirstTimeUseStartinAnim"), 1);
    EXPECT_TRUE(shown("Main Camera"));
    EXPECT_FALSE(shown("Story Camera"));
    EXPECT_TRUE(shown("Canvas/MiniMap"));
    EXPECT_TRUE(shown("Canvas/Hint"));
    EXPECT_TRUE(shown("Canvas/Compass"));  // listed objects are shown, hidden before or not
    EXPECT_TRUE(joystickOn());
    EXPECT_FALSE(shown("Canvas/GamePanel"));  // its owner shows it

    startApp();
    EXPECT_TRUE(shown("Canvas/Skip"));  // completed once: the skip is offered
}

TEST_F(Opening, SkipFadesAtOnceAndCompletesTwoSecondsLater) {
    engine::prefs::setInt("FirstTimeUseStartinAnim", 1);
    startApp();
    ASSERT_TRUE(at("Canvas/Skip").getComponent<engine::Button>()->press());
    auto* black = at("Canvas/Black").getComponent<engine::Image>();
    EXPECT_TRUE(black->enabled());
    auto* sound = AdsPackage::SoundManager::Instance.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->buttonClickAudioSource->isPlaying());

    const double pressed = engine::time::time();
    ASSERT_TRUE(frameUntil([] { return !shown("Anim"); }));
    EXPECT_NEAR(engine::time::time() - pressed, 2, kFrame);
    EXPECT_NEAR(black->fadeAlpha(), 1, 0.02f);  // in the dark when it cuts
    EXPECT_FALSE(shown("Canvas/Skip"));
    EXPECT_TRUE(shown("Canvas/AfterAnim"));
}

TEST_F(Opening, ControlsToggleInAnyOrder) {
    auto& ui = *UIToggleHandler::Instance;
    ui.enableUI();
    ui.enableUI();
    EXPECT_TRUE(joystickOn());
    ui.disableUI();
    ui.disableUI();
    EXPECT_FALSE(joystickOn());
    EXPECT_FALSE(shown("Canvas/MiniMap"));
    ui.enableUI();
    EXPECT_TRUE(joystickOn());
    EXPECT_TRUE(shown("Canvas/MiniMap"));
    EXPECT_FALSE(shown("Canvas/GamePanel"));
}

TEST_F(Opening, AScenePlayingNoAnimationLeavesTheControlsAlone) {
    at("Anim").setActive(false);
    auto& copy = engine::instantiate(at("Opening"));
    copy.getComponent<StartingAnimHandler>()->isToShowAnim = false;  // before its start
    UIToggleHandler::Instance->enableUI();
    at("Canvas/GamePanel").setActive(true);
    frame();
    EXPECT_FALSE(shown("Anim"));
    EXPECT_TRUE(joystickOn());
    EXPECT_TRUE(shown("Canvas/GamePanel"));
}

}  // namespace
}  // namespace level_play_test
