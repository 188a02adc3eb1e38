// The curve chart puts each level where its rate is, rests in their own colour, on a scale of
// tens that reaches below the hardest level.

#include "app/tools/curve_chart.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zorvik {
namespace {

Rgba Pixel(const FrameImage& image, float x, float y) {
    const std::size_t at =
        std::size_t((int(std::lround(y)) * image.width + int(std::lround(x))) * 4);
    return {image.rgba[at] / 255.0f, image.rgba[at + 1] / 255.0f, image.rgba[at + 2] / 255.0f, 1};
}

void ExpectNear(const Rgba& seen, const Rgba& wanted) {
    EXPECT_NEAR(seen.r, wanted.r, 0.01f);
    EXPECT_NEAR(seen.g, wanted.g, 0.01f);
    EXPECT_NEAR(seen.b, wanted.b, 0.01f);
}

TEST(CurveChartTest, LevelsStandAtTheirRatesAndRestsInTheirOwnColour) {
    const DifficultyCurve curve = DifficultyCurve::FromRates({1.0, 0.05, 0.6, 0.001, 0.0002});
    const ChartCanvas canvas = CurveChart::Draw(curve);
    const FrameImage& image = canvas.Image();
    ASSERT_EQ(image.width, CurveChart::kWidth);
    ASSERT_EQ(image.height, CurveChart::kHeight);

    EXPECT_FLOAT_EQ(CurveChart::X(curve, 1), float(CurveChart::kLeft));
    EXPECT_FLOAT_EQ(CurveChart::X(curve, 5), float(CurveChart::kRight));
    EXPECT_FLOAT_EQ(CurveChart::Y(curve, 1.0), float(CurveChart::kTop));
    // 0.02 % reaches the scale down to 0.01 %, four tens below the top.
    EXPECT_FLOAT_EQ(CurveChart::Y(curve, 0.0001), float(CurveChart::kBottom));
    EXPECT_NEAR(CurveChart::Y(curve, 0.01), (CurveChart::kTop + CurveChart::kBottom) / 2.0f, 0.5f);

    ExpectNear(Pixel(image, CurveChart::X(curve, 3), CurveChart::Y(curve, 0.6)),
               CurveChart::kRestColour);
    for (const auto& [number, rate] : {std::pair{2, 0.05}, {4, 0.001}, {5, 0.0002}})
        ExpectNear(Pixel(image, CurveChart::X(curve, number), CurveChart::Y(curve, rate)),
                   CurveChart::kLevelColour);
    // Halfway between two dots the trend line runs where the fitted rate is.
    const float x = (CurveChart::X(curve, 3) + CurveChart::X(curve, 4)) / 2.0f;
    const double trend = std::sqrt(curve.TrendAt(3) * curve.TrendAt(4));
    int red = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        const Rgba seen = Pixel(image, x, CurveChart::Y(curve, trend) + float(dy));
        red += std::fabs(seen.r - CurveChart::kTrendColour.r) < 0.02f &&
               std::fabs(seen.g - CurveChart::kTrendColour.g) < 0.02f;
    }
    EXPECT_GT(red, 0);
}

}  // namespace
}  // namespace zorvik
