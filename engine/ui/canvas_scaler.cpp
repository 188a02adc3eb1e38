/*
 * Two calculations that only read the scaler's fields: one gives the pixels per canvas unit, the
 * other cuts a safe area down to a centred column of the reference shape.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

float CanvasScaler::ScaleFactorFor(const Vec2& screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float widthRatio = screen.x / referenceResolution.x;
    const float heightRatio = screen.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(widthRatio, heightRatio);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(widthRatio);
    const float logHeight = std::log2(heightRatio);
    // Blending logarithms treats doubling and halving as equal opposites: ratios 2 and 0.5 at
    // match 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

SafeArea CanvasScaler::ContentAreaFor(const Vec2& screen, const SafeArea& safe) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.y <= 0) return safe;
    // A 1080x1920 reference on a 1920x1080 screen gives 607.5, so the column runs from 656.25 to
    // 1263.75 when the safe area is the whole screen.
    const float widest = screen.y * referenceResolution.x / referenceResolution.y;
    if (screen.x <= widest) return safe;
    const float left = std::max(safe.x, (screen.x - widest) * 0.5f);
    const float right = std::min(safe.x + safe.width, (screen.x + widest) * 0.5f);
    SafeArea column = safe;
    column.x = left;
    column.width = std::max(0.0f, right - left);
    return column;
}

}  // namespace zorvik
