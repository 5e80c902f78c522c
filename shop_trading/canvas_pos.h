#pragma once
// Keeps a world-space canvas (a customer's thought bubble) readable from the main camera: it
// turns its forward axis away from the camera, never looks smaller than it does from
// kReadableDistance, and moves clear of any nearer such canvas that would cover it on the
// screen (a little aside, else up), so that the bubbles of a queue seen along its length stand
// apart instead of hiding each other.
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/math.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class CanvasPos : public engine::Component {
public:
    static constexpr const char* kTypeName = "CanvasPos";
    /// Metres: farther from the camera, a canvas grows to keep the size it has from here.
    static constexpr float kReadableDistance = 5.4f;
    static constexpr float kGap = 0.012f;     ///< Between canvases, in screen heights.
    static constexpr float kSideways = 0.4f;  ///< Farthest move aside, in its own widths.
    static constexpr float kMoveRate = 8;     ///< 1/s: how fast a canvas moves to a new place.

    engine::Ref<engine::Object> Pos;         ///< The main camera's object, found once one is live.
    engine::Ref<engine::Object> CurrentPos;  ///< Its own object.

    void start();
    void update();

    /// World offset from its authored place now (zero when no nearer canvas is in the way).
    engine::Vec3 offset() const { return offset_; }

    /// A canvas as the camera sees it at its authored place: its box in normalised screen
    /// units (x and y from -1 to 1, y up).
    struct Box {
        CanvasPos* canvas = nullptr;
        engine::Vec3 at{0};  ///< Its authored place in the world.
        float distance = 0;  ///< Metres from the camera.
        float left = 0, right = 0, bottom = 0, top = 0;
    };

private:
    /// The camera as this frame sees it.
    struct View {
        engine::Mat4 viewProjection;
        engine::Vec3 eye;
        float nearest = 0;  ///< The near clip plane's distance.
    };

    engine::Vec3 anchor() const;  ///< World point of its pivot at its authored place.
    float growth(float distance) const;
    bool takesRoom() const;                    ///< Something of it is shown.
    bool see(const View& view, Box& out);      ///< false: its place is off the screen.
    void place(const engine::Camera& camera);  ///< Sets the targets of it and its peers.
    void findPeers();

    engine::Ref<engine::RectTransform> rect_;
    engine::Vec3 base_{0};       ///< Authored local position.
    engine::Vec3 baseScale_{1};  ///< Authored local scale.
    bool started_ = false;
    engine::Vec3 offset_{0};
    engine::Vec3 target_{0};  ///< Where the offset is heading, as placed in frame placedFrame_.
    long placedFrame_ = -1;
    std::vector<engine::Ref<CanvasPos>> peers_;  ///< The other canvases that keep apart.
    std::vector<Box> seen_;                      ///< Scratch of each frame, kept for its room.
};
