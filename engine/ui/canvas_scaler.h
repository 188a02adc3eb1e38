#pragma once
// How big canvas units are on the screen. With ScaleWithScreenSize the canvas keeps roughly the
// reference resolution: the scale factor blends the width ratio and the height ratio in log space,
// by `matchWidthOrHeight` (0 follows the width, 1 the height, 0.5 both equally), so a phone wider
// or taller than 9:16 gains canvas room on the long side instead of squashing the layout.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace zorvik {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // for ConstantPixelSize

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFactorFor(const Vec2& screen) const;
};

}  // namespace zorvik
