#include "engine/ui/safe_area_fitter.h"

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

void SafeAreaFitter::Apply() {
    RectTransform& rect = RectTransform::Ensure(gameObject);
    const Vec2 screen = Screen::Size();
    const Canvas* canvas = GetComponentInParent<Canvas>(true);
    const SafeArea area = canvas ? canvas->ContentArea() : Screen::Safe();
    // The anchors are fractions of the parent, which is expected to fill the screen.
    const Vec2 min = Vec2(area.x, area.y) / screen;
    const Vec2 max = Vec2(area.x + area.width, area.y + area.height) / screen;
    if (rect.AnchorMin() == min && rect.AnchorMax() == max && rect.SizeDelta() == Vec2(0, 0) &&
        rect.AnchoredPosition() == Vec2(0, 0))
        return;
    rect.Set(min, max, rect.Pivot(), {0, 0}, {0, 0});
}

}  // namespace zorvik
