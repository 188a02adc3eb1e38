/*
 * Converts points between the screen, a rectangle and the 3D world. The rectangle queries meet its
 * plane with a ray along z and then turn the hit into local units, so they also work on tilted
 * elements. The 3D conversions go through a camera instead.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/render/camera.h"

namespace zorvik {

Vec2 RectTransformUtility::ScreenToViewportPoint(const Vec2& screen) {
    return screen / Screen::Size();
}

Vec2 RectTransformUtility::ViewportToScreenPoint(const Vec2& viewport) {
    return viewport * Screen::Size();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const Vec2& screen, Vec3& world) {
    // The screen looks straight down -z onto the UI: a ray along z meets the rectangle's plane.
    const Transform& t = rect.transform;
    const Vec3 origin{screen.x, screen.y, 0};
    const Vec3 normal = t.Rotation() * Vec3(0, 0, 1);
    const Vec3 direction{0, 0, 1};
    const float facing = glm::dot(normal, direction);
    // Only an almost edge-on plane fails; one seen from behind still gives a point. On failure
    // `world` is left unwritten.
    if (std::fabs(facing) < 1e-6f) return false;
    // For a plane turned 60 degrees about y through a pivot at z 0, a point 10 to the right of the
    // pivot gives -8.66 / 0.5, so the hit is at z -17.32.
    const float distance = glm::dot(t.Position() - origin, normal) / facing;
    world = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vec2& screen, Vec2& local) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, world)) return false;
    local = Vec2(rect.transform.InverseTransformPoint(world));
    return true;
}

Vec2 RectTransformUtility::LocalPointToScreenPoint(const RectTransform& rect, const Vec2& local) {
    return UiWorldToScreenPoint(rect.transform.TransformPoint({local.x, local.y, 0}));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        const Vec2& screen) {
    // An edge-on rectangle contains no point, and the && keeps the unset local from being tested.
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) &&
           rect.GetRect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vec3& world) {
    if (!camera) camera = Camera::Main();
    // With no camera at all, world x and y pass through as pixels.
    if (!camera) return {world.x, world.y};
    return Vec2(camera->WorldToScreenPoint(world));
}

Vec3 RectTransformUtility::ScreenToWorldPoint(const Camera* camera, const Vec2& screen,
                                              float depth) {
    if (!camera) camera = Camera::Main();
    if (!camera) return {screen.x, screen.y, depth};
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

}  // namespace zorvik
