#pragma once
// The editor's view: a camera circling a point (the middle of the box), turned by dragging and
// brought nearer or further with the wheel. The panel covers the right of the window, so the
// point is kept in the middle of what the panel leaves free.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace zorvik {

class Camera;

class OrbitCamera : public Component {
public:
    static constexpr float kMinPitch = 10.0f;
    static constexpr float kMaxPitch = 85.0f;
    // Degrees turned per pixel dragged.
    static constexpr float kDegreesPerPixel = 0.3f;

    Camera* camera = nullptr;
    Vec3 target{0, 0, 0};
    float yaw = 20;  // degrees round the vertical, 0: looking along +z
    float pitch = 50;
    float distance = 20;
    // Pixels at the right of the screen that the panel covers.
    float coveredPixels = 0;

    // Frames a box of `size` cells whose corner stands at `corner`.
    void Frame(const Vec3& corner, Int3 size);
    // A drag by (dx, dy) pixels turns the view; a wheel step of +1 comes 10 % nearer.
    void Drag(float dx, float dy);
    void Zoom(float steps);
    // Puts the camera where the values say (now, rather than at the end of the frame).
    void Apply();

protected:
    void LateUpdate() override;

private:
    bool _dirty = true;
    int _screenWidth = 0;
};

}  // namespace zorvik
