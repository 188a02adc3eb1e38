#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/math/spline.h"

namespace zorvik {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A quarter circle of radius r in the xz plane, from (0, 0, 0) heading +z and turning toward +x,
// drawn with the usual four-point circle handles.
Spline QuarterCircle(float r) {
    const float k = 4.0f / 3.0f * std::tan(kPi / 8.0f) * r;
    return Spline({{0, 0, 0}, {0, 0, k}, {r - k, 0, r}, {r, 0, r}});
}

TEST(SplineTest, LengthsOfKnownShapes) {
    struct Case {
        const char* name;
        Spline spline;
        float length;
        float tolerance;
    };
    Spline twoPieces = Spline::Line({0, 0, 0}, {0, 0, 4});
    twoPieces.CubicTo({0, 0, 5}, {0, 0, 6}, {0, 0, 7});
    const Case cases[] = {
        {"line", Spline::Line({1, 2, 3}, {4, 6, 3}), 5.0f, 1e-4f},
        {"two straight pieces", twoPieces, 7.0f, 1e-4f},
        // The circle handles stray from the true circle by under 0.03 %.
        {"quarter circle", QuarterCircle(10), kPi * 5.0f, 0.01f},
        {"single point", Spline({{1, 1, 1}}), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.spline.Length(), c.length, c.tolerance) << c.name;
        EXPECT_NEAR(c.spline.Length(0.25, 0.75), c.length / 2, c.tolerance) << c.name;
        EXPECT_NEAR(c.spline.Length(0.75, 0.25), c.length / 2, c.tolerance) << c.name;
    }
}

TEST(SplineTest, PointAtDistanceIsMeasuredAlongTheCurve) {
    const Spline circle = QuarterCircle(10);
    const float length = circle.Length();
    struct Case {
        float distance;
        float angle;  // radians round the circle's centre at (10, 0, 0)
    };
    for (const Case c : {Case{0, 0}, Case{length / 4, kPi / 8}, Case{length / 2, kPi / 4},
                         Case{length, kPi / 2}}) {
        const double percent = circle.Travel(0, c.distance);
        const Vec3 expected{10 - 10 * std::cos(c.angle), 0, 10 * std::sin(c.angle)};
        EXPECT_NEAR(glm::length(circle.EvaluatePosition(percent) - expected), 0.0f, 0.01f)
            << c.distance;
    }
    // Going on past either end stays on the path.
    EXPECT_EQ(circle.Travel(0.5, 1000), 1.0);
    EXPECT_EQ(circle.Travel(0.5, -1000), 0.0);
    EXPECT_NEAR(circle.Travel(0.5, -length / 4), 0.25, 1e-6);
}

TEST(SplineTest, SamplesFaceAlongThePathWithUpKeptUp) {
    const Spline circle = QuarterCircle(10);
    const SplineSample start = circle.Evaluate(0);
    EXPECT_NEAR(glm::length(start.forward - Vec3{0, 0, 1}), 0, 1e-4f);
    EXPECT_NEAR(glm::length(start.right - Vec3{1, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(glm::length(start.up - Vec3{0, 1, 0}), 0, 1e-4f);
    const SplineSample end = circle.Evaluate(1);
    EXPECT_NEAR(glm::length(end.forward - Vec3{1, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(glm::length(end.rotation * Vec3{0, 0, 1} - end.forward), 0, 1e-4f);
    // A climbing line keeps its right level.
    const SplineSample climb = Spline::Line({0, 0, 0}, {0, 3, 4}).Evaluate(0.5);
    EXPECT_NEAR(climb.right.y, 0, 1e-5f);
    EXPECT_GT(climb.up.y, 0.7f);
    // A handle lying on its end point still gives a direction.
    const Spline kinked({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}});
    EXPECT_NEAR(glm::length(kinked.EvaluateForward(0) - Vec3{0, 0, 1}), 0, 1e-4f);
}

TEST(SplineTest, TangentsMatchWhereTwoPiecesJoin) {
    Spline road = QuarterCircle(6);
    road.CubicTo({8, 0, 6}, {10, 1, 6}, {12, 1, 6});  // handles in line with the join
    const double join = double(QuarterCircle(6).Length() / road.Length());
    const Vec3 before = road.EvaluateForward(join - 1e-7);
    const Vec3 after = road.EvaluateForward(join + 1e-7);
    EXPECT_NEAR(glm::length(before - after), 0, 1e-4f);
    EXPECT_NEAR(glm::length(road.EvaluatePosition(join) - Vec3{6, 0, 6}), 0, 1e-3f);
}

TEST(SplineTest, ProjectFindsTheNearestPoint) {
    const Spline circle = QuarterCircle(10);
    for (double percent : {0.0, 0.1, 0.5, 0.93, 1.0}) {
        const SplineSample s = circle.Evaluate(percent);
        // A point beside the path, off to its right and above it.
        const Vec3 beside = s.position + s.right * 0.7f + Vec3{0, 0.4f, 0};
        EXPECT_NEAR(circle.Project(beside), percent, 2e-3) << percent;
    }
    EXPECT_NEAR(circle.Project({-50, 0, -50}), 0.0, 1e-4);
}

TEST(SplineTest, TransformedMovesEveryPointAndKeepsTheLength) {
    const Spline circle = QuarterCircle(10);
    const Mat4 place = Trs({5, 1, 2}, AngleAxis(90, {0, 1, 0}), {1, 1, 1});
    const Spline moved = circle.Transformed(place);
    EXPECT_NEAR(moved.Length(), circle.Length(), 1e-3f);
    EXPECT_NEAR(glm::length(moved.FirstPoint() - Vec3{5, 1, 2}), 0, 1e-5f);
    // Turned a quarter about up: +z becomes +x.
    EXPECT_NEAR(glm::length(moved.EvaluateForward(0) - Vec3{1, 0, 0}), 0, 1e-4f);
}

TEST(SplineTest, IncompleteControlListsKeepTheirWholePieces) {
    EXPECT_EQ(Spline({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}).PieceCount(), 0);
    EXPECT_EQ(Spline({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}).PieceCount(), 1);
    const Spline empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Length(), 0.0f);
    EXPECT_EQ(empty.Travel(0.3, 5), 0.3);
    EXPECT_EQ(empty.Project({1, 2, 3}), 0.0);
}

}  // namespace
}  // namespace zorvik
