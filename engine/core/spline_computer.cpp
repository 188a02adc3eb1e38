/*
 * Answers world-space queries from a cached copy of the local spline. Each query goes through
 * WorldSpline, which transforms the points again only when the transform's version differs from
 * the one the copy was built at.
 */
#include "engine/core/spline_computer.h"

#include "engine/core/transform.h"

namespace zorvik {

void SplineComputer::SetLocalSpline(Spline spline) {
    _local = std::move(spline);
    // A new path leaves the transform's version unchanged, so without this rebuild WorldSpline
    // would keep serving the old one.
    RebuildImmediate();
}

void SplineComputer::RebuildImmediate() {
    _world = _local.Transformed(transform.LocalToWorldMatrix());
    _builtVersion = transform.Version();
}

const Spline& SplineComputer::WorldSpline() const {
    if (_builtVersion != transform.Version()) {
        _world = _local.Transformed(transform.LocalToWorldMatrix());
        _builtVersion = transform.Version();
    }
    // The reference is to the cache itself, so its contents change with a later rebuild.
    return _world;
}

float SplineComputer::CalculateLength(double from, double to) const {
    return WorldSpline().Length(from, to);
}

double SplineComputer::Travel(double from, float distance) const {
    return WorldSpline().Travel(from, distance);
}

SplineSample SplineComputer::Evaluate(double percent) const {
    return WorldSpline().Evaluate(percent);
}

Vec3 SplineComputer::EvaluatePosition(double percent) const {
    return WorldSpline().EvaluatePosition(percent);
}

double SplineComputer::Project(const Vec3& worldPoint) const {
    return WorldSpline().Project(worldPoint);
}

Vec3 SplineComputer::LastPoint() const {
    return WorldSpline().LastPoint();
}

}  // namespace zorvik
