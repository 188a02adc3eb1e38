#pragma once
// The one shared random generator, seedable for tests and replays, plus the generator type itself
// for code that wants its own stream (the level solver's random games, say).
// Integer ranges exclude the top; float ranges include both ends.

#include <cstdint>

#include "engine/math/math.h"

namespace zorvik {

// xoshiro128** seeded through splitmix64: small, fast and the same on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 0x5eed5eedULL) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // [min, max) ; returns min when max <= min.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();
    // A uniformly distributed point inside the unit circle.
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

private:
    std::uint32_t _s[4] = {};
};

class Random {
public:
    static void Seed(std::uint64_t seed) { Shared().Seed(seed); }
    static int Range(int min, int max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }
    static Vec2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
    static Vec3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
    static Rng& Shared();
};

}  // namespace zorvik
