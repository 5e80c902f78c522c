/*
 * These tests inject pointer events into a headless world and check which button reacts and which
 * colours reach the draw list. A test builds its canvas, hooks a press counter to its buttons and
 * runs one frame so that the layout gives screen rectangles to aim at. Injected events are judged
 * after the next frame, so a click is followed by frame() before its expectations. The last test
 * calls press() directly, without pointer or frame.
 */
#include "ui_fixture.h"

namespace engine::test {
namespace {

class Pointer : public UiTest {
protected:
    // Counts the presses of a button.
    static int* counter(Button& b) {
        // The count is owned twice, by the listener and by the static list, so the raw pointer
        // returned stays valid even after the button and its listener are gone.
        auto count = std::make_shared<int>(0);
        b.onClick.addListener([count] { ++*count; });
        counts.push_back(count);
        return count.get();
    }
    static inline std::vector<std::shared_ptr<int>> counts;

    // Counts exact colour matches over the batches of the latest draw list. A test must therefore
    // pick a colour that no other quad on the canvas has, labels included.
    int quadsOfColor(Color c) const {
        int n = 0;
        for (auto& batch : ui->drawList().batches)
            for (auto& q : batch.quads)
                n += q.color == c;
        return n;
    }
};

TEST_F(Pointer, AClickAtAButtonsScreenPositionRaisesItsPressEvent) {
    Canvas& c = canvas();
    // The canvas scales 1920 x 1080 down to 1280 x 720, a factor of 2/3, so this 300 x 100 button
    // covers 200 x 66.7 pixels. Clicks use pixels, which is why the test aims through rectOf().
    Button& b = button(c.object(), "Play", {0.5f, 0.5f}, {200, -100}, {300, 100});
    int* presses = counter(b);
    frame();
    Rect r = rectOf(b);
    input::inject::click(r.center());  // on the label, which passes it to its button
    frame();
    EXPECT_EQ(*presses, 1);
    input::inject::click({r.x + 2, r.y + 2});  // the button's own image, at its corner
    frame();
    EXPECT_EQ(*presses, 2);
    input::inject::click({r.x - 2, r.y});
    frame();
    EXPECT_EQ(*presses, 2) << "just outside";
}

TEST_F(Pointer, ASwitchedOffImageNeitherDrawsNorTakesTheClick) {
    Canvas& c = canvas();
    Button& under = button(c.object(), "Under", {0.5f, 0.5f}, {0, 0}, {300, 300});
    // The cover is a later sibling of the button, so it lies above it. At 600 units against 300 it
    // also hides the whole button.
    Object& cover = createObject("Cover", &c.object());
    element(cover, {0.5f, 0.5f}, {0, 0}, {600, 600});
    Image& coverImage = cover.addComponent<Image>();
    const Color kBlue{0, 0, 1, 1};
    coverImage.color = kBlue;
    int* presses = counter(under);
    frame();
    EXPECT_EQ(quadsOfColor(kBlue), 1);
    input::inject::click(rectOf(under).center());
    frame();
    EXPECT_EQ(*presses, 0) << "the cover lies on top and takes the click";

    coverImage.setEnabled(false);
    frame();
    EXPECT_EQ(quadsOfColor(kBlue), 0);
    input::inject::click(rectOf(under).center());
    frame();
    EXPECT_EQ(*presses, 1);

    // A cover that is drawn but does not take pointers lets clicks through as well.
    coverImage.setEnabled(true);
    coverImage.raycastTarget = false;
    input::inject::click(rectOf(under).center());
    frame();
    EXPECT_EQ(*presses, 2);
    EXPECT_EQ(quadsOfColor(kBlue), 1);
}

TEST_F(Pointer, HigherSortingOrderIsOnTop) {
    Canvas& low = canvas("Low");
    Canvas& high = canvas("High");
    high.sortingOrder = 5;
    Button& a = button(low.object(), "A", {0.5f, 0.5f}, {0, 0}, {200, 200});
    Button& b = button(high.object(), "B", {0.5f, 0.5f}, {0, 0}, {200, 200});
    int *pa = counter(a), *pb = counter(b);
    frame();
    input::inject::click(rectOf(a).center());
    frame();
    EXPECT_EQ(*pa, 0);
    EXPECT_EQ(*pb, 1);
    auto& batches = ui->drawList().batches;
    // Each canvas gives one batch. Both hold a button image and a one-letter label, so their quad
    // counts must agree even though one canvas covers the other.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches.back().quads.size(), batches.front().quads.size());
}

TEST_F(Pointer, AReleaseOffTheButtonDoesNotPressIt) {
    Canvas& c = canvas();
    Button& b = button(c.object(), "B", {0.5f, 0.5f}, {0, 0}, {200, 200});
    int* presses = counter(b);
    frame();
    Rect r = rectOf(b);
    // Down and up are injected separately, with a frame between them, so that the held state and
    // its tint can be seen before the release.
    input::inject::pointerDown(0, r.center());
    frame();
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(quadsOfColor(b.pressedColor), 1) << "the pressed tint shows";
    // The move and the release fall in the same frame. The button is about 133 pixels wide near
    // the middle of a 1280 x 720 screen, so (5, 5) is well off it.
    input::inject::pointerMove(0, {5, 5});
    input::inject::pointerUp(0, {5, 5});
    frame();
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(*presses, 0);
    EXPECT_EQ(quadsOfColor(b.normalColor), 1);
}

TEST_F(Pointer, ANonInteractableButtonTakesTheClickButDoesNothing) {
    Canvas& c = canvas();
    Button& under = button(c.object(), "Under", {0.5f, 0.5f}, {0, 0}, {400, 400});
    Button& top = button(c.object(), "Top", {0.5f, 0.5f}, {0, 0}, {200, 200});
    top.interactable = false;
    // Both counters are needed: the top one shows that the press is refused, the lower one that
    // the click does not fall through to the larger button behind.
    int *pu = counter(under), *pt = counter(top);
    frame();
    EXPECT_EQ(quadsOfColor(top.disabledColor), 1);
    input::inject::click(rectOf(top).center());
    frame();
    EXPECT_EQ(*pt, 0);
    EXPECT_EQ(*pu, 0);
}

TEST_F(Pointer, PressChecksWhatATapWould) {
    Canvas& c = canvas();
    Button& b = button(c.object(), "Submit", {0.5f, 0.5f}, {0, 0}, {200, 200});
    int* presses = counter(b);
    // Each failing case turns off exactly one of the three conditions, so the reason returned can
    // be tied to that condition. A null reason marks the case where the press must succeed.
    struct Case {
        const char* name;
        bool active, enabled, interactable;
        const char* reason;
    } cases[] = {
        {"hidden", false, true, true, "not active"},
        {"switched off", true, false, true, "switched off"},
        {"unavailable", true, true, false, "not interactable"},
        {"ready", true, true, true, nullptr},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The three switches are set afresh for each case, so nothing carries over from the case
        // before.
        b.object().setActive(k.active);
        b.setEnabled(k.enabled);
        b.interactable = k.interactable;
        std::string reason;
        // The counter runs on through the cases, so the check is on the difference.
        int before = *presses;
        EXPECT_EQ(b.press(&reason), k.reason == nullptr);
        EXPECT_EQ(*presses - before, k.reason == nullptr ? 1 : 0);
        if (k.reason) {
            EXPECT_NE(reason.find(k.reason), std::string::npos) << reason;
            EXPECT_NE(reason.find("Canvas/Submit"), std::string::npos) << reason;
        }
    }
}

}  // namespace
}  // namespace engine::test
