#pragma once
// The engine's small vocabulary of maths types, on top of GLM.
// World frame: x right, y up, z forward; Euler angles in degrees, applied z, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

namespace zorvik {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Int2 {
    int x = 0;
    int y = 0;
    friend bool operator==(const Int2&, const Int2&) = default;
    friend Int2 operator+(Int2 a, Int2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Int2 operator-(Int2 a, Int2 b) { return {a.x - b.x, a.y - b.y}; }
};

struct Int3 {
    int x = 0;
    int y = 0;
    int z = 0;
    friend bool operator==(const Int3&, const Int3&) = default;
    friend auto operator<=>(const Int3&, const Int3&) = default;
    friend Int3 operator+(Int3 a, Int3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Int3 operator-(Int3 a, Int3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    static constexpr Int3 Up() { return {0, 1, 0}; }
    Vec3 ToVec3() const { return {float(x), float(y), float(z)}; }
};

struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Rgba&, const Rgba&) = default;
    static constexpr Rgba White() { return {1, 1, 1, 1}; }
    static constexpr Rgba Black() { return {0, 0, 0, 1}; }
    static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
    // A colour from 0xRRGGBB, as designers write them.
    static constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
                float(rgb & 0xff) / 255.0f, alpha};
    }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }
};

// An axis-aligned box given by its centre and half sizes.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const;
    // Grows the box to hold `p` (or `other`).
    void Encapsulate(const Vec3& p);
    void Encapsulate(const Bounds& other);
    static Bounds FromMinMax(const Vec3& min, const Vec3& max);
};

// A half line: origin plus t times a unit direction, t >= 0.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float t) const { return origin + direction * t; }
};

Rgba Lerp(const Rgba& a, const Rgba& b, float t);
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float InverseLerp(float a, float b, float value);
float Clamp01(float v);
bool Approximately(float a, float b, float epsilon = 1e-5f);
bool Approximately(const Vec3& a, const Vec3& b, float epsilon = 1e-4f);

// Rotations.
Quat Euler(const Vec3& degrees);
Quat Euler(float x, float y, float z);
Vec3 ToEuler(const Quat& q);  // degrees, each in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
// Turns +z onto `forward`, keeping `up` as close to +y as it can.
Quat LookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
float Angle(const Quat& a, const Quat& b);  // degrees between two rotations
bool Approximately(const Quat& a, const Quat& b, float degrees = 0.01f);

Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale);

std::ostream& operator<<(std::ostream& out, const Int2& v);
std::ostream& operator<<(std::ostream& out, const Int3& v);
std::ostream& operator<<(std::ostream& out, const Rgba& c);

}  // namespace zorvik

namespace glm {
std::ostream& operator<<(std::ostream& out, const vec2& v);
std::ostream& operator<<(std::ostream& out, const vec3& v);
std::ostream& operator<<(std::ostream& out, const quat& q);
}  // namespace glm

template <>
struct std::hash<zorvik::Int3> {
    std::size_t operator()(const zorvik::Int3& v) const noexcept {
        std::size_t h = std::size_t(std::uint32_t(v.x)) * 73856093u;
        h ^= std::size_t(std::uint32_t(v.y)) * 19349663u;
        h ^= std::size_t(std::uint32_t(v.z)) * 83492791u;
        return h;
    }
};

template <>
struct std::hash<zorvik::Int2> {
    std::size_t operator()(const zorvik::Int2& v) const noexcept {
        return std::size_t(std::uint32_t(v.x)) * 73856093u ^
               std::size_t(std::uint32_t(v.y)) * 19349663u;
    }
};
