#pragma once
// One channel of a looping decoration's motion (its position, rotation or scale): which axes it
// drives and the curve of each, or one curve for all three.

#include "engine/math/math.h"
#include "game/util/animation_curve.h"

namespace zorvik {

struct AnimData {
    // Axis flags; the lowest bit is not used.
    enum SomeBitmaskEnum : int { X = 2, Y = 4, Z = 8, All = 16 };

    // Position and rotation act on the local pose when set, on the world pose otherwise; scale is
    // always local.
    bool local = true;
    int animVector = 0;  // SomeBitmaskEnum flags
    AnimationCurve allAnim;
    AnimationCurve x, y, z;
    // Derived by Init: an axis is driven on its own only when its bit is set and All is not.
    bool enabledX = false;
    bool enabledY = false;
    bool enabledZ = false;

    void Init();
    bool EnabledX() const { return (animVector & (X | All)) == X; }
    bool EnabledY() const { return (animVector & (Y | All)) == Y; }
    bool EnabledZ() const { return (animVector & (Z | All)) == Z; }
    bool EnabledAll() const { return (animVector & All) != 0; }
    // Drives nothing at all: the pose step leaves the channel alone.
    bool DrivesNothing() const { return !enabledX && !enabledY && !enabledZ && !EnabledAll(); }
    // The channel's value at normalised time `t`: every axis from allAnim with All, else each
    // driven axis from its curve and 0 for the others.
    Vec3 Value(float t) const;
};

}  // namespace zorvik
