#include "ui_fixture.h"

namespace engine::test {
namespace {

TEST(RectLayout, PlaceRectFollowsAnchorsPivotAndSize) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Vec2 min, max;
    } cases[] = {
        // A fixed-size box at the parent's centre.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {150, 75}, {250, 125}},
        // Stretched over the parent with a 10-unit margin.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10}, {390, 190}},
        // Pinned to the top right by its own top right corner.
        {{1, 1}, {1, 1}, {1, 1}, {80, 40}, {-5, -5}, {315, 155}, {395, 195}},
        // A bottom bar: full width, fixed height.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {0, 0}, {400, 30}},
    };
    for (auto& c : cases) {
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.anchoredPosition = c.position;
        Vec2 min, max, pivot;
        placeRect({0, 0}, {400, 200}, rt, min, max, pivot);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
    }
}

TEST(CanvasScalerMath, BlendsWidthAndHeightInLogSpace) {
    CanvasScaler s;
    s.referenceResolution = {1920, 1080};
    s.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(s.scaleFactor({960, 1080}), 0.5f);
    s.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(s.scaleFactor({960, 1080}), 1.0f);
    s.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(s.scaleFactor({3840, 540}), 1.0f, 1e-5f)
        << "twice as wide and half as high cancel out";
}

class CanvasLayout : public UiTest {};

// The same menu on three phone shapes, with the match the game's resolution handler sets for
// each aspect: corner buttons stay on screen, at the size the scale factor gives.
TEST_F(CanvasLayout, TheSameUiFitsWideAndNarrowScreens) {
    Canvas& c = canvas("Menu", 0.5f);
    Object& root = c.object();
    Button& play = button(root, "Play", {0.5f, 0.5f}, {0, 0}, {400, 120});
    Button& back = button(root, "Back", {0, 1}, {120, -70}, {200, 100});
    Button& coins = button(root, "Coins", {1, 1}, {-160, -70}, {280, 100});
    Button& next = button(root, "Next", {1, 0}, {-150, 80}, {260, 120});
    struct Case {
        int width, height;
        float match, scale;
    } cases[] = {
        {2400, 1080, 1.0f, 1.0f},     // aspect 2.22: by height
        {1920, 1080, 0.8f, 1.0f},     // aspect 1.78
        {1280, 800, 0.5f, 0.70274f},  // aspect 1.6: as authored
    };
    for (auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height));
        screen::setSize(k.width, k.height);
        c.getComponent<CanvasScaler>()->matchWidthOrHeight = k.match;
        frame();
        EXPECT_NEAR(c.scaleFactor(), k.scale, 1e-4f);
        for (Button* b : {&play, &back, &coins, &next}) {
            Rect r = rectOf(*b);
            Vec2 authored = b->getComponent<RectTransform>()->sizeDelta;
            EXPECT_GE(r.x, 0) << b->object().name();
            EXPECT_GE(r.y, 0) << b->object().name();
            EXPECT_LE(r.x + r.width, float(k.width)) << b->object().name();
            EXPECT_LE(r.y + r.height, float(k.height)) << b->object().name();
            EXPECT_NEAR(r.width, authored.x * k.scale, 0.01f);
            EXPECT_NEAR(r.height, authored.y * k.scale, 0.01f);
        }
        Rect p = rectOf(play);
        EXPECT_NEAR(p.center().x, k.width / 2.0f, 0.01f);
        EXPECT_NEAR(p.center().y, k.height / 2.0f, 0.01f);
        // The corner button keeps its distance from the corner in canvas units.
        EXPECT_NEAR(rectOf(coins).x + rectOf(coins).width, k.width - 20 * k.scale, 0.01f);
    }
}

TEST_F(CanvasLayout, ScaleAndNestingCompose) {
    Canvas& c = canvas("Hud", 0);
    screen::setSize(1920, 1080);
    Object& panel = createObject("Panel", &c.object());
    element(panel, {0, 0}, {300, 200}, {400, 200});
    panel.transform().setLocalScale({1.5f, 1.5f, 1});
    Object& item = createObject("Item", &panel);
    element(item, {1, 1}, {-25, -25}, {50, 50});  // top right corner of the panel
    frame();
    // The panel grows about its centre (300, 200 from the bottom left); its child grows with it.
    Rect p = rectOf(*panel.getComponent<RectTransform>());
    EXPECT_NEAR(p.width, 600, 1e-3f);
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 1080 - 350, 1e-3f);
    Rect i = rectOf(*item.getComponent<RectTransform>());
    EXPECT_NEAR(i.width, 75, 1e-3f);
    EXPECT_NEAR(i.x + i.width, p.x + p.width, 1e-3f);
    EXPECT_NEAR(i.y, p.y, 1e-3f);
    EXPECT_EQ(item.getComponent<RectTransform>()->size(), Vec2(50, 50)) << "size is before scaling";
}

TEST_F(CanvasLayout, HiddenBranchesAndCanvasesAreNotLaidOut) {
    Canvas& c = canvas();
    Object& panel = createObject("Panel", &c.object());
    Button& b = button(panel, "B", {0.5f, 0.5f}, {0, 0}, {100, 100});
    frame();
    EXPECT_GE(ui->layout().nodeOf(b.object()), 0);
    panel.setActive(false);
    frame();
    EXPECT_EQ(ui->layout().nodeOf(b.object()), -1);
    panel.setActive(true);
    c.setEnabled(false);
    frame();
    EXPECT_EQ(ui->layout().nodes().size(), 0u);
}

}  // namespace
}  // namespace engine::test
