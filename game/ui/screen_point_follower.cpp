/*
 * Projects a point from the followed object's space to the screen, then into the frame rectangle,
 * and moves the element there. If the object, the camera or the element's own rectangle is absent,
 * the element stays where it was.
 */
#include "game/ui/screen_point_follower.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace zorvik {

void ScreenPointFollower::Follow(Transform& followed, const Vec3& point) {
    target = &followed;
    localPoint = point;
    Place();
}

void ScreenPointFollower::Place() {
    Transform* followed = target.Get();
    // A camera function that returns null does not fall back to the main camera; the element just
    // waits.
    Camera* eye = camera ? camera() : Camera::Main();
    RectTransform* self = RectTransform::Of(transform);
    if (!followed || !eye || !self) return;
    const Vec2 screen =
        RectTransformUtility::WorldToScreenPoint(eye, followed->TransformPoint(localPoint));
    RectTransform* frame = canvas ? &canvas->rectTransform() : self->ParentRect();
    Vec2 local;
    if (frame && RectTransformUtility::ScreenPointToLocalPointInRectangle(*frame, screen, local) &&
        local != self->AnchoredPosition())
        self->SetAnchoredPosition(local);
}

}  // namespace zorvik
