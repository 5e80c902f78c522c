/*
 * Checks the quads the UI puts into its draw list: their places, colours and texture coordinates,
 * and when they are built again. A test sets up texts, images or charts on canvases, runs frame()
 * and reads ui->drawList(), which holds a batch for each canvas shown and, when asked for, one
 * more at the end for the overlay. ui->lastBuild() tells how much the latest frame built, so it is
 * read before the next one. Quads of screen canvases are in pixels with y down; those of a world
 * canvas keep canvas units with y up.
 */
#include "engine/ui/font.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class Drawing : public UiTest {
protected:
    // Texts made on the same parent lie on top of each other at its centre, which does not matter
    // to tests that only count quads.
    Text& text(Object& parent, const char* content, Vec2 size) {
        Object& o = createObject("Text", &parent);
        element(o, {0.5f, 0.5f}, {0, 0}, size);
        Text& t = o.addComponent<Text>();
        t.text = content;
        t.fontSize = 40;
        t.color = {0, 0, 0, 1};
        return t;
    }
    // For tests with a single canvas. ASSERT cannot be used in a function that returns a value, so
    // with no batch at all it is at(0) that ends the test, by throwing. The result refers into the
    // draw list; fetch it again after a frame().
    const DrawBatch& onlyBatch() {
        EXPECT_EQ(ui->drawList().batches.size(), 1u);
        return ui->drawList().batches.at(0);
    }
};

