// The gamepad's focus over the UI (d-pad moves, South presses, sliders step, covered or hidden
// controls are out of reach, a touch hides it, its frame takes no taps), and the line chart's
// strokes.
#include "engine/input/input_injection.h"
#include "engine_interface/input.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using input::PadButton;

class Focus : public UiTest {
protected:
    Canvas& c = canvas("Canvas", 1);
    // A menu of two rows: Play and Garage on top, Settings and Quit below, with a volume slider
    // under them; screen 1920 x 1080 so canvas units are pixels.
    Focus() {
        screen::setSize(1920, 1080);
        play = &button(c.object(), "Play", {0.5f, 0.5f}, {-300, 200}, {400, 120});
        garage = &button(c.object(), "Garage", {0.5f, 0.5f}, {300, 200}, {400, 120});
        settings = &button(c.object(), "Settings", {0.5f, 0.5f}, {-300, 0}, {400, 120});
        quit = &button(c.object(), "Quit", {0.5f, 0.5f}, {300, 0}, {400, 120});
        Object& volume = createObject("Volume", &c.object());
        element(volume, {0.5f, 0.5f}, {0, -200}, {1000, 60});
        volume.addComponent<Image>();
        slider = &volume.addComponent<Slider>();
        slider->setValue(0.5f);
        for (Button* b : {play, garage, settings, quit})
            b->onClick.addListener([this, b] { pressed.push_back(b->object().name()); });
        frame();
    }
    void press(PadButton b) {
        input::inject::padButton(0, b, true);
        frame();
        input::inject::padButton(0, b, false);
        frame();
    }
    std::string focusedName() {
        Component* f = gui::focused();
        return f ? f->object().name() : "none";
    }
    // The overlay's focus frame: four thin panels around the focused control.
    int framePanels() {
        const DrawBatch& top = ui->drawList().batches.back();
        int thin = 0;
        for (const DrawQuad& q : top.quads)
            if (!q.texture && q.color == Color{1.0f, 0.82f, 0.25f, 1}) ++thin;
        return thin;
    }

    Button *play, *garage, *settings, *quit;
    Slider* slider;
    std::vector<std::string> pressed;
};

TEST_F(Focus, TheDpadMovesAVisibleFocusAndSouthPressesWhatItIsOn) {
    EXPECT_EQ(focusedName(), "none");
    EXPECT_EQ(framePanels(), 0);
    press(PadButton::DpadDown);  // the first press shows the focus on the top left control
    EXPECT_EQ(focusedName(), "Play");
    EXPECT_EQ(framePanels(), 4);
    const struct {
        PadButton move;
        const char* to;
    } moves[] = {
        {PadButton::DpadRight, "Garage"}, {PadButton::DpadRight, "Garage"},  // nothing further
        {PadButton::DpadDown, "Quit"},    {PadButton::DpadLeft, "Settings"},
        {PadButton::DpadDown, "Volume"},  {PadButton::DpadUp, "Settings"},
    };
    for (const auto& m : moves) {
        press(m.move);
        EXPECT_EQ(focusedName(), m.to);
    }
    input::inject::padButton(0, PadButton::South, true);
    frame();
    EXPECT_EQ(pressed, std::vector<std::string>{"Settings"});
    EXPECT_FALSE(input::getPadButtonDown(PadButton::South)) << "the focus took the press";
    input::inject::padButton(0, PadButton::South, false);
    frame();
}

TEST_F(Focus, LeftAndRightStepAFocusedSliderByATenth) {
    press(PadButton::DpadDown);
    press(PadButton::DpadDown);
    press(PadButton::DpadDown);
    ASSERT_EQ(focusedName(), "Volume");
    press(PadButton::DpadRight);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    for (int i = 0; i < 6; ++i)
        press(PadButton::DpadLeft);
    EXPECT_EQ(slider->value(), 0) << "held to its range";
    EXPECT_EQ(focusedName(), "Volume");
}

