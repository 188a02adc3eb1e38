/*
 * Turns a 64-bit seed into four state words and draws everything else from NextUInt. Each draw
 * advances the state, so equal seeds give equal results only while the calls keep the same order.
 */
#include "engine/core/random.h"

#include <cmath>

namespace zorvik {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Rng::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix(x);
    const std::uint64_t b = SplitMix(x);
    _s[0] = std::uint32_t(a);
    _s[1] = std::uint32_t(a >> 32);
    _s[2] = std::uint32_t(b);
    _s[3] = std::uint32_t(b >> 32);
    // From an all-zero state NextUInt would return 0 for ever.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

std::uint32_t Rng::NextUInt() {
    const std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    const std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

int Rng::Range(int min, int max) {
    if (max <= min) return min;
    // Lemire's multiply-shift with rejection: unbiased and without division in the common case.
    const std::uint32_t span = std::uint32_t(std::int64_t(max) - std::int64_t(min));
    // The high half is the result: span 6 and draw 0x80000000 give 3.
    std::uint64_t m = std::uint64_t(NextUInt()) * span;
    std::uint32_t low = std::uint32_t(m);
    if (low < span) {
        // 2^32 mod span, 4 for span 6: redrawing below it leaves each result equally many draws.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = std::uint64_t(NextUInt()) * span;
            low = std::uint32_t(m);
        }
    }
    return int(std::int64_t(min) + std::int64_t(m >> 32));
}

// 24 bits fit a float exactly, and the largest draw gives 1.
float Rng::Value() { return float(NextUInt() >> 8) / float((1u << 24) - 1); }

float Rng::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Rng::InsideUnitCircle() {
    const float angle = Value() * 6.28318530718f;
    // The root evens out the area; a plain Value() would crowd the centre.
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 Rng::InsideUnitSphere() {
    for (;;) {
        // Braces fix the order of the three draws.
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Rng& Random::Shared() {
    static Rng shared;
    return shared;
}

}  // namespace zorvik
