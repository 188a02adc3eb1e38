/*
 * Turns a DifficultyCurve into a finished chart image. Draw paints back to front on one canvas:
 * grid and labels, legend, the lines joining neighbouring levels, the trend, and last the dots, so
 * that nothing covers a level's point. All plotting goes through X and Y, which take their range
 * from the curve itself, so the scale, the lines and the dots agree as long as they are given the
 * same curve.
 */
#include "app/tools/curve_chart.h"

#include <algorithm>
#include <cmath>

#include "app/tools/format_text.h"
#include "app/tools/pixel_font.h"

namespace zorvik {

namespace {

constexpr Rgba kPaper{1, 1, 1, 1};
constexpr Rgba kInk{0.15f, 0.15f, 0.18f, 1};
constexpr Rgba kGrid{0.88f, 0.89f, 0.91f, 1};
constexpr Rgba kJoin{0.70f, 0.78f, 0.92f, 1};
constexpr int kTextScale = 2;

// The floor of 1e-9 keeps a win rate of 0 finite, where log10 would give minus infinity.
double LogOf(double rate) {
    return std::log10(std::max(rate, 1e-9));
}

// The lowest power of ten the scale reaches: one below the hardest level, at least 1 %.
int LowestDecade(const DifficultyCurve& curve) {
    // With a hardest level of 0.3 %, log10(0.003) is about -2.5 and floors to -3, so the scale
    // ends at 0.1 %. Rates below 1e-6 count as 1e-6, so a level never won cannot stretch the scale
    // without end.
    double least = 1.0;
    for (const auto& level : curve.Levels()) least = std::min(least, std::max(level.winRate, 1e-6));
    return std::min(-2, int(std::floor(LogOf(least))));
}

std::string PercentLabel(int decade) {
    // Two is added to the exponent to turn a share into per cent: decade 0 gives 100%, -2 gives
    // 1%. Below that the digits after the point grow with the decade, so -3 gives 0.1%.
    if (decade >= -2) return Format("%d%%", int(std::lround(std::pow(10.0, decade + 2))));
    return Format("%.*f%%", -decade - 2, std::pow(10.0, decade + 2));
}

int TickStep(int levels) {
    // Takes the first step that fits, by whole division: 45 levels give 45 / 5 = 9, so every fifth
    // level is labelled.
    for (int step : {1, 5, 10, 25, 50, 100, 250, 500})
        if (levels / step <= 10) return step;
    return 1000;
}

int FirstNumber(const DifficultyCurve& curve) {
    return curve.Levels().empty() ? 1 : curve.Levels().front().number;
}
int LastNumber(const DifficultyCurve& curve) {
    return curve.Levels().empty() ? 1 : curve.Levels().back().number;
}

void DrawScale(ChartCanvas& canvas, const DifficultyCurve& curve) {
    using C = CurveChart;
    for (int decade = 0; decade >= LowestDecade(curve); --decade) {
        const int y = int(C::Y(curve, std::pow(10.0, decade)));
        canvas.Box(C::kLeft, y, C::kRight, y + 1, kGrid);
        const std::string label = PercentLabel(decade);
        canvas.Text(C::kLeft - 12 - PixelFont::Width(label, kTextScale), y - 7, label, kTextScale,
                    kInk);
    }
    const int first = FirstNumber(curve), last = LastNumber(curve);
    const int step = TickStep(last - first + 1);
    // From level 1 with a step of 5 the ticks are 1, 5, 10, 15: the first level keeps its label
    // and the rest fall on round numbers.
    for (int n = first; n <= last; n = n == first && step > 1 ? step : n + step) {
        const int x = int(C::X(curve, n));
        canvas.Box(x, C::kTop, x + 1, C::kBottom, kGrid);
        const std::string label = std::to_string(n);
        canvas.Text(x - PixelFont::Width(label, kTextScale) / 2, C::kBottom + 12, label, kTextScale,
                    kInk);
    }
    canvas.Box(C::kLeft, C::kBottom, C::kRight, C::kBottom + 2, kInk);
    canvas.Box(C::kLeft - 2, C::kTop, C::kLeft, C::kBottom + 2, kInk);
    canvas.Text((C::kLeft + C::kRight) / 2 - PixelFont::Width("level", kTextScale) / 2,
                C::kBottom + 40, "level", kTextScale, kInk);
}

void DrawLegend(ChartCanvas& canvas) {
    using C = CurveChart;
    canvas.Text(C::kLeft, 24, "random-play win rate per level", 3, kInk);
    int x = C::kRight - 430;
    canvas.Dot(float(x), 34, 4, C::kLevelColour);
    x = canvas.Text(x + 14, 27, "level", kTextScale, kInk) + 30;
    canvas.Dot(float(x), 34, 7, C::kRestColour);
    x = canvas.Text(x + 16, 27, "rest", kTextScale, kInk) + 30;
    canvas.Line(float(x - 6), 34, float(x + 30), 34, 3, C::kTrendColour, 6);
    canvas.Text(x + 40, 27, "trend", kTextScale, kInk);
}

}  // namespace

float CurveChart::X(const DifficultyCurve& curve, int number) {
    const int first = FirstNumber(curve), last = LastNumber(curve);
    // A single level, or none, would divide by zero below; it goes in the middle instead.
    if (last == first) return float(kLeft + kRight) / 2.0f;
    return float(kLeft) + float(kRight - kLeft) * float(number - first) / float(last - first);
}

float CurveChart::Y(const DifficultyCurve& curve, double winRate) {
    // Rates under the lowest decade, 0 included, are raised to it and land on the bottom edge.
    // With a lowest decade of -2, a rate of 10 % gives t = 0.5 and y = 80 + 490 * 0.5 = 325.
    const double t = -LogOf(std::max(winRate, std::pow(10.0, LowestDecade(curve)))) /
                     double(-LowestDecade(curve));
    return float(kTop) + float(kBottom - kTop) * float(t);
}

ChartCanvas CurveChart::Draw(const DifficultyCurve& curve) {
    ChartCanvas canvas(kWidth, kHeight, kPaper);
    DrawScale(canvas, curve);
    DrawLegend(canvas);
    const auto& levels = curve.Levels();
    for (std::size_t i = 1; i < levels.size(); ++i)
        canvas.Line(X(curve, levels[i - 1].number), Y(curve, levels[i - 1].winRate),
                    X(curve, levels[i].number), Y(curve, levels[i].winRate), 2, kJoin);
    if (levels.size() > 1) {
        // The trend as a straight line through the whole list, on the chart's scale of tens.
        const int first = FirstNumber(curve), last = LastNumber(curve);
        const auto at = [&curve](int n) { return curve.TrendAt(n); };
        canvas.Line(X(curve, first), Y(curve, at(first)), X(curve, last), Y(curve, at(last)), 3,
                    kTrendColour, 10);
    }
    for (const auto& level : levels) {
        const float x = X(curve, level.number), y = Y(curve, level.winRate);
        if (level.rest) {
            // The smaller green dot on top leaves a thin dark rim around a rest.
            canvas.Dot(x, y, 7, kInk);
            canvas.Dot(x, y, 6, kRestColour);
        } else {
            canvas.Dot(x, y, 4, kLevelColour);
        }
    }
    return canvas;
}

}  // namespace zorvik
