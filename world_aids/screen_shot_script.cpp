/*
 * Saves numbered screen images, singly or as a timed sequence, and flies the camera between them.
 * fixedUpdate turns keys into recording state, while update moves the camera, counts game time and
 * schedules the captures. For a sequence frame, update freezes time and invokes TakeScreenShot,
 * which raises inScreenShot; the end of update then sees that flag and calls thaw. start must run
 * before the first capture, because it loads the number from which file names continue.
 */
#include "world_aids/screen_shot_script.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine_interface/input.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "engine_interface/platform.h"
#include "engine_interface/prefs.h"
#include "engine_interface/screen.h"
#include "engine_interface/time.h"

namespace AdsPackage::Utilities {

namespace {

constexpr std::string_view kImageNameKey = "ImageName";
// Shared by invoke and cancelInvoke, which must agree for a pending capture to be cancelled, and
// equal to the op name given in reflect.
constexpr std::string_view kTakeScreenShot = "TakeScreenShot";

void say(std::string_view line) {
    engine::log::write(engine::log::Level::Info, line);
}

// The folder made if missing; empty, with the reason in `why`, when it cannot be written.
std::filesystem::path writableFolder(std::string& why) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(engine::platform::dataFolder()) / ScreenShotScript::kFolder;
    std::error_code error;
    // An existing folder is no error here, so the error code is tested and not the returned bool,
    // which is false when nothing was created.
    fs::create_directories(folder, error);
    if (error) {
        why = error.message();
        return {};
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        // errno has to be read straight after access fails, before another call can overwrite it.
        why = std::error_code(errno, std::generic_category()).message();
        return {};
    }
    return folder;
}

}  // namespace

void ScreenShotScript::start() {
    imageName = engine::prefs::getInt(kImageNameKey);
}

// [SECTION] Saving

void ScreenShotScript::TakeScreenShot() {
    // Raised before anything can fail, so that update still reaches thaw after a failed capture.
    // If it were set only on success, one failure in a sequence would leave the time scale at 0.
    inScreenShot = true;
    say("Taking Screen Shot");
    const int next = imageName + 1;
    std::string why;
    const std::filesystem::path folder = writableFolder(why);
    const std::string file = ImagePrefix + std::to_string(next) + ".png";
    if (folder.empty()) {
        engine::log::error("SCREENSHOT", "cannot write in '{}/{}' ({}): '{}' is not saved",
                           engine::platform::dataFolder(), kFolder, why, file);
        return;
    }
    say("Capturing Screen Shot");
    if (!engine::screen::captureScreenshot((folder / file).string(), resolutionX)) {
        engine::log::error("SCREENSHOT", "'{}' is not saved; the next image keeps its number",
                           file);
        return;
    }
    // The number advances only once the capture is accepted: with imageName 7 the file is "Image
    // 8.png", and a failure leaves 7 in memory and in the prefs, so 8 is tried again.
    imageName = next;
    engine::prefs::setInt(kImageNameKey, imageName);
    say("Done Screen Shot Capture");
}

// [SECTION] Keys

void ScreenShotScript::fixedUpdate() {
    // The initial -1 matches neither 0 nor 1, so the first step applies the lock whatever its
    // value; later steps call the engine only on a change.
    if (int(LockCurser) != cursorLockApplied) {
        cursorLockApplied = int(LockCurser);
        engine::input::setCursorLocked(LockCurser);
    }
    // Input is read per frame: every physics step of the frame in which F comes up saves one.
    if (engine::input::getKeyUp("F")) TakeScreenShot();
    if (engine::input::getKeyUp("I")) StartRecording = true;
    if (engine::input::getKeyUp("O")) {
        StartRecording = false;
        // A cancelled capture never raises inScreenShot, so update would not end its freeze; thaw
        // has to be called here as well.
        cancelInvoke(kTakeScreenShot);
        thaw();
    }
    if (!StartRecording) {
        TakingScreenShots = false;
        engine::time::setTimeScale(1);
    } else {
        TakingScreenShots = true;
    }
}

