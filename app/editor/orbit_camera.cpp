#include "app/editor/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/render/camera.h"

namespace zorvik {

namespace {

constexpr float kMinDistance = 3.0f;
constexpr float kMaxDistance = 120.0f;

float Radians(float degrees) {
    return degrees * 3.14159265f / 180.0f;
}

}  // namespace

void OrbitCamera::Frame(const Vec3& corner, Int3 size) {
    target = corner + Vec3{float(size.x) * 0.5f, float(size.y) * 0.5f, float(size.z) * 0.5f};
    const float across = std::sqrt(float(size.x * size.x + size.y * size.y + size.z * size.z));
    // Near enough for the cells to be clicked, far enough for the ship round the box.
    distance = std::clamp(across * 1.6f + 4.0f, kMinDistance, kMaxDistance);
    _dirty = true;
}

void OrbitCamera::Drag(float dx, float dy) {
    yaw += dx * kDegreesPerPixel;
    pitch = std::clamp(pitch - dy * kDegreesPerPixel, kMinPitch, kMaxPitch);
    _dirty = true;
}

void OrbitCamera::Zoom(float steps) {
    distance = std::clamp(distance * std::pow(0.9f, steps), kMinDistance, kMaxDistance);
    _dirty = true;
}

void OrbitCamera::LateUpdate() {
    // A resized window moves the free part's middle.
    if (Screen::Width() != _screenWidth) _dirty = true;
    _screenWidth = Screen::Width();
    if (_dirty) Apply();
}

void OrbitCamera::Apply() {
    _dirty = false;
    const float y = Radians(yaw), p = Radians(pitch);
    const Vec3 away{std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p)};
    transform.SetPosition(target + away * distance);
    transform.LookAt(target);
    if (!camera || coveredPixels <= 0) return;
    // Slide sideways so that the target sits in the middle of the uncovered part.
    const float aspect = float(Screen::Width()) / float(Screen::Height());
    const float halfHeight = distance * std::tan(Radians(camera->FieldOfViewFor(aspect)) * 0.5f);
    const float worldPerPixel = 2.0f * halfHeight / float(Screen::Height());
    transform.SetPosition(transform.Position() +
                          transform.Right() * (coveredPixels * 0.5f * worldPerPixel));
}

}  // namespace zorvik
