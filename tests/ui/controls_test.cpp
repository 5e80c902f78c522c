/*
 * Plays fingers, typed text and keys into the UI and checks what a slider, a text field, a
 * joystick, a track pad and an overlay button make of them. A test builds its controls on the
 * canvas of its fixture, injects events, runs frame() so that they are handled, and then reads
 * values, listener counts or drawn quads. Several events may go into one frame, and a drag keeps
 * its pointer number from press to release. Screen positions have y down, while anchored positions
 * and the walk input have y up.
 */
#include "engine/core/world.h"
#include "engine_interface/input.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class Controls : public UiTest {
protected:
    // Initialised before the constructor body, so the canvas exists before the screen gets its
    // size; the tests run frame() before they read a rectangle.
    Canvas& c = canvas("Canvas", 0);
    Controls() { screen::setSize(1920, 1080); }
};

TEST_F(Controls, DraggingASliderSetsItsValueAndFill) {
    Object& o = createObject("Volume", &c.object());
    element(o, {0.5f, 0.5f}, {0, 0}, {1000, 40});
    o.addComponent<Image>();
    Slider& s = o.addComponent<Slider>();
    Object& fill = createObject("Fill", &o);
    auto& fillRect = fill.addComponent<RectTransform>();
    // Stretched like this the fill would be as wide as the slider, 1000; after the first frame it
    // is 0 wide, because the slider sizes it to its value.
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {1, 1};
    fillRect.sizeDelta = {0, 0};
    s.fillRect = &fillRect;
    int changes = 0;
    s.onValueChanged.addListener([&] { ++changes; });
    frame();
    EXPECT_EQ(fillRect.screenRect().width, 0);
    Rect r = rectOf(s);
    // A press alone sets the value: a quarter along the 1000 pixel width gives 0.25 without a
    // drag.
    input::inject::pointerDown(0, {r.x + r.width * 0.25f, r.center().y});
    frame();
    EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
    input::inject::pointerMove(
        0, {r.x + r.width * 0.75f, r.center().y + 300});  // off it, still dragging
    // The release comes in the same frame and at the same place as the move, so the two raise one
    // change and the count goes from 1 to 2.
    input::inject::pointerUp(0, {r.x + r.width * 0.75f, r.center().y + 300});
    frame();
    EXPECT_NEAR(s.value(), 0.75f, 1e-4f);
    EXPECT_EQ(changes, 2);
    EXPECT_NEAR(fillRect.screenRect().width, 750, 0.01f);
    // Progress set by code: clamped, and the fill follows.
    s.setValue(3);
    frame();
    EXPECT_EQ(s.value(), 1);
    EXPECT_NEAR(fillRect.screenRect().width, 1000, 0.01f);
    // The 3 was held to 1 and raised the third change; setting 1 now changes nothing, so the count
    // stays at 3.
    s.setValue(1);
    EXPECT_EQ(changes, 3) << "setting the same value again raises nothing";
}