void ScreenShotScript::update() {
    if (AllowMovement) moveCamera();
    if (engine::input::getKeyUp("F")) TakeScreenShot();
    if (engine::input::getKeyUp("P")) {
        if (paused) {
            paused = false;
            engine::time::setTimeScale(1);
            say("Resume");
        } else {
            say("Pause");
            paused = true;
            engine::time::setTimeScale(0);
        }
    }
    if (TakingScreenShots) {
        CurrentTime += engine::time::deltaTime();
        engine::log::debug("SCREENSHOT", "Current time{}", CurrentTime);
        // The game stands still while the frame is captured, so a slow capture leaves the
        // sequence's frames evenly spaced in game time.
        if (CurrentTime > 1 / VideoRecordingFPS) {
            CurrentTime = 0;
            engine::time::setTimeScale(0);
            frozenForFrame = true;
            invoke(kTakeScreenShot, 0);
        }
    }
    if (inScreenShot) {
        say("Out of Screen Shot");
        inScreenShot = false;
        thaw();
    }
}

void ScreenShotScript::thaw() {
    // Only a freeze made for a sequence frame is undone, so a single image taken with F during a
    // pause does not resume the game from here.
    if (!frozenForFrame) return;
    frozenForFrame = false;
    engine::time::setTimeScale(1);
}

// [SECTION] Flying

void ScreenShotScript::moveCamera() {
    engine::Transform& t = transform();
    const float step = MoveSpeed * engine::time::deltaTime();
    engine::Vec3 move{0, 0, 0};
    if (engine::input::getKey("W")) move += t.forward();
    if (engine::input::getKey("S")) move -= t.forward();
    if (engine::input::getKey("A")) move -= t.right();
    if (engine::input::getKey("D")) move += t.right();
    t.translate(move * step);
    turnCamera();
    zoomCamera();
}

void ScreenShotScript::turnCamera() {
    engine::Transform& t = transform();
    const float mouseX = engine::input::getAxis("Mouse X");
    const float mouseY = engine::input::getAxis("Mouse Y");
    switch (axes) {
        case RotationAxes::MouseX:
            t.rotate({0, mouseX * sensitivityX, 0});
            break;
        case RotationAxes::MouseXAndY: {
            const float yaw = t.localEulerAngles().y + mouseX * sensitivityX;
            // The pitch is accumulated in rotationY and clamped there, not read back from the
            // transform. From 50, a mouseY of 1 at sensitivity 15 gives 65, held to 60 and applied
            // as -60 because the sign is flipped.
            rotationY = std::clamp(rotationY + mouseY * sensitivityY, minimumY, maximumY);
            t.setLocalEulerAngles({-rotationY, yaw, 0});
            break;
        }
        case RotationAxes::MouseY:
            rotationY = std::clamp(rotationY + mouseY * sensitivityY, minimumY, maximumY);
            t.setLocalEulerAngles({-rotationY, t.localEulerAngles().y, 0});
            break;
    }
}

void ScreenShotScript::zoomCamera() {
    const float scroll = engine::input::getAxis("Mouse ScrollWheel");
    engine::log::debug("SCREENSHOT", "Zoom Value {}", scroll);
    if (scroll == 0) return;
    ZoomAmount = std::clamp(ZoomAmount + scroll, -MaxZoom, MaxZoom);
    // Travel is capped by the room left to the bound after ZoomAmount is updated, reaching zero at
    // the bound itself. From 0 with the defaults, a scroll of 0.1 moves the camera 1 unit;
    // copysign restores the direction that fabs removed.
    const float travel = std::min(std::fabs(scroll), MaxZoom - std::fabs(ZoomAmount));
    transform().translate(transform().forward() * (std::copysign(travel, scroll) * ZoomSpeed));
}

void ScreenShotScript::reflect(engine::Reflect<ScreenShotScript>& r) {
    using S = ScreenShotScript;
    // Settings are exposed here, while running state such as imageName, rotationY and CurrentTime
    // is left out.
    r.field<&S::ImagePrefix>("ImagePrefix")
        .field<&S::resolutionX>("resolutionX")
        .field<&S::VideoRecordingFPS>("VideoRecordingFPS")
        .field<&S::AllowMovement>("AllowMovement")
        .field<&S::axes>("axes")
        .field<&S::sensitivityX>("sensitivityX")
        .field<&S::sensitivityY>("sensitivityY")
        .field<&S::minimumY>("minimumY")
        .field<&S::maximumY>("maximumY")
        .field<&S::MoveSpeed>("MoveSpeed")
        .field<&S::MaxZoom>("MaxZoom")
        .field<&S::ZoomSpeed>("ZoomSpeed")
        .field<&S::LockCurser>("LockCurser")
        .op<&S::TakeScreenShot>("TakeScreenShot");
}

}  // namespace AdsPackage::Utilities