// The word in a colour tag is drawn in that colour; the rest keeps the text's own colour.
TEST_F(Drawing, AColourTaggedWordIsRed) {
    Canvas& c = canvas();
    Text& t = text(c.object(), "Profit <color=red>Loss</color>", {800, 100});
    frame();
    const auto& quads = onlyBatch().quads;
    // Six letters of "Profit" and four of "Loss": the space and the tags give no quads, so index 6
    // is the L.
    ASSERT_EQ(quads.size(), 10u) << "one quad per letter";
    for (size_t i = 0; i < quads.size(); ++i) {
        EXPECT_TRUE(quads[i].alphaTexture);
        EXPECT_EQ(quads[i].texture, Font::defaultFont().atlas());
        EXPECT_EQ(quads[i].color, i < 6 ? t.color : (Color{1, 0, 0, 1})) << i;
    }
    // "Loss" lies right of "Profit" on the same line.
    EXPECT_GT(quads[6].min.x, quads[5].max.x);
    // P and L both stand on the baseline, so their lower edges, max.y with y down, agree within a
    // pixel.
    EXPECT_NEAR(quads[6].max.y, quads[0].max.y, 1);
    // Fading the text fades the tagged word with it.
    t.color.a = 0.5f;
    frame();
    // The tag gives the red, but the opacity comes down to the text's 0.5. Index 9 is the last
    // letter of "Loss".
    EXPECT_EQ(onlyBatch().quads[9].color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(Drawing, ImagesDrawTheirPictureColourAndFill) {
    Canvas& c = canvas("Canvas", 0);
    screen::setSize(1920, 1080);
    Object& o = createObject("Bar", &c.object());
    element(o, {0, 0}, {200, 100}, {400, 200});  // 0..400 x 0..200 from the bottom left
    Image& image = o.addComponent<Image>();
    // Four white pixels of four bytes each make the 16 bytes.
    image.sprite.asset = Texture::fromPixels(2, 2, std::vector<uint8_t>(16, 255));
    image.color = {1, 0.5f, 0.25f, 0.8f};
    frame();
    // A copy, not a reference, since q is filled again after each later frame.
    DrawQuad q = onlyBatch().quads.at(0);
    EXPECT_EQ(q.texture, image.sprite.get());
    EXPECT_EQ(q.color, image.color);
    // The element reaches from 0 to 200 above the bottom edge; with y down that is 1080 - 200 =
    // 880 to 1080.
    EXPECT_EQ(q.min, Vec2(0, 880));
    EXPECT_EQ(q.max, Vec2(400, 1080));
    EXPECT_EQ(q.uvMin, Vec2(0, 0));
    EXPECT_EQ(q.uvMax, Vec2(1, 1));

    // A fill cuts the quad and its texture coordinates by the same share, so the picture is
    // cropped, not squeezed. At 0.25 of 400 x 200, a horizontal fill keeps 100 pixels at the left
    // (origin 0) or right (origin 1), and a vertical one 50 at the bottom (0) or top (1). The
    // bottom strip, y 1030..1080, shows 0.75..1 of the picture, as its coordinates run down.
    struct Case {
        FillMethod method;
        int origin;
        Vec2 min, max, uvMin, uvMax;
    } cases[] = {
        {FillMethod::Horizontal, 0, {0, 880}, {100, 1080}, {0, 0}, {0.25f, 1}},
        {FillMethod::Horizontal, 1, {300, 880}, {400, 1080}, {0.75f, 0}, {1, 1}},
        {FillMethod::Vertical, 0, {0, 1030}, {400, 1080}, {0, 0.75f}, {1, 1}},
        {FillMethod::Vertical, 1, {0, 880}, {400, 930}, {0, 0}, {1, 0.25f}},
    };
    image.type = ImageType::Filled;
    image.fillAmount = 0.25f;
    for (auto& k : cases) {
        image.fillMethod = k.method;
        image.fillOrigin = k.origin;
        frame();
        q = onlyBatch().quads.at(0);
        EXPECT_EQ(q.min, k.min);
        EXPECT_EQ(q.max, k.max);
        EXPECT_EQ(q.uvMin, k.uvMin);
        EXPECT_EQ(q.uvMax, k.uvMax);
    }
    // The canvas keeps its batch even with no quads in it, so onlyBatch() still finds one.
    image.fillAmount = 0;
    frame();
    EXPECT_TRUE(onlyBatch().quads.empty()) << "an empty fill draws nothing";
}

TEST_F(Drawing, WorldCanvasesGiveQuadsInTheirOwnUnitsWithTheirTransform) {
    Object& bubble = createObject("Bubble");
    bubble.transform().setPosition({1, 2, 3});
    // Makes the 200 x 100 canvas 2 x 1 in the world. Only canvasToWorld carries this scale: the
    // quads stay in canvas units around the centre, so the left half is x -100..0 and y -50..50.
    bubble.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    auto& rt = bubble.addComponent<RectTransform>();
    rt.sizeDelta = {200, 100};
    bubble.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    Object& fill = createObject("Fill", &bubble);
    element(fill, {0, 0}, {50, 50}, {100, 100});  // the left half
    fill.addComponent<Image>();
    frame();
    const DrawBatch& b = onlyBatch();
    EXPECT_TRUE(b.world);
    EXPECT_EQ(b.canvasToWorld, bubble.transform().localToWorld());
    ASSERT_EQ(b.quads.size(), 1u);
    EXPECT_EQ(b.quads[0].min, Vec2(-100, -50));
    EXPECT_EQ(b.quads[0].max, Vec2(0, 50));
    EXPECT_EQ(b.quads[0].uvMin, Vec2(0, 1))
        << "y runs up: the bottom corner shows the picture's last row";
    // An element on a world canvas gets no rectangle in screen pixels, so the width stays 0.
    EXPECT_EQ(fill.getComponent<RectTransform>()->screenRect().width, 0);
}

// A fade runs in game time, also while the image is switched off.
TEST_F(Drawing, CrossFadeAlphaMovesTheOpacityOverTime) {
    Canvas& c = canvas();
    Object& o = createObject("Black", &c.object());
    element(o, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Image& image = o.addComponent<Image>();
    image.color = {0, 0, 0, 1};
    frame();
    // Takes the opacity to reach and the seconds to reach it in. 30 frames bring it halfway, so a
    // frame here is a sixtieth of a second.
    image.crossFadeAlpha(0, 1);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_NEAR(onlyBatch().quads.at(0).color.a, 0.5f, 0.02f);
    // The second half of the fade passes while the image is off; it must still end at 0, or the
    // image would show again when switched on.
    image.setEnabled(false);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 0);
    image.setEnabled(true);
    frame();
    EXPECT_TRUE(onlyBatch().quads.empty()) << "fully faded: nothing to draw";
    // The 60 frames are one second, which at half speed is 0.5 s of game time: a quarter of the 2
    // s fade, from 0 to 0.25.
    image.crossFadeAlpha(1, 2);
    world.setTimeScale(0.5f);
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_NEAR(image.fadeAlpha(), 0.25f, 0.02f) << "game time runs at half speed";
}

// Only what changed is built again: an unchanged frame builds nothing and leaves the draw list
// as it was; a new text builds its own canvas and lays out that text alone; the overlay is
// built again only when other items are asked for.
TEST_F(Drawing, AnUnchangedFrameBuildsNothing) {
    Canvas& hud = canvas("Hud");
    Canvas& menu = canvas("Menu");
    Text& coins = text(hud.object(), "100", {400, 100});
    text(hud.object(), "Coins", {400, 100});
    Object& panel = createObject("Panel", &menu.object());
    element(panel, {0.5f, 0.5f}, {0, 0}, {300, 200});
    Image& image = panel.addComponent<Image>();
    frame();
    EXPECT_EQ(ui->lastBuild().canvasesBuilt, 2);
    EXPECT_EQ(ui->lastBuild().textsLaidOut, 2);

    frame();
    const UiBuildStats& idle = ui->lastBuild();
    EXPECT_EQ(idle.canvasesBuilt, 0);
    EXPECT_EQ(idle.textsLaidOut, 0);
    EXPECT_FALSE(idle.drawListBuilt);
    ASSERT_EQ(ui->drawList().batches.size(), 2u);
    // Three letters of "100" and five of "Coins"; with "1250" it becomes 4 + 5 = 9.
    EXPECT_EQ(ui->drawList().batches[0].quads.size(), 8u) << "the draw list kept its quads";

    coins.text = "1250";
    frame();
    EXPECT_EQ(ui->lastBuild().canvasesBuilt, 1) << "the menu's canvas is kept";
    EXPECT_EQ(ui->lastBuild().textsLaidOut, 1) << "the label beside it is kept";
    EXPECT_EQ(ui->drawList().batches[0].quads.size(), 9u);

    // Batch 0 is the hud and batch 1 the menu, so this change must leave the hud alone.
    image.color = {1, 0, 0, 1};
    frame();
    EXPECT_EQ(ui->lastBuild().canvasesBuilt, 1);
    EXPECT_EQ(ui->drawList().batches[1].quads.at(0).color, image.color);

    // The menu's canvas is built once more and keeps its batch, now empty, so the positions in the
    // list do not shift.
    panel.setActive(false);
    frame();
    EXPECT_EQ(ui->lastBuild().canvasesBuilt, 1);
    EXPECT_TRUE(ui->drawList().batches[1].quads.empty());

    // The overlay asked for in every frame, the same way: built once.
    for (int i = 0; i < 3; ++i) {
        // A request holds for one frame, so it is made before each frame(). The first pass builds
        // the overlay; the next two ask for the same rectangle and label and reuse it.
        ui->guiButton({10, 10, 200, 60}, "Skip");
        frame();
        EXPECT_EQ(ui->lastBuild().overlayBuilt, i == 0) << i;
        EXPECT_EQ(ui->drawList().batches.size(), 3u) << "the overlay's batch stays while asked for";
    }
    // With no request the list is put together again, just to drop the third batch.
    frame();
    EXPECT_TRUE(ui->lastBuild().drawListBuilt);
    EXPECT_EQ(ui->drawList().batches.size(), 2u) << "no overlay once none is asked for";
}

// A chart is drawn again when its points, colour, fade or thickness change, and only its own
// canvas; an unchanged chart beside it keeps its quads.
TEST_F(Drawing, AChartWhoseDataChangesIsDrawnAgainAndAnUnchangedOneIsNot) {
    // Two points make one step, drawn as a stroke across and a stroke up, so a chart starts with 2
    // quads. Points are fractions of the 400 x 200 rectangle.
    auto chartIn = [&](Canvas& c) -> LineChart& {
        Object& o = createObject("Chart", &c.object());
        element(o, {0.5f, 0.5f}, {0, 0}, {400, 200});
        LineChart& chart = o.addComponent<LineChart>();
        chart.color = {0, 1, 0, 1};
        chart.points = {{0, 0}, {0.5f, 0.5f}};
        return chart;
    };
    LineChart& ledger = chartIn(canvas("Ledger"));
    chartIn(canvas("Still"));
    frame();
    EXPECT_EQ(ui->lastBuild().canvasesBuilt, 2);
    // Held across all the later frames, so the test relies on this batch being refilled in place
    // and on the number of canvases staying the same.
    const auto& quads = ui->drawList().batches.at(0).quads;
    ASSERT_EQ(quads.size(), 2u);
    frame();
    EXPECT_FALSE(ui->lastBuild().drawListBuilt) << "unchanged charts build nothing";

    ledger.points.push_back({1, 1});  // a new coin point
    frame();
    EXPECT_EQ(ui->lastBuild().canvasesBuilt, 1) << "the still chart's canvas is kept";
    EXPECT_EQ(quads.size(), 4u);
    // Taken by value, because quads changes with the next frame. Quad 3 is the upright stroke of
    // the second step: it runs from 0.5 up to 1 now and from 0.5 down to 0.25 afterwards, so its
    // lower edge sinks and max.y grows.
    const float lastBottom = quads.at(3).max.y;  // screen pixels, y down
    ledger.points.back() = {1, 0.25f};           // the same count, another place
    frame();
    EXPECT_EQ(ui->lastBuild().canvasesBuilt, 1);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_GT(quads[3].max.y, lastBottom) << "the last step now goes down";

    ledger.color = {1, 0, 0, 1};
    frame();
    EXPECT_EQ(ui->lastBuild().canvasesBuilt, 1);
    EXPECT_EQ(quads.at(0).color, ledger.color);
    // Quad 0 runs across, so its height is the line's thickness in pixels and must double with it.
    const float width = quads[0].max.y - quads[0].min.y;
    ledger.thickness *= 2;
    frame();
    EXPECT_EQ(ui->lastBuild().canvasesBuilt, 1);
    EXPECT_NEAR(quads[0].max.y - quads[0].min.y, 2 * width, 1e-3f);
    // A fade alters neither the points nor the colour set on the chart, yet it has to cause a new
    // build of this canvas in the frames it runs.
    ledger.crossFadeAlpha(0, 1);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_NEAR(quads.at(0).color.a, 0.5f, 0.02f) << "the fade reaches its quads";
    EXPECT_EQ(ui->drawList().batches.at(1).quads.at(0).color.a, 1) << "the still one is kept";
}

}  // namespace
}  // namespace engine::test
