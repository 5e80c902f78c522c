#pragma once
// The authors' screenshot camera, for store pictures and frame sequences: on a camera it flies
// with W A S D, looks around with the mouse, zooms with the wheel, pauses the game with P, and
// saves the screen at a multiple of its size with F, or as a sequence at a fixed frame rate
// between I and O. Images go to the "Screenshots" folder of the data folder as "Image 1.png",
// "Image 2.png", ..., numbered on across runs by the stored "ImageName". A development tool: the
// shipped scenes carry none.
#include <string>

#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

namespace AdsPackage::Utilities {

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class ScreenShotScript : public engine::Component {
public:
    static constexpr const char* kTypeName = "ScreenShotScript";
    static constexpr const char* kFolder = "Screenshots";  ///< In the data folder.

    std::string ImagePrefix = "Image ";
    int imageName = 0;      ///< Number of the last saved image; "ImageName" when it starts.
    int resolutionX = 4;    ///< Images are this many times the screen's width and height.
    float CurrentTime = 0;  ///< Game seconds since the last frame of a sequence.
    bool TakingScreenShots = false;  ///< A sequence is being recorded.
    float VideoRecordingFPS = 12;    ///< Frames a second of a sequence.
    bool StartRecording = false;     ///< A sequence asked for with I.
    bool inScreenShot = false;       ///< A capture is under way; cleared on the next frame.
    bool paused = false;             ///< Paused with P.
    bool AllowMovement = false;      ///< Keys and mouse move the camera.
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15;  ///< Degrees per unit of "Mouse X".
    float sensitivityY = 15;
    float minimumY = -60;  ///< Lowest pitch, degrees.
    float maximumY = 60;
    float rotationY = 0;      ///< Pitch so far, degrees.
    float MoveSpeed = 20;     ///< Units a second.
    float ZoomAmount = 0;     ///< Zoom so far, in scroll units.
    float MaxZoom = 1e8f;     ///< Bound of ZoomAmount either way.
    float ZoomSpeed = 10;     ///< Units of travel per scroll unit.
    bool LockCurser = false;  ///< Keep the cursor locked in the window.

    /// Saves one image, "Image " + the next number + ".png". A folder that cannot be written
    /// or a screen that cannot be captured (headless) is logged, and the number is not used up.
    void TakeScreenShot();

    void start();
    void fixedUpdate();
    void update();
    static void reflect(engine::Reflect<ScreenShotScript>& r);

private:
    void moveCamera();
    void turnCamera();
    void zoomCamera();
    void thaw();  ///< Back to time scale 1 after a sequence's frame, if it froze the game.

    bool frozenForFrame = false;  ///< The sequence froze the game for the capture.
    int cursorLockApplied = -1;   ///< The cursor lock last set: -1 none yet.
};

}  // namespace AdsPackage::Utilities

template <>
inline const engine::EnumInfo& engine::enumOf<AdsPackage::Utilities::RotationAxes>() {
    static const auto& e =
        engine::makeEnum("RotationAxes", {{"MouseXAndY", 0}, {"MouseX", 1}, {"MouseY", 2}});
    return e;
}
