#pragma once
// How big canvas units are on the screen, and which part of the screen a layout made at the
// reference resolution should use.
//
// With ScaleWithScreenSize and `Expand` (the default), the whole reference rectangle always fits:
// a landscape window matches the height, a phone taller than the reference matches the width, and
// the canvas gains room on the long side. `MatchWidthOrHeight` blends the width and the height
// ratio in log space by `matchWidthOrHeight` (0 follows the width, 1 the height) instead, which may
// cut the reference rectangle on one side.
//
// The content area is where a layout made for the reference shape belongs: the safe area, narrowed
// to a centred column of the reference aspect (at the screen's full height) when the screen is
// wider than that. A portrait game in a landscape window so
// keeps its portrait layout in a centred column, and only backgrounds and covers reach the sides.

#include "engine/core/component.h"
#include "engine/core/screen.h"
#include "engine/math/math.h"

namespace zorvik {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // for MatchWidthOrHeight
    float scaleFactor = 1;            // for ConstantPixelSize

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFactorFor(const Vec2& screen) const;
    // The content area in screen pixels (bottom-left origin) for a screen of `screen` pixels whose
    // safe area is `safe`.
    SafeArea ContentAreaFor(const Vec2& screen, const SafeArea& safe) const;
};

}  // namespace zorvik
