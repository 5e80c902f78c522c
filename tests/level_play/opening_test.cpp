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
        load("opening");
    }
    void TearDown() override { AdsPackage::GameSettings::SetButtonClickSound({}); }

    static StartingAnimHandler& handler() {
        return *at("Opening").getComponent<StartingAnimHandler>();
    }
    static bool joystickOn() { return Gameplay::joystickOn("Canvas/GamePanel/Pads/LookPad"); }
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
    EXPECT_FALSE(shown("Player"));
    handler().onAnimComplete();  // the animation's end event, before the game manager's clock
    EXPECT_TRUE(shown("Canvas/AfterAnim"));
    EXPECT_FALSE(shown("Anim"));
    EXPECT_TRUE(shown("Main Camera"));
    EXPECT_FALSE(shown("Story Camera"));
    EXPECT_TRUE(shown("Canvas/MiniMap"));
    EXPECT_TRUE(shown("Canvas/Hint"));
    EXPECT_TRUE(shown("Canvas/Compass"));  // listed objects are shown, hidden before or not
    EXPECT_TRUE(joystickOn());
    // The game manager's part of the end comes in the same call: both flags, the whole screen.
    EXPECT_EQ(engine::prefs::getInt("FirstTimeUseStartinAnim"), 1);
    EXPECT_EQ(engine::prefs::getInt("startanimation"), 1);
    EXPECT_TRUE(shown("Canvas/GamePanel"));
    EXPECT_TRUE(shown("Touch Controls"));
    EXPECT_TRUE(shown("Player"));

    // Its clock running out later ends nothing again.
    at("Canvas/AfterAnim").setActive(false);
    play(30);
    EXPECT_FALSE(shown("Canvas/AfterAnim"));

    startApp();  // seen once: the next visit goes straight to play
    EXPECT_FALSE(shown("Anim"));
    EXPECT_FALSE(shown("Canvas/Skip"));
    EXPECT_TRUE(joystickOn());
    EXPECT_TRUE(shown("Canvas/GamePanel"));
    EXPECT_TRUE(shown("Player"));
}

TEST_F(Opening, TheGameManagersClockEndsAnAnimationWithoutAnEndEventOnce) {
    play(28.9);
    EXPECT_TRUE(shown("Anim"));
    EXPECT_FALSE(joystickOn());
    ASSERT_TRUE(frameUntil([] { return !shown("Anim"); }));
    EXPECT_NEAR(engine::time::time(), 29, 2 * kFrame);
    EXPECT_TRUE(shown("Canvas/AfterAnim"));
    EXPECT_TRUE(joystickOn());
    EXPECT_EQ(engine::prefs::getInt("FirstTimeUseStartinAnim"), 1);
    EXPECT_EQ(engine::prefs::getInt("startanimation"), 1);

    at("Canvas/AfterAnim").setActive(false);
    handler().onAnimComplete();  // an end event after the end
    EXPECT_FALSE(shown("Canvas/AfterAnim"));
}

// The skip is offered where the animation was seen to its end but play not recorded as begun
// (a store left between the two steps in which older builds ended it).
TEST_F(Opening, SkipFadesAtOnceAndCompletesTwoSecondsLater) {
    engine::prefs::setInt("FirstTimeUseStartinAnim", 1);
    startApp();
    EXPECT_FALSE(shown("Player"));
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
    EXPECT_TRUE(shown("Player"));  // play is back with it, not at the 29 s clock
    EXPECT_EQ(engine::prefs::getInt("startanimation"), 1);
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
