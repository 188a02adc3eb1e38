#pragma once
// A smooth path made of cubic Bezier pieces joined end to end, measured along its length. A
// percent is a fraction of the whole length: equal steps of percent are equal distances, so a
// runner moving at a steady speed moves steadily whatever the curve does.

#include <cstddef>
#include <vector>

#include "engine/math/math.h"

namespace zorvik {

// One evaluated point of a spline: where it is, which way it runs and how a rider sits on it.
struct SplineSample {
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
    Vec3 right{1, 0, 0};
    Quat rotation{1, 0, 0, 0};
    double percent = 0;
};

class Spline {
public:
    Spline() = default;
    // Control points in Bezier form: a start point, then two handles and an end point per piece
    // (3n + 1 points). A list of any other length keeps only its whole pieces.
    explicit Spline(std::vector<Vec3> points);
    static Spline Line(const Vec3& from, const Vec3& to);
    // A piece from the current end through two handles to `end` (the first call needs a start:
    // construct with one point).
    void CubicTo(const Vec3& handle1, const Vec3& handle2, const Vec3& end);

    const std::vector<Vec3>& Points() const { return _points; }
    int PieceCount() const { return int(_points.size() / 3); }
    bool IsEmpty() const { return PieceCount() == 0; }
    Vec3 FirstPoint() const;
    Vec3 LastPoint() const;

    float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
    // The distance along the path between two percents (either order gives the same length).
    float Length(double from, double to) const;
    // The percent reached after going `distance` from `from` (backwards when negative), held
    // within the path.
    double Travel(double from, float distance) const;

    Vec3 EvaluatePosition(double percent) const;
    Vec3 EvaluateForward(double percent) const;
    // Position, direction and a frame whose up stays as close to world up as the path allows.
    SplineSample Evaluate(double percent) const;
    // The percent of the point of the path nearest to `point`.
    double Project(const Vec3& point) const;

    // The same path carried by a placement (position, rotation, scale).
    Spline Transformed(const Mat4& transform) const;

    // Table entries per piece; finer tables measure curves closer to their true length.
    static constexpr int kSamplesPerPiece = 64;

private:
    void BuildLengthTable();
    // The piece and its own parameter (0..1) at a percent of the whole length.
    void Locate(double percent, std::size_t& piece, float& t) const;
    Vec3 PiecePoint(std::size_t piece, float t) const;
    Vec3 PieceDerivative(std::size_t piece, float t) const;

    std::vector<Vec3> _points;
    // Length from the start to each table entry; entry i * kSamplesPerPiece starts piece i.
    std::vector<float> _lengths;
};

}  // namespace zorvik