// A dialog's backdrop over the menu puts its buttons out of reach: the focus leaves them and
// moves only among the dialog's; a hidden or non-interactable button is skipped.
TEST_F(Focus, CoveredHiddenAndOffButtonsAreOutOfReach) {
    press(PadButton::DpadDown);
    ASSERT_EQ(focusedName(), "Play");
    garage->interactable = false;
    press(PadButton::DpadRight);
    EXPECT_EQ(focusedName(), "Quit") << "Garage, not interactable, is passed over";
    press(PadButton::DpadUp);
    ASSERT_EQ(focusedName(), "Play") << "the nearest above, Garage passed over again";

    Object& dialog = createObject("Dialog", &c.object());
    element(dialog, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    dialog.addComponent<Image>();  // the backdrop takes the taps
    Button& yes = button(dialog, "Yes", {0.5f, 0.5f}, {-200, 0}, {300, 100});
    Button& no = button(dialog, "No", {0.5f, 0.5f}, {200, 0}, {300, 100});
    frame();
    EXPECT_FALSE(play->reachable());
    EXPECT_TRUE(yes.reachable());
    EXPECT_EQ(focusedName(), "none") << "the focus went with the covered button";
    press(PadButton::DpadRight);
    EXPECT_EQ(focusedName(), "Yes");
    press(PadButton::DpadRight);
    EXPECT_EQ(focusedName(), "No");
    no.object().setActive(false);
    frame();
    EXPECT_FALSE(no.reachable());
    EXPECT_EQ(focusedName(), "none");
    dialog.setActive(false);
    frame();
    EXPECT_TRUE(play->reachable());
}

TEST_F(Focus, ATouchHidesTheFocusAndItsFrameTakesNoTaps) {
    press(PadButton::DpadDown);
    ASSERT_EQ(focusedName(), "Play");
    // A tap on the frame's edge reaches the button under it.
    const Rect r = rectOf(*play);
    input::inject::pointerDown(0, {r.x + 2, r.center().y});
    frame();
    input::inject::pointerUp(0, {r.x + 2, r.center().y});
    frame();
    EXPECT_EQ(pressed, std::vector<std::string>{"Play"});
    EXPECT_EQ(focusedName(), "none");
    EXPECT_EQ(framePanels(), 0);
    // With no focus, South is the game's.
    input::inject::padButton(0, PadButton::South, true);
    frame();
    EXPECT_TRUE(input::getPadButtonDown(PadButton::South));
    EXPECT_EQ(pressed.size(), 1u);
}

// Each step of the line runs across, then up or down, as a balance changes; the points are
// fractions of the chart's rectangle.
class LineChartDrawing : public UiTest {};

TEST_F(LineChartDrawing, EachStepIsAStrokeAcrossThenOneUpOrDown) {
    screen::setSize(1920, 1080);
    Canvas& c = canvas("Canvas", 1);
    Object& o = createObject("Chart", &c.object());
    element(o, {0, 0}, {100, 100}, {1000, 500}).pivot = {0, 0};
    LineChart& chart = o.addComponent<LineChart>();
    chart.color = {0, 1, 0, 1};
    chart.thickness = 4;
    chart.points = {{0, 0}, {0.5f, 0}, {0.5f, 1}, {1, 0.5f}};
    frame();
    const auto& quads = ui->drawList().batches.at(0).quads;
    // (0,0)->(0.5,0): across only; (0.5,0)->(0.5,1): up only; (0.5,1)->(1,0.5): across, down.
    ASSERT_EQ(quads.size(), 4u);
    // Screen pixels, y down: the chart spans x 100..1100 and y 480..980.
    EXPECT_EQ(quads[0].min, Vec2(98, 978));
    EXPECT_EQ(quads[0].max, Vec2(602, 982));
    EXPECT_EQ(quads[1].min, Vec2(598, 478));
    EXPECT_EQ(quads[1].max, Vec2(602, 982));
    EXPECT_EQ(quads[2].min, Vec2(598, 478));
    EXPECT_EQ(quads[2].max, Vec2(1102, 482));
    EXPECT_EQ(quads[3].min, Vec2(1098, 478));
    EXPECT_EQ(quads[3].max, Vec2(1102, 732));
    for (const DrawQuad& q : quads)
        EXPECT_EQ(q.color, chart.color);
    chart.points = {{0.2f, 7}};  // one point is no line
    frame();
    EXPECT_TRUE(ui->drawList().batches.at(0).quads.empty());
}

}  // namespace
}  // namespace engine::test
