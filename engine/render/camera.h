#pragma once
// A perspective (or orthographic) camera. The frame is left-handed: the camera looks along its +z.
// Screen points are pixels from the bottom left; viewport points run 0..1 over the screen.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace zorvik {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 500.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Rgba clearColor = Rgba::Hex(0x87c8f0);
    float depth = 0;  // the highest active one draws last, on top
    bool isMain = true;
    // The width-to-height shape the view is framed for (0: none). On a narrower screen the field
    // of view widens so that the framed width stays in view; a wider screen keeps the framed
    // height and shows more at the sides, so the framed view sits whole in the screen's centre.
    float designAspect = 0;

    // The main camera: the active camera marked isMain with the highest depth.
    static Camera* Main();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // The vertical field of view used at `aspect`, in degrees.
    float FieldOfViewFor(float aspect) const;
    Mat4 ProjectionMatrix() const;  // for the current screen's aspect

    Ray ScreenPointToRay(const Vec2& screenPoint) const;
    Ray ViewportPointToRay(const Vec2& viewportPoint) const;
    // x, y in pixels; z the distance in front of the camera along its forward axis.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zorvik
