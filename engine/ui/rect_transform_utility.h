#pragma once
// Conversions between the spaces the UI and the game meet in:
//   screen    pixels, (0, 0) at the bottom left, y up;
//   viewport  0..1 across and up the screen;
//   canvas    canvas units from a canvas's bottom left corner (Canvas::ScreenToCanvasPoint);
//   local     a rectangle's own units, from its pivot (what its children's positions use);
//   UI world  where UI transforms live: screen pixels at z 0 for a screen canvas;
//   3D world  the game's world, through a camera.
// Flying a coin from a 3D block to the counter: WorldToScreenPoint with the game camera, then
// ScreenPointToLocalPointInRectangle of the counter's frame.

#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

class Camera;

class RectTransformUtility {
public:
    static Vec2 ScreenToViewportPoint(const Vec2& screen);
    static Vec2 ViewportToScreenPoint(const Vec2& viewport);

    // The point of `rect`'s plane under a screen point, in the rectangle's local units. False when
    // the rectangle is edge-on (turned 90 degrees about x or y) and no point is under it.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vec2& screen,
                                                   Vec2& local);
    // The same point in UI world units.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vec2& screen,
                                                   Vec3& world);
    // Where a UI world point shows on the screen.
    static Vec2 UiWorldToScreenPoint(const Vec3& world) { return {world.x, world.y}; }
    // A local point of `rect` on the screen.
    static Vec2 LocalPointToScreenPoint(const RectTransform& rect, const Vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vec2& screen);

    // A 3D world point through `camera` (the main camera when null) to the screen, and a screen
    // point back into the world at `depth` in front of the camera.
    static Vec2 WorldToScreenPoint(const Camera* camera, const Vec3& world);
    static Vec3 ScreenToWorldPoint(const Camera* camera, const Vec2& screen, float depth);
};

}  // namespace zorvik
