#pragma once
// Keeps a UI element over a point of the 3D world as a camera sees it: a point of a moving object
// (a block on a ship that sails in) through a camera that moves too (a blend between views). It
// runs after the cameras have moved for the frame, so the element never trails its point.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace zorvik {

class Camera;
class Canvas;
class RectTransform;

class ScreenPointFollower : public Component {
public:
    // The point followed: `localPoint` in `target`'s space.
    Ref<Transform> target;
    Vec3 localPoint{0, 0, 0};
    // The rectangle the element is placed in; its parent's when not set. The element's anchors
    // must sit at that rectangle's centre, so that a point of it is the element's anchored
    // position.
    Ref<Canvas> canvas;
    // The camera the world is seen through, asked every time.
    std::function<Camera*()> camera;

    // After the camera brain (10000), which moves the cameras in its LateUpdate.
    int ExecutionOrder() const override { return 10001; }

    void Follow(Transform& followed, const Vec3& point);
    // Moves the element over the point now.
    void Place();

protected:
    void LateUpdate() override { Place(); }
};

}  // namespace zorvik
