// The authors' screenshot camera: images saved through the renderer's capture into the data
// folder, numbered on across runs; sequences at a fixed rate; the pause; flying, turning and
// zooming by keys, mouse and wheel. Captures need a window (the suite runs under Xvfb).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/input/input_module.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/renderer.h"
#include "engine_interface/platform.h"
#include "engine_interface/prefs.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "world_aids/screen_shot_script.h"

namespace {

using namespace engine;
using AdsPackage::Utilities::RotationAxes;
using AdsPackage::Utilities::ScreenShotScript;
namespace fs = std::filesystem;

constexpr float kShortFrame = 0.005f;  // two of them make no physics step yet

// A world on a data folder of its own, with input, stored settings and, when given a window, a
// renderer; a camera carrying the tool. A second run on the same folder is a restart.
class AppRun {
public:
    AppRun(const std::string& dataFolder, Window* window)
        : world(WorldOptions{.headless = window == nullptr}) {
        EXPECT_EQ(platform::setDataFolder(dataFolder), "");
        world.addModule(std::make_unique<InputModule>());
        world.addModule(std::make_unique<PrefsStore>(dataFolder));
        if (window) world.addModule(std::make_unique<Renderer>(window));
        Object& camera = createObject("Camera");
        camera.addComponent<Camera>();
        tool = &camera.addComponent<ScreenShotScript>();
        createObject("Box").addComponent<MeshRenderer>().transform().setPosition({0, 0, 5});
    }
    ~AppRun() { time::setTimeScale(1); }
    void frame(float seconds = kShortFrame) { world.frame(seconds); }

    World world;
    ScreenShotScript* tool = nullptr;
};

class ScreenShots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = Window::open({.title = "screenshot tests",
                                .width = 320,
                                .height = 180,
                                .vsync = false,
                                .frameCap = 0})
                      .release();
        ASSERT_NE(window_, nullptr);
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    fs::path image(int number) const {
        return fs::path(data.path()) / "Screenshots" / ("Image " + std::to_string(number) + ".png");
    }
    static std::pair<int, int> sizeOf(const fs::path& png) {
        int w = 0, h = 0, channels = 0;
        EXPECT_TRUE(stbi_info(png.c_str(), &w, &h, &channels)) << png;
        return {w, h};
    }

    static Window* window_;
    TempFolder data;
};

Window* ScreenShots::window_ = nullptr;

TEST_F(ScreenShots, OneReleaseOfFOnAFreshInstallSavesImage1AtFourTimesTheScreen) {
    AppRun run(data.path(), window_);
    run.frame();
    LogCapture log;
    input::inject::tapKey("F");
    run.frame();  // no physics step in it: the frame's own release only
    ASSERT_TRUE(fs::exists(image(1)));
    EXPECT_FALSE(fs::exists(image(2)));
    EXPECT_EQ(sizeOf(image(1)), std::make_pair(4 * 320, 4 * 180));
    EXPECT_EQ(prefs::getInt("ImageName"), 1);
    EXPECT_EQ(run.tool->imageName, 1);
    EXPECT_FALSE(run.tool->inScreenShot) << "the frame's own capture is done within it";
    std::vector<std::string> said;
    for (const auto& line : log.lines)
        if (line.find("Screen Shot") != std::string::npos) said.push_back(line);
    EXPECT_EQ(said, (std::vector<std::string>{"Taking Screen Shot", "Capturing Screen Shot",
                                              "Done Screen Shot Capture", "Out of Screen Shot"}));
}

TEST_F(ScreenShots, EveryPhysicsStepOfTheFrameSavesOneMoreAndTheCountGoesOnAfterARestart) {
    {
        AppRun run(data.path(), window_);
        run.tool->resolutionX = 1;
        run.frame();
        input::inject::tapKey("F");
        run.frame(0.05f);  // two physics steps and the frame: three images
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(fs::exists(image(n))) << n;
        EXPECT_FALSE(fs::exists(image(4)));
        EXPECT_EQ(sizeOf(image(3)), std::make_pair(320, 180));
        EXPECT_EQ(prefs::getInt("ImageName"), 3);
    }
    AppRun again(data.path(), window_);  // the app started again on the same install
    again.tool->resolutionX = 1;
    again.frame();
    EXPECT_EQ(again.tool->imageName, 3);
    input::inject::tapKey("F");
    again.frame();
    EXPECT_TRUE(fs::exists(image(4)));
    EXPECT_EQ(prefs::getInt("ImageName"), 4);
}

TEST_F(ScreenShots, AFolderThatCannotBeWrittenIsToldAndTheNumberIsNotUsedUp) {
    AppRun run(data.path(), window_);
    run.tool->resolutionX = 1;
    run.frame();
    std::ofstream(fs::path(data.path()) / "Screenshots") << "a file where the folder goes";
    LogCapture log;
    input::inject::tapKey("F");
    run.frame();
    EXPECT_TRUE(log.has({"SCREENSHOT:", "cannot write in", "'Image 1.png' is not saved"}))
        << log.all();
    EXPECT_EQ(prefs::getInt("ImageName"), 0);
    EXPECT_EQ(run.tool->imageName, 0);

    fs::remove(fs::path(data.path()) / "Screenshots");
    input::inject::tapKey("F");
    run.frame();
    EXPECT_TRUE(fs::exists(image(1))) << "the number it could not use";
    EXPECT_EQ(prefs::getInt("ImageName"), 1);
}