TEST_F(Controls, AnEntryFieldShowsWhatIsTypedIntoIt) {
    Object& o = createObject("Code", &c.object());
    element(o, {0.5f, 0.5f}, {0, 0}, {400, 80});
    o.addComponent<Image>();
    InputField& field = o.addComponent<InputField>();
    Object& shown = createObject("Text", &o);
    shown.addComponent<RectTransform>();
    Object& hint = createObject("Placeholder", &o);
    hint.addComponent<RectTransform>();
    field.textComponent = &shown.addComponent<Text>();
    field.placeholder = &hint.addComponent<Text>();
    // The limit counts characters, not bytes: é takes two bytes in UTF-8, yet 34é6 fits into 4.
    field.characterLimit = 4;
    int edits = 0, ends = 0;
    field.onValueChanged.addListener([&] { ++edits; });
    field.onEndEdit.addListener([&] { ++ends; });
    frame();
    EXPECT_TRUE(field.placeholder->enabled());

    input::inject::text("12");  // not focused yet: goes nowhere
    frame();
    input::inject::click(rectOf(field).center());
    frame();
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(world.module<InputModule>()->textEntry()) << "the device is asked for text";
    EXPECT_EQ(field.text, "");
    // Six characters arrive at once: the tab is dropped, 3, 4, é and 6 fill the limit, and 7 is
    // cut off.
    input::inject::text("3\t4é67");
    frame();
    EXPECT_EQ(field.text, "34é6") << "control characters dropped, four characters kept";
    EXPECT_EQ(field.textComponent->text, "34é6");
    EXPECT_FALSE(field.placeholder->enabled());
    input::inject::tapKey("Backspace");
    frame();
    EXPECT_EQ(field.text, "34é");
    // One change for the whole typed string and one for Backspace; the text sent before the focus
    // raised none.
    EXPECT_EQ(edits, 2);

    // The keypad's keys write the text from code; the field shows it and keeps its limit.
    field.text += "89";
    frame();
    EXPECT_EQ(field.textComponent->text, "34é8");
    // Well off the field, which spans 760..1160 by 500..580, so the click takes the focus away and
    // ends the edit.
    input::inject::click({5, 5});
    frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(world.module<InputModule>()->textEntry());
    EXPECT_EQ(ends, 1);
    field.text.clear();
    frame();
    EXPECT_TRUE(field.placeholder->enabled());
}

class TouchControls : public Controls {
protected:
    // Has to stay declared before the two references below, which are read out of the finished
    // stick.
    Joystick& stick = makeStick();
    Image& stickImage = *stick.getComponent<Image>();
    RectTransform& handle = *stick.handle.get();

    // Sums over the batches, so it gives 0 both with no batch and with batches that are empty.
    size_t quadsDrawn() const {
        size_t n = 0;
        for (auto& b : ui->drawList().batches)
            n += b.quads.size();
        return n;
    }

    // The stick is 300 x 300, a radius of 150 pixels: a finger 75 off the centre gives 0.5 and one
    // 120 off gives 0.8.
    Joystick& makeStick() {
        Object& o = createObject("Joystick", &c.object());
        element(o, {0, 0}, {250, 250}, {300, 300});
        o.addComponent<Image>();
        Object& h = createObject("Handle", &o);
        element(h, {0.5f, 0.5f}, {0, 0}, {100, 100});
        h.addComponent<Image>();
        Joystick& j = o.addComponent<Joystick>();
        j.handle = h.getComponent<RectTransform>();
        return j;
    }
};

TEST_F(TouchControls, TheJoystickFeedsTheWalkInput) {
    frame();
    Vec2 centre = rectOf(stick).center();
    input::inject::pointerDown(1, centre);
    input::inject::pointerMove(1, centre + Vec2{75, 0});  // half the radius to the right
    frame();
    EXPECT_NEAR(input::playerInput().move.x, 0.5f, 1e-4f);
    EXPECT_NEAR(input::playerInput().move.y, 0, 1e-4f);
    EXPECT_NEAR(handle.anchoredPosition.x, 75, 1e-3f);
    frame();
    EXPECT_NEAR(input::playerInput().move.x, 0.5f, 1e-4f) << "a finger held still keeps walking";
    // 600 pixels are four radii, but the input is held to length 1. Up is a smaller y on the
    // screen and a positive y in the walk input.
    input::inject::pointerMove(1, centre + Vec2{0, -600});  // far up: held at full length
    frame();
    EXPECT_NEAR(input::playerInput().move.y, 1, 1e-4f);
    input::inject::pointerUp(1, centre);
    frame();
    EXPECT_EQ(input::playerInput().move, Vec2(0, 0));
    EXPECT_EQ(handle.anchoredPosition, Vec2(0, 0));
}

