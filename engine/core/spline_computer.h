#pragma once
// A spline carried by a game object: its points are authored in the object's own space and every
// query answers in world space. The world copy follows the object when it moves; RebuildImmediate
// makes it now (a piece that was just turned into place).

#include "engine/core/component.h"
#include "engine/math/spline.h"

namespace zorvik {

class SplineComputer : public Component {
public:
    // Sets the path in the object's own space.
    void SetLocalSpline(Spline spline);
    const Spline& LocalSpline() const { return _local; }
    // The path in world space, as the object stands now.
    const Spline& WorldSpline() const;
    void RebuildImmediate();

    float CalculateLength(double from = 0.0, double to = 1.0) const;
    double Travel(double from, float distance) const;
    SplineSample Evaluate(double percent) const;
    Vec3 EvaluatePosition(double percent) const;
    double Project(const Vec3& worldPoint) const;
    // The world position of the last control point.
    Vec3 LastPoint() const;

private:
    Spline _local;
    mutable Spline _world;
    mutable unsigned long long _builtVersion = ~0ull;
};

}  // namespace zorvik
