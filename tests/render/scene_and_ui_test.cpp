/*
 * Runs scene, camera, canvas and input together in a real window and checks the pixels that come
 * out. Each test opens its own window, adds the modules it needs to a World, builds a camera and a
 * canvas, and then goes through one cycle or more: run world.frame() so the modules take in the
 * changes, call drawFrame() and read pixels. Canvas positions here count from the centre with y
 * up, pixels from the top left with y down, and the fixed pixel positions count on a window of
 * 1280 x 720, whose centre is (640, 360).
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"

using namespace engine;

namespace {

// Reads its rectangle once, when constructed, into rgba with 4 bytes per pixel; it does not follow
// later draws.
struct Pixels {
    Rect rect;
    std::vector<uint8_t> rgba;
    Pixels(const Renderer& r, Rect area) : rect(area) {
        r.readPixels(int(area.x), int(area.y), int(area.width), int(area.height), rgba);
    }
    // i is the byte offset of a pixel's red, a multiple of 4, not a pixel number. The low limits
    // on green and blue keep white text from counting as red.
    bool isRed(size_t i) const { return rgba[i] > 200 && rgba[i + 1] < 60 && rgba[i + 2] < 60; }
    int redCount() const {
        int n = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            n += isRed(i);
        return n;
    }
};

using Rgb = std::array<int, 3>;

Rgb pixelAt(const Renderer& renderer, Vec2 at) {
    const Pixels one(renderer, {at.x, at.y, 1, 1});
    return {one.rgba[0], one.rgba[1], one.rgba[2]};
}

}  // namespace

// The whole frame as the app draws it: the scene through its camera, the UI module's canvases
// over it.
TEST(SceneAndUi, BoxAndButtonAppearAtTheirPlacesAndATaggedWordIsRed) {
    auto window = Window::open({.title = "scene and ui", .frameCap = 0});
    ASSERT_NE(window, nullptr);
    // Declared after the window, so the world and the renderer that was given the window's pointer
    // are destroyed before it.
    World world(WorldOptions{.headless = false});
    world.addModule(std::make_unique<InputModule>());
    world.addModule(std::make_unique<UiModule>());
    Renderer& renderer = world.addModule(std::make_unique<Renderer>(window.get()));

    Camera& camera = createObject("Main Camera").addComponent<Camera>();
    camera.transform().setPosition({0, 0, -5});
    camera.backgroundColor = {0, 0, 0, 1};
    MeshRenderer& box = createObject("Box").addComponent<MeshRenderer>();
    box.material = {.color = {0, 0, 1, 1}, .lit = false};
    box.transform().setPosition({-2, 0, 0});

    Object& canvas = createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<CanvasScaler>().referenceResolution = {1280, 720};
    canvas.addComponent<Canvas>();
    Object& buttonObject = createObject("Button", &canvas);
    RectTransform& buttonRect = buttonObject.addComponent<RectTransform>();
    buttonRect.anchoredPosition = {300, -200};
    buttonRect.sizeDelta = {200, 80};
    buttonObject.addComponent<Image>().color = {0, 1, 0, 1};
    buttonObject.addComponent<Button>();
    Object& label = createObject("Label", &canvas);
    RectTransform& labelRect = label.addComponent<RectTransform>();
    labelRect.anchoredPosition = {0, 200};
    labelRect.sizeDelta = {600, 60};
    Text& text = label.addComponent<Text>();
    text.text = "plain <color=red>RED</color> plain";
    text.fontSize = 40;
    text.color = {1, 1, 1, 1};
    text.alignment = TextAnchor::MiddleCenter;

    world.frame(1.0f / 60);
    renderer.drawFrame();

    // The box's centre is blue; the screen's centre, between box and button, is background.
    const Vec4 clip = camera.projectionMatrix(float(window->pixelWidth()) / window->pixelHeight()) *
                      camera.viewMatrix() * Vec4(-2, 0, 0, 1);
    const Vec2 boxPixel{(clip.x / clip.w + 1) / 2 * window->pixelWidth(),
                        (1 - clip.y / clip.w) / 2 * window->pixelHeight()};
    EXPECT_EQ(pixelAt(renderer, boxPixel), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixelAt(renderer, {640, 360}), (Rgb{0, 0, 0}));

    // The button: 200 x 80 with its centre 300 right of and 200 below the screen's centre.
    const Rect r = buttonRect.screenRect();
    // 640 + 300 = 940 and 360 + 200 = 560: a negative y in the canvas is further down in pixels.
    EXPECT_NEAR(r.center().x, 940, 1);
    EXPECT_NEAR(r.center().y, 560, 1);
    EXPECT_EQ(pixelAt(renderer, {940, 560}), (Rgb{0, 255, 0}));
    // The button reaches 40 below its centre, so 45 is outside it.
    EXPECT_EQ(pixelAt(renderer, {940, 560 + 45}), (Rgb{0, 0, 0}));  // just below it

    // The tagged word is drawn red, and only it: red pixels only between the plain words of the
    // centred line.
    const Rect textRect = labelRect.screenRect();
    const Pixels all(renderer, textRect);
    // Without this, text that was not drawn at all, or not in red, would pass the check that no
    // red lies outside the middle.
    ASSERT_GT(all.redCount(), 50);
    int redOutsideMiddle = 0;
    for (int y = 0; y < int(textRect.height); ++y)
        for (int x = 0; x < int(textRect.width); ++x) {
            const size_t i = (size_t(y) * size_t(textRect.width) + size_t(x)) * 4;
            const float u = float(x) / textRect.width;
            // With a width of 600 the red has to stay between x = 210 and x = 390.
            if (all.isRed(i) && (u < 0.35f || u > 0.65f)) ++redOutsideMiddle;
        }
    EXPECT_EQ(redOutsideMiddle, 0);
    int white = 0;
    for (size_t i = 0; i < all.rgba.size(); i += 4)
        white += all.rgba[i] > 200 && all.rgba[i + 1] > 200 && all.rgba[i + 2] > 200;
    EXPECT_GT(white, 50);  // the plain words around it
}

// In the drawn frame: a click at a button's pixels raises its press event, and an image over it
// covers it and takes the click until the image is switched off.
TEST(SceneAndUi, AClickPressesTheButtonUnderItOnlyWhenNoSwitchedOnImageCoversIt) {
    auto window = Window::open({.title = "click", .frameCap = 0});
    ASSERT_NE(window, nullptr);
    World world(WorldOptions{.headless = false});
    world.addModule(std::make_unique<InputModule>());
    world.addModule(std::make_unique<UiModule>());
    Renderer& renderer = world.addModule(std::make_unique<Renderer>(window.get()));
    createObject("Main Camera").addComponent<Camera>().backgroundColor = {0, 0, 0, 1};

    Object& canvas = createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<CanvasScaler>().referenceResolution = {1280, 720};
    canvas.addComponent<Canvas>();
    // Both squares get the same place and size, so the later one hides the earlier completely.
    auto square = [&](const char* name, Color color) -> Image& {
        Object& o = createObject(name, &canvas);
        RectTransform& rect = o.addComponent<RectTransform>();
        rect.anchoredPosition = {300, -200};
        rect.sizeDelta = {200, 80};
        Image& image = o.addComponent<Image>();
        image.color = color;
        return image;
    };
    Button& button = square("Button", {0, 1, 0, 1}).object().addComponent<Button>();
    int presses = 0;
    button.onClick.addListener([&] { ++presses; });
    Image& cover = square("Cover", {1, 0, 1, 1});  // a later sibling: on top

    world.frame(1.0f / 60);
    // Taken after a frame has run, and used for both clicks, since the button does not move.
    const Vec2 centre = button.object().getComponent<RectTransform>()->screenRect().center();
    renderer.drawFrame();
    EXPECT_EQ(pixelAt(renderer, centre), (Rgb{255, 0, 255}));
    // The click takes effect in the frame that follows, so presses is checked after it.
    input::inject::click(centre);
    world.frame(1.0f / 60);
    // The cover has no Button of its own, yet it still keeps the click from the one below.
    EXPECT_EQ(presses, 0);

    // Switches off the Image alone; its object stays active.
    cover.setEnabled(false);
    world.frame(1.0f / 60);
    renderer.drawFrame();
    EXPECT_EQ(pixelAt(renderer, centre), (Rgb{0, 255, 0}));
    input::inject::click(centre);
    world.frame(1.0f / 60);
    // Exactly 1: the click the cover took is not delivered later either.
    EXPECT_EQ(presses, 1);
}

// Opaque screen panels keep the scene from being drawn under them; what shows is the same: the
// panel where it is opaque, the scene through a translucent one and beside both, and all of the
// scene again once the panel is gone.
TEST(SceneAndUi, TheSceneShowsBesideAndThroughPanelsAndAgainOnceAnOpaqueOneGoes) {
    auto window = Window::open({.title = "panels", .frameCap = 0});
    ASSERT_NE(window, nullptr);
    World world(WorldOptions{.headless = false});
    world.addModule(std::make_unique<UiModule>());
    Renderer& renderer = world.addModule(std::make_unique<Renderer>(window.get()));
    Camera& camera = createObject("Main Camera").addComponent<Camera>();
    camera.transform().setPosition({0, 0, -5});
    camera.backgroundColor = {0, 0, 0, 1};
    MeshRenderer& box = createObject("Box").addComponent<MeshRenderer>();
    box.material = {.color = {0, 0, 1, 1}, .lit = false};
    // Large enough to lie behind every point read below, so a pixel without a panel is blue and
    // not background.
    box.transform().setLocalScale({4, 4, 1});

    Object& canvas = createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<CanvasScaler>().referenceResolution = {1280, 720};
    canvas.addComponent<Canvas>();
    auto panel = [&](const char* name, float x, Color color) -> Image& {
        Object& o = createObject(name, &canvas);
        RectTransform& rect = o.addComponent<RectTransform>();
        // With centres at -110 and 110 and a width of 200, the panels leave a gap of 20 pixels
        // around the canvas's centre.
        rect.anchoredPosition = {x, 0};
        rect.sizeDelta = {200, 200};
        Image& image = o.addComponent<Image>();
        image.color = color;
        return image;
    };
    Image& opaque = panel("Opaque", -110, {1, 0, 0, 1});
    panel("Translucent", 110, {1, 0, 0, 0.5f});
    world.frame(1.0f / 60);
    renderer.drawFrame();
    EXPECT_EQ(pixelAt(renderer, {640 - 110, 360}), (Rgb{255, 0, 0}));
    const Rgb through = pixelAt(renderer, {640 + 110, 360});
    // Half red over blue: each is 0.5 * 255 = 127.5, which may round either way.
    EXPECT_NEAR(through[0], 128, 2);
    EXPECT_NEAR(through[2], 127, 2) << "the box shows through the translucent panel";
    EXPECT_EQ(pixelAt(renderer, {640, 360 + 150}), (Rgb{0, 0, 255})) << "below the panels";
    // The panel ends 100 below its centre, so one pixel further the scene must be drawn: an area
    // left out under the panel may not reach beyond it.
    EXPECT_EQ(pixelAt(renderer, {640 - 110, 360 + 101}), (Rgb{0, 0, 255})) << "just below it";

    opaque.setEnabled(false);
    // The panel leaves the picture, and the scene under it returns, after a frame has run with it
    // switched off.
    world.frame(1.0f / 60);
    renderer.drawFrame();
    EXPECT_EQ(pixelAt(renderer, {640 - 110, 360}), (Rgb{0, 0, 255})) << "the box comes back";
    EXPECT_EQ(pixelAt(renderer, {640, 360 + 150}), (Rgb{0, 0, 255}));
}
