/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between world, viewport and screen. Enabled cameras register in one shared list, which
 * Main searches. The screen functions scale by the screen's size and leave the rest to the
 * viewport ones, which rest on the two matrices.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace zorvik {

namespace {
std::vector<Camera*>& ActiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
float Aspect() {
    return float(Screen::Width()) / float(Screen::Height());
}
}  // namespace

void Camera::OnEnable() {
    ActiveCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(ActiveCameras(), this);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    // The comparison is strict, so among equal depths the camera enabled first wins. With none
    // marked, the result is null.
    for (Camera* camera : ActiveCameras())
        if (camera->isMain && (!best || camera->depth > best->depth)) best = camera;
    return best;
}

Mat4 Camera::ViewMatrix() const {
    const Vec3 eye = transform.Position();
    const Quat rotation = transform.Rotation();
    return glm::lookAtLH(eye, eye + rotation * Vec3{0, 0, 1}, rotation * Vec3{0, 1, 0});
}

float Camera::FieldOfViewFor(float aspect) const {
    if (designAspect <= 0 || aspect <= 0 || aspect >= designAspect) return fieldOfView;
    // Keeps the framed width by enlarging the half height. With 60 degrees, a design aspect of 2
    // and an aspect of 1, tan(30) = 0.577 doubles to 1.155, giving about 98.2 degrees.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * designAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfHeight));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        float h = orthographicSize;
        // The same widening without angles: size 5 framed for aspect 2 becomes 10 at aspect 1, so
        // the half width stays 10.
        if (designAspect > 0 && aspect > 0 && aspect < designAspect) h *= designAspect / aspect;
        const float w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(FieldOfViewFor(aspect)), aspect, nearClip, farClip);
}

Mat4 Camera::ProjectionMatrix() const {
    return ProjectionMatrix(Aspect());
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const Vec2 ndc = viewport * 2.0f - 1.0f;
    // Unprojecting the pixel at both depth ends (-1 near, 1 far, matching the _NO projections)
    // gives two world points; the ray starts on the near plane.
    const Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
    const Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    const Vec3 a = Vec3(nearPoint) / nearPoint.w;
    const Vec3 b = Vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return ViewportPointToRay(screen / Screen::Size());
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0f);
    const float distance = glm::dot(world - transform.Position(), transform.Forward());
    // In perspective w is 0 on the plane through the eye, where the division would blow up, so the
    // centre is returned. Points behind still get x and y; their negative z gives them away.
    if (std::abs(clip.w) < 1e-8f) return {0.5f, 0.5f, distance};
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 viewport = WorldToViewportPoint(world);
    return {viewport.x * float(Screen::Width()), viewport.y * float(Screen::Height()), viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const Ray ray = ViewportPointToRay(Vec2(viewport));
    // z is measured along the camera's forward axis, not along the ray.
    const float along = glm::dot(ray.direction, transform.Forward());
    const Vec3 origin = orthographic ? ray.origin : transform.Position();
    // An orthographic ray starts on the near plane, so that distance is already covered: for z =
    // 10 and a near clip of 0.1, 9.9 remain.
    const float offset =
        orthographic ? glm::dot(ray.origin - transform.Position(), transform.Forward()) : 0.0f;
    // Dividing by the forward share turns depth into ray length: at 60 degrees off axis the share
    // is 0.5, so depth 10 needs 20 units.
    return origin + ray.direction * ((viewport.z - offset) / std::max(along, 1e-6f));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / float(Screen::Width()), screen.y / float(Screen::Height()), screen.z});
}

}  // namespace zorvik
