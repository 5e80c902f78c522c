#pragma once
// The story camera: authored positions it can stand at, switched in for the main camera, and
// the small component that keeps it turned towards a target.
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

/// One place the story camera can stand at.
struct CameraTransformsWithType {
    static constexpr const char* kTypeName = "CameraTransformsWithType";
    engine::Ref<engine::Object> camTransform;  ///< Position and rotation of the camera.
    bool isLookAtTarget = false;               ///< Keep turning towards `target` while here.
    engine::Ref<engine::Object> target;
    static void reflect(engine::Reflect<CameraTransformsWithType>& r);
};

/// On the story camera: each frame while switched on, points it at its target.
class CameraLookAtTarget : public engine::Component {
public:
    static constexpr const char* kTypeName = "CameraLookAtTarget";
    engine::Ref<engine::Object> target;

    void lateUpdate();
    static void reflect(engine::Reflect<CameraLookAtTarget>& r);
};

/// Switches between the game's main camera (the game manager's) and the story camera.
class CameraPositionController : public engine::Component {
public:
    static constexpr const char* kTypeName = "CameraPositionController";

    static inline engine::Ref<CameraPositionController> Instance;
    engine::Ref<engine::Object> objectiveCam;  ///< The story camera, with a CameraLookAtTarget.
    std::vector<CameraTransformsWithType> transformsWithTypes;

    /// Shows the story camera at position `index` in place of the main camera.
    void setCameraPosition(int index);
    /// Moves the story camera to `watchTransform` and switches its looking-at on.
    void setLookAtTargetCam(engine::Object* watchTransform);
    void setTarget(engine::Object* transform);  ///< Keeps looking-at on or off as it is.
    void turnOffCamera();                       ///< Back to the main camera.

    void awake();
    void start();
    static void reflect(engine::Reflect<CameraPositionController>& r);

private:
    void placeCamera(const engine::Object& place);

    engine::Ref<CameraLookAtTarget> lookAtTarget;
};
