/*
 * Draws small scenes in a real window and compares single pixels read back from the renderer with
 * the colours they should have. A test typically builds its scene with addMesh and the fixture's
 * camera, calls drawAndRead, which draws a frame and reads the pixel where a given world point
 * lands, then changes something and draws again. The window is shared by the fixture's tests,
 * while world, renderer and camera are made anew for each, so a setting changed on the window has
 * to be put back. The last test runs without a window.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <chrono>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

// GoogleTest finds this by its name and argument type and prints both colours with it when
// EXPECT_PIXEL fails.
void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The tolerance is per channel and absorbs rounding: half of 255 may come back as 127 or 128.
bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The lambda is needed because near() has a third, defaulted parameter, and EXPECT_PRED2 calls its
// predicate with exactly two arguments.
#define EXPECT_PIXEL(actual, expected) \
    EXPECT_PRED2([](Rgb a, Rgb e) { return near(a, e); }, actual, expected)

// The blue is the 0.2 that SetUp gives the camera's background: 0.2 * 255 = 51.
constexpr Rgb kBackground{0, 0, 51};
constexpr Rgb kRed{255, 0, 0};

// One window for the whole program (opening one per test is slow under Xvfb); a world with a
// renderer and a camera at (0, 0, -5) looking along +z for each test.
class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // release() hands ownership to the static pointer, which outlives the single fixtures;
        // TearDownTestSuite deletes the window.
        window_ = Window::open({.title = "render tests", .frameCap = 0}).release();
        ASSERT_NE(window_, nullptr);
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(window_, nullptr);
        world_ = std::make_unique<World>(WorldOptions{.headless = false});
        renderer_ = &world_->addModule(std::make_unique<Renderer>(window_));
        ASSERT_TRUE(renderer_->drawing());
        camera_ = &createObject("Main Camera").addComponent<Camera>();
        camera_->transform().setPosition({0, 0, -5});
        camera_->backgroundColor = {0, 0, 0.2f, 1};
    }
    // The renderer was given the window's pointer, so the world that owns it goes before the
    // window is deleted at the end of the suite.
    void TearDown() override { world_.reset(); }

    MeshRenderer& addMesh(MeshShape shape, Vec3 position, Color color, bool lit = false) {
        MeshRenderer& m = createObject("Mesh").addComponent<MeshRenderer>();
        m.mesh = shape;
        m.material.color = color;
        m.material.lit = lit;
        m.transform().setPosition(position);
        return m;
    }
    // Where a world point lands in window pixels, origin top-left.
    Vec2 pixelOf(Vec3 world) const {
        const float w = float(window_->pixelWidth()), h = float(window_->pixelHeight());
        const Vec4 clip = camera_->projectionMatrix(w / h) * camera_->viewMatrix() * Vec4(world, 1);
        // After the division by w, x and y run from -1 to 1 with y up, while pixels start at 0
        // with y down: x = 0.5, y = 0.5 lands at 3/4 of the width and 1/4 of the height.
        return {(clip.x / clip.w + 1) / 2 * w, (1 - clip.y / clip.w) / 2 * h};
    }
    Rgb pixel(Vec2 at) const {
        std::vector<uint8_t> rgba;
        // This only reads; a change to the scene shows here after another drawFrame().
        renderer_->readPixels(int(at.x), int(at.y), 1, 1, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    Rgb drawAndRead(Vec3 world) {
        renderer_->drawFrame();
        return pixel(pixelOf(world));
    }
    // Left half red, right half green on top; blue and white below.
    static std::shared_ptr<Texture> quadrants() {
        return Texture::fromPixels(2, 2,
                                   {255, 0, 0, 255, 0, 255, 0, 255,  //
                                    0, 0, 255, 255, 255, 255, 255, 255});
    }

    static Window* window_;
    std::unique_ptr<World> world_;
    Renderer* renderer_ = nullptr;
    Camera* camera_ = nullptr;
};

Window* RenderTest::window_ = nullptr;

}  // namespace

TEST_F(RenderTest, ColouredBoxAppearsWhereItStandsAndNowhereElse) {
    addMesh(MeshShape::Box, {1.5f, 0.5f, 0}, {1, 0, 0, 1});
    world_->frame(1.0f / 60);  // the frame as the app runs it, presented
    EXPECT_PIXEL(drawAndRead({1.5f, 0.5f, 0}), kRed);
    EXPECT_PIXEL(drawAndRead({0, 0, 0}), kBackground);
    EXPECT_PIXEL(drawAndRead({-1.5f, 0.5f, 0}), kBackground);
    EXPECT_EQ(screen::width(), window_->pixelWidth());
    EXPECT_EQ(screen::height(), window_->pixelHeight());
}

TEST_F(RenderTest, HiddenRemovedAndSwitchedOffMeshesAreNotDrawn) {
    MeshRenderer& hidden = addMesh(MeshShape::Box, {-1.5f, 0, 0}, {1, 0, 0, 1});
    MeshRenderer& off = addMesh(MeshShape::Box, {0, 0, 0}, {1, 0, 0, 1});
    MeshRenderer& removed = addMesh(MeshShape::Box, {1.5f, 0, 0}, {1, 0, 0, 1});
    hidden.object().setActive(false);
    off.setEnabled(false);
    destroy(removed.object());
    world_->frame(1.0f / 60);
    for (Vec3 p : {Vec3{-1.5f, 0, 0}, Vec3{0, 0, 0}, Vec3{1.5f, 0, 0}})
        EXPECT_PIXEL(drawAndRead(p), kBackground);
}

TEST_F(RenderTest, ShowingAndHidingCamerasSwitchesTheView) {
    Camera& story = createObject("Story Camera").addComponent<Camera>();
    story.depth = 1;
    story.backgroundColor = {0, 1, 0, 1};
    story.object().setActive(false);
    EXPECT_PIXEL(drawAndRead({0, 0, 0}), kBackground);
    story.object().setActive(true);
    EXPECT_PIXEL(drawAndRead({0, 0, 0}), (Rgb{0, 255, 0}));
    story.object().setActive(false);
    EXPECT_PIXEL(drawAndRead({0, 0, 0}), kBackground);
    camera_->object().setActive(false);  // no camera: the screen is cleared black
    renderer_->drawFrame();
    EXPECT_PIXEL(pixel({10, 10}), (Rgb{0, 0, 0}));
}

TEST_F(RenderTest, PlaneIsSeenFromAboveOnly) {
    MeshRenderer& plane = addMesh(MeshShape::Plane, {0, 0, 0}, {1, 0, 0, 1});
    // The plane is 10 units wide, so this makes it 1 by 1.
    plane.transform().setLocalScale({0.1f, 1, 0.1f});
    camera_->transform().setPosition({0, 3, 0});
    camera_->transform().setEulerAngles({90, 0, 0});  // looking down
    EXPECT_PIXEL(drawAndRead({0, 0, 0}), kRed);
    camera_->transform().setPosition({0, -3, 0});
    camera_->transform().setEulerAngles({-90, 0, 0});  // looking up at its back
    EXPECT_PIXEL(drawAndRead({0, 0, 0}), kBackground);
}

TEST_F(RenderTest, LitFacesAreShadedByTheLightAndUnlitOnesAreNot) {
    MeshRenderer& box = addMesh(MeshShape::Box, {0, 0, 0}, {1, 1, 1, 1}, true);
    Light& light = createObject("Sun").addComponent<Light>();
    light.transform().setEulerAngles({0, 0, 0});  // shining along +z, onto the face we see
    EXPECT_PIXEL(drawAndRead({0, 0, 0}), (Rgb{255, 255, 255}));
    light.transform().setEulerAngles({0, 180, 0});  // from behind: ambient only
    // White times the ambient share: 77 / 255 is about 0.3.
    EXPECT_PIXEL(drawAndRead({0, 0, 0}), (Rgb{77, 77, 77}));
    // The light still shines from behind, so full white shows that the unlit box ignores both it
    // and the ambient share.
    box.material.lit = false;
    EXPECT_PIXEL(drawAndRead({0, 0, 0}), (Rgb{255, 255, 255}));
}

TEST_F(RenderTest, MaterialPictureIsUprightAndItsOffsetScrollsIt) {
    MeshRenderer& quad = addMesh(MeshShape::Quad, {0, 0, 0}, {1, 1, 1, 1});
    // At 2 by 2 units each texel covers one unit, and the points read below are texel centres,
    // where filtering mixes in no neighbour.
    quad.transform().setLocalScale({2, 2, 1});
    quad.material.mainTexture = {quadrants(), ""};
    const Vec3 topLeft{-0.5f, 0.5f, 0}, topRight{0.5f, 0.5f, 0}, bottomLeft{-0.5f, -0.5f, 0};
    EXPECT_PIXEL(drawAndRead(topLeft), kRed);
    EXPECT_PIXEL(drawAndRead(topRight), (Rgb{0, 255, 0}));
    EXPECT_PIXEL(drawAndRead(bottomLeft), (Rgb{0, 0, 255}));
    // The left point has u = 0.25; the offset moves it to 0.75, the green texel.
    quad.material.mainTextureOffset = {0.5f, 0};
    EXPECT_PIXEL(drawAndRead(topLeft), (Rgb{0, 255, 0}));
    // The top has v = 0.75, and 0.75 + 0.5 = 1.25 wraps round to 0.25, the bottom row; without
    // repeating, red would stay.
    quad.material.mainTextureOffset = {0, 0.5f};
    EXPECT_PIXEL(drawAndRead(topLeft), (Rgb{0, 0, 255}));
    // A new picture in place of the old one (a flip-book frame) shows from the next draw.
    quad.material.mainTexture = {Texture::fromPixels(1, 1, {9, 99, 199, 255}), ""};
    EXPECT_PIXEL(drawAndRead(topLeft), (Rgb{9, 99, 199}));
}

TEST_F(RenderTest, LineRendererDrawsItsTexturedStripAndTheOffsetMovesThePicture) {
    LineRenderer& line = createObject("Guide").addComponent<LineRenderer>();
    line.positions = {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    line.width = 0.5f;
    line.material.mainTexture = {Texture::fromPixels(2, 1, {255, 0, 0, 255, 0, 255, 0, 255}), ""};
    // The line is 4 long, so x = -1 is at u = 0.25 and x = 1 at u = 0.75, the centres of the two
    // texels.
    EXPECT_PIXEL(drawAndRead({-1, 0, 0}), kRed);
    EXPECT_PIXEL(drawAndRead({1, 0, 0}), (Rgb{0, 255, 0}));
    EXPECT_PIXEL(drawAndRead({0, 0.5f, 0}), kBackground);  // beyond its width
    line.material.mainTextureOffset = {0.5f, 0};
    EXPECT_PIXEL(drawAndRead({-1, 0, 0}), (Rgb{0, 255, 0}));
    line.positions.resize(1);  // one point draws nothing
    EXPECT_PIXEL(drawAndRead({-1, 0, 0}), kBackground);
}

TEST_F(RenderTest, TranslucentMeshBlendsOverWhatIsBehindItWhateverTheOrder) {
    // The glass is nearer and is created before the box, so drawing in creation order would not
    // put it over the red.
    MeshRenderer& glass = addMesh(MeshShape::Quad, {0, 0, -1}, {0, 0, 1, 0.5f});
    addMesh(MeshShape::Box, {0, 0, 0}, {1, 0, 0, 1});
    (void)glass;
    // Half of the red behind plus half of the glass's blue: 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_PIXEL(drawAndRead({0, 0, 0}), (Rgb{128, 0, 128}));
}

TEST_F(RenderTest, ScreenQuadsCoverTheSceneAtTheirPixelsAndWorldQuadsStandInIt) {
    addMesh(MeshShape::Box, {0, 0, 0}, {1, 0, 0, 1});
    DrawList& list = renderer_->uiDrawList();
    // Sized once before the references below are taken, as a later resize could move the batches
    // and leave them dangling.
    list.batches.resize(2);
    DrawBatch& screenBatch = list.batches[0];
    screenBatch.quads.push_back({.min = {100, 50}, .max = {200, 100}, .color = {0, 1, 0, 1}});
    // Glyph-style quad: red channel is coverage, colour comes from the quad.
    auto glyph = Texture::fromPixels(1, 1, {255, 0, 0, 0});
    // The texel's alpha is 0, so the quad can only show if coverage comes from red. It gets a bare
    // pointer, so glyph has to live until the last drawFrame().
    screenBatch.quads.push_back({.min = {300, 50},
                                 .max = {400, 100},
                                 .color = {1, 1, 0, 1},
                                 .texture = glyph.get(),
                                 .alphaTexture = true});
    // A world canvas one unit wide at x = -2, drawn in 3D.
    DrawBatch& worldBatch = list.batches[1];
    worldBatch.world = true;
    worldBatch.canvasToWorld = glm::translate(Mat4(1), Vec3(-2, 0, 0));
    worldBatch.quads.push_back({.min = {-0.5f, -0.5f}, .max = {0.5f, 0.5f}, .color = {1, 1, 1, 1}});

    renderer_->drawFrame();
    EXPECT_PIXEL(pixel({150, 75}), (Rgb{0, 255, 0}));
    EXPECT_PIXEL(pixel({350, 75}), (Rgb{255, 255, 0}));
    EXPECT_PIXEL(pixel({150, 120}), kBackground);
    EXPECT_PIXEL(pixel(pixelOf({0, 0, 0})), kRed);
    EXPECT_PIXEL(pixel(pixelOf({-2, 0, 0})), (Rgb{255, 255, 255}));

    // Behind the box, the world canvas is hidden; a screen quad never is.
    worldBatch.canvasToWorld = glm::translate(Mat4(1), Vec3(0, 0, 3));
    screenBatch.quads[0].min = pixelOf({0, 0, 0}) - Vec2(5);
    screenBatch.quads[0].max = pixelOf({0, 0, 0}) + Vec2(5);
    renderer_->drawFrame();
    EXPECT_PIXEL(pixel(pixelOf({0, 0, 0})), (Rgb{0, 255, 0}));
    EXPECT_PIXEL(pixel(pixelOf({0, 0.45f, 0})), kRed);
}

TEST_F(RenderTest, CaptureAtFactorFourWritesAPngFourTimesTheWindowsSize) {
    addMesh(MeshShape::Box, {1.5f, 0.5f, 0}, {1, 0, 0, 1});
    const std::string path =
        (std::filesystem::temp_directory_path() / "render-test-capture.png").string();
    // A file left by an earlier run would make the check for its absence below fail.
    std::filesystem::remove(path);
    ASSERT_TRUE(screen::captureScreenshot(path, 4));
    EXPECT_FALSE(std::filesystem::exists(path));  // written when the frame is drawn
    world_->frame(1.0f / 60);

    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which gives the 4 bytes per pixel used in
    // the offset below.
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, window_->pixelWidth() * 4);
    EXPECT_EQ(h, window_->pixelHeight() * 4);
    // pixelOf() answers in window pixels; the picture has four for each of them along both axes.
    const Vec2 box = pixelOf({1.5f, 0.5f, 0}) * 4.0f;
    const stbi_uc* at = png + (size_t(box.y) * w + size_t(box.x)) * 4;
    EXPECT_PIXEL((Rgb{at[0], at[1], at[2]}), kRed);
    EXPECT_PIXEL((Rgb{png[0], png[1], png[2]}), kBackground);  // top row first
    stbi_image_free(png);
    std::filesystem::remove(path);

    EXPECT_FALSE(screen::captureScreenshot(path, 0));
}

TEST_F(RenderTest, FrameCapKeepsFramesFromComingFasterThanItAllows) {
    window_->setFrameCap(50);
    // Timed from before the frame that starts the schedule: however long a loaded machine takes
    // to draw that frame, the five after it end no sooner than 100 ms after its start.
    const auto start = std::chrono::steady_clock::now();
    world_->frame(1.0f / 60);
    for (int i = 0; i < 5; ++i)
        world_->frame(1.0f / 60);
    // The window is shared, so a cap left on would slow the tests that follow.
    window_->setFrameCap(0);
    // 50 frames a second is 20 ms each; five intervals make 100 ms, less 2 ms of slack.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5 * 20 - 2));
}

TEST(Capture, HeadlessRunsRefuseToCapture) {
    World world;
    EXPECT_FALSE(screen::captureScreenshot("never.png", 4));
    world.addModule(std::make_unique<Renderer>(nullptr));
    EXPECT_FALSE(screen::captureScreenshot("never.png", 4));
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}