TEST_F(ScreenShots, ASequenceSavesFramesEvenlyInGameTimeUntilO) {
    AppRun run(data.path(), window_);
    run.tool->resolutionX = 1;
    run.tool->VideoRecordingFPS = 10;
    run.frame();
    input::inject::tapKey("I");
    run.frame(0.02f);  // the physics step takes the I
    EXPECT_TRUE(run.tool->StartRecording);
    EXPECT_TRUE(run.tool->TakingScreenShots);
    const double start = time::time();
    std::vector<double> shotAt;
    int saved = 0;
    for (int i = 0; i < 200 && saved < 5; ++i) {
        run.frame(1 / 60.f);
        if (run.tool->imageName > saved) {
            saved = run.tool->imageName;
            shotAt.push_back(time::time() - start);
            EXPECT_EQ(time::timeScale(), 0) << "the game stands still for the capture";
        }
    }
    ASSERT_EQ(saved, 5);
    for (size_t i = 1; i < shotAt.size(); ++i)
        EXPECT_NEAR(shotAt[i] - shotAt[i - 1], 0.1 + 1 / 60.0, 1 / 60.0 + 1e-6) << i;
    run.frame(1 / 60.f);
    EXPECT_EQ(time::timeScale(), 1) << "and goes on after it";

    input::inject::tapKey("O");
    run.frame(0.02f);
    EXPECT_FALSE(run.tool->TakingScreenShots);
    const int last = run.tool->imageName;
    for (int i = 0; i < 60; ++i)
        run.frame(1 / 60.f);
    EXPECT_EQ(run.tool->imageName, last);
    EXPECT_EQ(time::timeScale(), 1);
}

// [SECTION] Without a window

class ScreenShotTool : public ::testing::Test {
protected:
    void frame() { run.frame(1 / 60.f); }
    Transform& camera() { return run.tool->transform(); }

    TempFolder data;
    AppRun run{data.path(), nullptr};
};

TEST_F(ScreenShotTool, NothingToCaptureHeadlessSoTheNumberStays) {
    frame();
    LogCapture log;
    input::inject::tapKey("F");
    run.frame(kShortFrame);
    EXPECT_TRUE(log.has({"SCREENSHOT:", "'Image 1.png' is not saved"})) << log.all();
    EXPECT_EQ(prefs::getInt("ImageName"), 0);
}

TEST_F(ScreenShotTool, PTwicePausesAndResumes) {
    frame();
    LogCapture log;
    input::inject::tapKey("P");
    frame();
    EXPECT_EQ(time::timeScale(), 0);
    EXPECT_TRUE(run.tool->paused);
    input::inject::tapKey("P");
    frame();
    EXPECT_EQ(time::timeScale(), 1);
    EXPECT_FALSE(run.tool->paused);
    EXPECT_TRUE(log.has({"Pause"}));
    EXPECT_TRUE(log.has({"Resume"}));
}

TEST_F(ScreenShotTool, TheCameraFliesTurnsWithinItsPitchAndZoomsWithinItsBound) {
    run.tool->AllowMovement = true;
    frame();
    input::inject::keyDown("W");
    for (int i = 0; i < 30; ++i)
        frame();
    input::inject::keyUp("W");
    frame();
    EXPECT_NEAR(camera().position().z, 20 * 30 / 60.f, 0.5f) << "MoveSpeed along its forward";

    // Far up with the mouse: the pitch stops at 60 degrees, looking up, however far it goes.
    input::inject::mouseMove({100, 100});
    frame();
    input::inject::mouseMove({100, -5000});
    frame();
    EXPECT_EQ(run.tool->rotationY, 60);
    EXPECT_GT(camera().forward().y, 0.85f);
    input::inject::mouseMove({100, 20000});
    frame();
    EXPECT_EQ(run.tool->rotationY, -60);
    EXPECT_LT(camera().forward().y, -0.85f);
    const float yaw = camera().localEulerAngles().y;
    input::inject::mouseMove({400, 20000});  // 300 px to the right: 450 degrees of yaw
    frame();
    EXPECT_NEAR(camera().localEulerAngles().y, std::fmod(yaw + 450, 360.f), 0.01f);

    input::inject::mouseMove({400, 19960});  // 40 px up: level again
    frame();
    EXPECT_NEAR(run.tool->rotationY, 0, 1e-3f);
    // The move is the smaller of the scroll and what is left to the bound once it is added.
    run.tool->MaxZoom = 1;
    const Vec3 before = camera().position();
    for (float travelled : {3.0f, 6.0f, 7.0f, 7.0f}) {
        input::inject::scroll(3);  // 0.3 of zoom, 10 units each
        frame();
        EXPECT_NEAR(glm::dot(camera().position() - before, camera().forward()), travelled, 1e-3f);
        EXPECT_NEAR(glm::distance(camera().position(), before), travelled, 1e-3f);
    }
    EXPECT_FLOAT_EQ(run.tool->ZoomAmount, 1);
}

}  // namespace
