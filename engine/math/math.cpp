/*
 * Implements box growth, interpolation, tolerant comparison, rotation conversion and text output
 * for the maths types. Every function works only on its arguments and the object it is called on,
 * so no call depends on an earlier one. Euler builds on AngleAxis and ToEuler reads the angles
 * back out of the matrix, so the two must agree on the rotation order. LookRotation goes through a
 * matrix of axes, and the quaternion Approximately goes through Angle.
 */
#include "engine/math/math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace zorvik {

bool Bounds::Contains(const Vec3& p) const {
    // Measuring from the centre folds both sides into one test; points exactly on a face count as
    // inside.
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// A default Bounds is a point at the origin, so growing one also takes in the origin; start from
// the first point instead to fit a set tightly.
void Bounds::Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::FromMinMax(const Vec3& min, const Vec3& max) {
    // Corners at 2 and 6 on an axis give centre 4 and half size 2.
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

Rgba Lerp(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The factor is not clamped, so values outside 0..1 extrapolate: from 10 to 20 at 1.5 gives 25.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. A descending range works: from 10 to 0, the value 2.5 gives
    // -7.5 / -10 = 0.75.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool Approximately(float a, float b, float epsilon) { return std::fabs(a - b) <= epsilon; }

bool Approximately(const Vec3& a, const Vec3& b, float epsilon) {
    return glm::length(a - b) <= epsilon;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    // The axis may have any length except zero, which cannot be normalized.
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat Euler(const Vec3& degrees) {
    // z first, then x, then y: the rightmost factor acts first.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }

namespace {
float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding noise just below a full turn reads as 0, so a tiny negative angle does not come
    // back as almost 360.
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}
}  // namespace

Vec3 ToEuler(const Quat& qIn) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // Column-major: m[col][row].
    const float sinX = -m[2][1];
    float x, y, z;
    // Away from the poles cos x scales both arguments of each atan2 and cancels out; near 90
    // degrees it vanishes and they carry no angle. As asin stays within a quarter turn, Euler(100,
    // 0, 0) comes back as (80, 180, 180), the same rotation in other angles.
    if (std::fabs(sinX) < 0.99999f) {
        x = std::asin(std::clamp(sinX, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With z fixed at 0 the first column is (cos y, 0, -sin y), which still gives y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    if (glm::length(forwardIn) < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 forward = glm::normalize(forwardIn);
    Vec3 right = glm::cross(upIn, forward);
    if (glm::length(right) < 1e-6f) {
        // Looking straight along `up`: any right vector will do.
        right = glm::cross(Vec3{0, 0, 1}, forward);
        // The second try fails too when `forward` itself lies along z, which happens when `up`
        // does as well.
        if (glm::length(right) < 1e-6f) right = Vec3{1, 0, 0};
    }
    right = glm::normalize(right);
    // Recomputed rather than taken from `upIn`, which need not be perpendicular to `forward`; the
    // three axes must be orthonormal for quat_cast.
    const Vec3 up = glm::cross(forward, right);
    glm::mat3 m;
    m[0] = right;
    m[1] = up;
    m[2] = forward;
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence fabs; min keeps rounding above 1
    // from turning acos into NaN. The dot product is the cosine of half the angle, so 0.7071 means
    // 45 doubled, 90 degrees.
    const float d = std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

bool Approximately(const Quat& a, const Quat& b, float degrees) { return Angle(a, b) <= degrees; }

Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    // A point is scaled first, then rotated, then moved, so the scale acts along the object's own
    // axes.
    Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

std::ostream& operator<<(std::ostream& out, const Int2& v) {
    return out << '(' << v.x << ", " << v.y << ')';
}
std::ostream& operator<<(std::ostream& out, const Int3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace zorvik

namespace glm {
// These sit in namespace glm because Vec2, Vec3 and Quat are aliases of glm types, and
// argument-dependent lookup searches the namespace of the real type.
std::ostream& operator<<(std::ostream& out, const vec2& v) {
    return out << '(' << v.x << ", " << v.y << ')';
}
std::ostream& operator<<(std::ostream& out, const vec3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& out, const quat& q) {
    return out << "quat(" << q.w << "; " << q.x << ", " << q.y << ", " << q.z << ')';
}
}  // namespace glm
