#pragma once
// The root of a UI tree drawn over the 3D view. The canvas sits at the scene root; it keeps its
// rectangle the size of the screen in canvas units (the screen's pixels divided by the scale
// factor of its CanvasScaler, 1 without one) and its Transform mapping canvas units onto screen
// pixels, so the UI world of a canvas is the screen in pixels, z 0.
//
// Elements draw in hierarchy order (a later sibling over an earlier one, a child over its parent);
// canvases draw in ascending sortingOrder, then in the order they were made.

#include "engine/core/component.h"
#include "engine/core/screen.h"
#include "engine/math/math.h"

namespace zorvik {

class RectTransform;
class CanvasScaler;

class Canvas : public Component {
public:
    int sortingOrder = 0;

    Canvas();

    RectTransform& rectTransform() const { return *_rect; }
    // Screen pixels per canvas unit.
    float ScaleFactor() const { return _scaleFactor; }
    // The canvas's size in canvas units.
    Vec2 Size() const;

    // The part of the screen, in pixels, where content laid out for the reference shape belongs
    // (see CanvasScaler); the safe area for a canvas without a scaler.
    SafeArea ContentArea() const;

    // Canvas points are canvas units from the canvas's bottom left corner.
    Vec2 ScreenToCanvasPoint(const Vec2& screen) const;
    Vec2 CanvasToScreenPoint(const Vec2& canvas) const;

    // Fits the canvas to the current screen and scaler; the UI systems call it every frame before
    // layout, and it is cheap when nothing changed.
    void UpdateGeometry();
    // Ordering key of the canvas among others: creation count.
    unsigned long long Sequence() const { return _sequence; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* _rect = nullptr;
    float _scaleFactor = 1;
    unsigned long long _sequence = 0;
};

}  // namespace zorvik