// The controls' images switched off, as the game does while a story plays: no more walking,
// neither from a new touch nor from a finger that was already down.
TEST_F(TouchControls, SwitchedOffJoystickImagesTakeNoTouches) {
    frame();
    Vec2 centre = rectOf(stick).center();
    input::inject::pointerDown(1, centre + Vec2{120, 0});
    frame();
    EXPECT_NEAR(input::playerInput().move.x, 0.8f, 1e-4f);
    // The Joystick component itself stays enabled; switching off its two images has to be enough
    // to end the walk.
    stickImage.setEnabled(false);
    handle.getComponent<Image>()->setEnabled(false);
    frame();
    EXPECT_EQ(input::playerInput().move, Vec2(0, 0));
    input::inject::pointerUp(1, centre);
    // Another finger lands where the first one gave 0.8, so a zero shows that new touches are
    // refused too.
    input::inject::pointerDown(2, centre + Vec2{120, 0});
    frame();
    EXPECT_EQ(input::playerInput().move, Vec2(0, 0));
    EXPECT_EQ(quadsDrawn(), 0u);
}

TEST_F(TouchControls, ATrackPadTurnsTheViewUntilSwitchedOff) {
    Object& o = createObject("TrackPad", &c.object());
    element(o, {1, 0.5f}, {-400, 0}, {800, 1080});
    o.addComponent<Image>().color.a = 0;  // invisible, but it takes touches
    TouchPad& pad = o.addComponent<TouchPad>();
    frame();
    Vec2 p = rectOf(pad).center();
    input::inject::pointerDown(4, p);
    // 20 right and 10 down give a look of 2 and -1: a tenth per pixel, with y turned round.
    input::inject::pointerMove(4, p + Vec2{20, 10});
    frame();
    EXPECT_NEAR(input::playerInput().look.x, 2, 1e-4f);
    EXPECT_NEAR(input::playerInput().look.y, -1, 1e-4f);
    frame();
    EXPECT_EQ(input::playerInput().look, Vec2(0, 0)) << "look is this frame's drag";
    pad.setEnabled(false);
    // Finger 4 is still down and moves 40 pixels on, which would give a look of 4 if the pad were
    // on.
    input::inject::pointerMove(4, p + Vec2{60, 10});
    frame();
    EXPECT_EQ(input::playerInput().look, Vec2(0, 0));
}

// A development overlay button drawn each frame by a component.
struct OverlayUser : Component {
    static constexpr const char* kTypeName = "TestOverlayUser";
    int clicks = 0;
    // The button has to be asked for in each frame that shows it. The frame that reports a click
    // adds 1, the others 0.
    void update() { clicks += gui::button({20, 20, 160, 60}, "Test"); }
};

TEST_F(Controls, TheOverlayButtonDrawsOnTopAndKeepsItsClicks) {
    // Spans 0..200 by 0..100 on the screen, so a click at (100, 50) lies both on it and on the
    // overlay button, which spans 20..180 by 20..80.
    Button& under =
        button(c.object(), "Under", {0, 1}, {100, -50}, {200, 100});  // under the overlay
    int presses = 0;
    under.onClick.addListener([&] { ++presses; });
    OverlayUser& user = createObject("Gui").addComponent<OverlayUser>();
    frame();
    frame();
    // The overlay's batch comes last. The reference points into the draw list, so it is read
    // before the next frame() can rebuild that list.
    const DrawBatch& overlay = ui->drawList().batches.back();
    ASSERT_EQ(overlay.quads.size(), 5u) << "a background and four letters";
    EXPECT_EQ(overlay.quads[0].min, Vec2(20, 20));
    EXPECT_EQ(overlay.quads[0].max, Vec2(180, 80));
    input::inject::click({100, 50});
    frame();
    EXPECT_EQ(user.clicks, 1);
    EXPECT_EQ(presses, 0);
    // Once disabled, the component no longer asks for its button, so the same click now reaches
    // the button below.
    user.setEnabled(false);
    frame();
    EXPECT_EQ(ui->drawList().batches.size(), 1u) << "not drawn when not asked for";
    input::inject::click({100, 50});
    frame();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace engine::test
