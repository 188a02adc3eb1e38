/*
 * Builds and queries a Bezier path through a table of running lengths. Each change to the control
 * points must be followed by BuildLengthTable, since the queries trust the table to match them. A
 * query turns its percent into a distance, Locate finds the piece and parameter there, and
 * PiecePoint or PieceDerivative evaluates the cubic. Project runs the other way, searching over
 * percents for the one closest to a point. A path with no piece has an empty table, so queries
 * check for that before calling Locate.
 */
#include "engine/math/spline.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

namespace {

constexpr float kTiny = 1e-8f;

Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
    const float length = glm::length(v);
    // Dividing by a length near zero would give huge or undefined values, so the caller's
    // direction stands in.
    return length > kTiny ? v / length : fallback;
}

}  // namespace

Spline::Spline(std::vector<Vec3> points) : _points(std::move(points)) {
    if (_points.size() < 4) {
        // Too few points for a piece: only the start is kept, from which CubicTo can continue.
        _points.resize(std::min<std::size_t>(_points.size(), 1));
    } else {
        // Nine points become seven: (9 - 1) / 3 is 2 whole pieces, and 2 * 3 + 1 = 7.
        _points.resize((_points.size() - 1) / 3 * 3 + 1);
    }
    BuildLengthTable();
}

Spline Spline::Line(const Vec3& from, const Vec3& to) {
    // Handles at the thirds make the cubic run evenly, so its parameter equals the fraction of the
    // distance.
    const Vec3 step = (to - from) / 3.0f;
    return Spline({from, from + step, to - step, to});
}

void Spline::CubicTo(const Vec3& handle1, const Vec3& handle2, const Vec3& end) {
    if (_points.empty()) _points.push_back({0, 0, 0});
    _points.insert(_points.end(), {handle1, handle2, end});
    // The whole table is measured again on each call; a long path is cheaper to build by passing
    // all points to the constructor.
    BuildLengthTable();
}

Vec3 Spline::FirstPoint() const {
    return _points.empty() ? Vec3{0, 0, 0} : _points.front();
}

Vec3 Spline::LastPoint() const {
    return _points.empty() ? Vec3{0, 0, 0} : _points.back();
}

Vec3 Spline::PiecePoint(std::size_t piece, float t) const {
    // Neighbouring pieces share their joint, so piece 1 uses points 3 to 6.
    const Vec3* p = &_points[piece * 3];
    const float u = 1.0f - t;
    return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

Vec3 Spline::PieceDerivative(std::size_t piece, float t) const {
    const Vec3* p = &_points[piece * 3];
    const float u = 1.0f - t;
    const Vec3 d =
        3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) + 3.0f * t * t * (p[3] - p[2]);
    if (glm::length(d) > kTiny) return d;
    // A handle on its own end point: the direction is where the piece heads next.
    return t < 0.5f ? (p[2] - p[0]) : (p[3] - p[1]);
}

void Spline::BuildLengthTable() {
    _lengths.clear();
    if (IsEmpty()) return;
    float total = 0;
    // One leading zero and then 64 entries per piece: a joint is stored once, and two pieces give
    // 129 entries. The lengths are sums of straight chords between samples.
    _lengths.push_back(0);
    for (std::size_t piece = 0; piece < std::size_t(PieceCount()); ++piece) {
        Vec3 previous = PiecePoint(piece, 0);
        for (int i = 1; i <= kSamplesPerPiece; ++i) {
            const Vec3 at = PiecePoint(piece, float(i) / kSamplesPerPiece);
            total += glm::length(at - previous);
            previous = at;
            _lengths.push_back(total);
        }
    }
}

void Spline::Locate(double percent, std::size_t& piece, float& t) const {
    const double clamped = std::clamp(percent, 0.0, 1.0);
    const float target = float(clamped * Length());
    // Starting at the second entry keeps `entry` at 1 or more, so `entry - 1` below is valid. On a
    // straight piece of length 8, percent 0.5 seeks 4 and finds entry 32: step 31 and within 1
    // give t = 32 / 64 = 0.5.
    const auto it = std::lower_bound(_lengths.begin() + 1, _lengths.end(), target);
    const std::size_t entry =
        std::min<std::size_t>(std::size_t(it - _lengths.begin()), _lengths.size() - 1);
    const float before = _lengths[entry - 1];
    const float span = _lengths[entry] - before;
    // Coinciding samples make a stretch of no length, which must not be divided by.
    const float within = span > kTiny ? std::clamp((target - before) / span, 0.0f, 1.0f) : 0.0f;
    piece = (entry - 1) / kSamplesPerPiece;
    const int step = int((entry - 1) % kSamplesPerPiece);
    t = (float(step) + within) / kSamplesPerPiece;
}

