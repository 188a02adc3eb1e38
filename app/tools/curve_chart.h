#pragma once
// zorvik-levels stats --curve: the levels' random-play win rates as a chart a designer reads at a
// glance. Levels run left to right, the win rate on a scale of tens from 100 % at the top; rests
// are green and larger, and the dashed red line is the trend of the whole list.

#include <string>

#include "app/tools/chart_canvas.h"
#include "game/puzzle/difficulty_curve.h"

namespace zorvik {

class CurveChart {
public:
    CurveChart() = delete;

    static constexpr int kWidth = 1400, kHeight = 640;
    // Where the levels are plotted, in pixels from the top left.
    static constexpr int kLeft = 110, kRight = kWidth - 40, kTop = 80, kBottom = kHeight - 70;

    static constexpr Rgba kLevelColour{0.16f, 0.38f, 0.78f, 1.0f};
    static constexpr Rgba kRestColour{0.10f, 0.66f, 0.30f, 1.0f};
    static constexpr Rgba kTrendColour{0.85f, 0.18f, 0.15f, 1.0f};

    static ChartCanvas Draw(const DifficultyCurve& curve);
    // The point where a level's dot is drawn.
    static float X(const DifficultyCurve& curve, int number);
    static float Y(const DifficultyCurve& curve, double winRate);
};

}  // namespace zorvik