float Spline::Length(double from, double to) const {
    if (from > to) std::swap(from, to);
    // Percents are already fractions of length, so no curve is evaluated: 0.25 to 0.75 of a path
    // of length 8 is 4. Parts beyond either end count for nothing.
    return float((std::clamp(to, 0.0, 1.0) - std::clamp(from, 0.0, 1.0)) * Length());
}

double Spline::Travel(double from, float distance) const {
    const float length = Length();
    if (length <= kTiny) return std::clamp(from, 0.0, 1.0);
    // On a path of length 8, going 2 from 0.5 reaches 0.75, and going -6 stops at 0.
    return std::clamp(std::clamp(from, 0.0, 1.0) + double(distance) / length, 0.0, 1.0);
}

Vec3 Spline::EvaluatePosition(double percent) const {
    if (IsEmpty()) return FirstPoint();
    std::size_t piece;
    float t;
    Locate(percent, piece, t);
    return PiecePoint(piece, t);
}

Vec3 Spline::EvaluateForward(double percent) const {
    if (IsEmpty()) return {0, 0, 1};
    std::size_t piece;
    float t;
    Locate(percent, piece, t);
    return SafeNormalize(PieceDerivative(piece, t), {0, 0, 1});
}

SplineSample Spline::Evaluate(double percent) const {
    SplineSample sample;
    sample.percent = std::clamp(percent, 0.0, 1.0);
    sample.position = EvaluatePosition(percent);
    sample.forward = EvaluateForward(percent);
    // Straight up or down the world's up gives no frame: lean on the world's forward instead.
    const Vec3 worldUp = std::fabs(sample.forward.y) > 0.999f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    // The cross product makes `right` perpendicular to the path and level unless the path is near
    // vertical; a path along +z gets +x. `up` then follows from the two and leans with the slope.
    sample.right = SafeNormalize(glm::cross(worldUp, sample.forward), {1, 0, 0});
    sample.up = glm::cross(sample.forward, sample.right);
    sample.rotation = LookRotation(sample.forward, sample.up);
    return sample;
}

double Spline::Project(const Vec3& point) const {
    // The length check also protects the divisions by Length() below.
    if (IsEmpty() || Length() <= kTiny) return 0;
    // The nearest table entry, then a narrowing search between its neighbours.
    const std::size_t entries = _lengths.size();
    std::size_t best = 0;
    float bestDistance = 1e30f;
    for (std::size_t i = 0; i < entries; ++i) {
        const double percent = _lengths[i] / Length();
        const float d = glm::length(EvaluatePosition(percent) - point);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // The nearest point may lie on either side of the best entry, so the search spans both
    // neighbours, cut short at the ends of the path.
    double low = _lengths[best == 0 ? 0 : best - 1] / Length();
    double high = _lengths[std::min(best + 1, entries - 1)] / Length();
    // Each round drops a third of the range, so 40 rounds leave about a ten-millionth of it. The
    // comparison relies on the distance having a single dip within the range.
    for (int i = 0; i < 40; ++i) {
        const double a = low + (high - low) / 3.0;
        const double b = high - (high - low) / 3.0;
        if (glm::length(EvaluatePosition(a) - point) < glm::length(EvaluatePosition(b) - point)) {
            high = b;
        } else {
            low = a;
        }
    }
    return (low + high) * 0.5;
}

Spline Spline::Transformed(const Mat4& transform) const {
    std::vector<Vec3> moved;
    moved.reserve(_points.size());
    // Moving the control points moves the whole curve, provided the matrix is affine, as w is
    // dropped. The constructor then measures again, because scaling changes the lengths.
    for (const Vec3& p : _points) moved.push_back(Vec3(transform * Vec4(p, 1.0f)));
    return Spline(std::move(moved));
}

}  // namespace zorvik
