/*
 * Computes the easing curves and picks one by its enum value or by its name. Evaluate clamps t
 * first, then either calls the curve through the kEases table or, for Back and Elastic, calls it
 * directly with the extra parameters. Out and InOut forms are mostly mirrored from the In form.
 * The table also serves the name lookups in both directions, so its rows have to stay in step with
 * the enum.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>

namespace zorvik {

namespace ease {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;

// The In form of a power curve; Out and InOut are built from it.
float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
// Runs the In curve backwards from the end: for n = 2, t = 0.75 gives 1 - 0.25 * 0.25 = 0.9375.
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2.0f * t, n) / 2.0f : 1.0f - Power(2.0f - 2.0f * t, n) / 2.0f;
}

// The swing of an elastic ease before it is mirrored: t in (0, 1), amplitude >= 1.
float ElasticIn(float t, float amplitude, float period) {
    // The shift makes the curve end at exactly 1: at t = 1 the sine is -1 / amplitude, which the
    // amplitude cancels. An amplitude below 1 would put asin out of its domain and yield NaN, so
    // it is raised to 1, where the shift is a quarter period.
    float shift;
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        shift = period / 4.0f;
    } else {
        shift = period / (2.0f * kPi) * std::asin(1.0f / amplitude);
    }
    const float u = t - 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * (2.0f * kPi) / period));
}
}  // namespace

float Linear(float t) {
    return t;
}
float InSine(float t) {
    return 1.0f - std::cos(t * kHalfPi);
}
float OutSine(float t) {
    return std::sin(t * kHalfPi);
}
float InOutSine(float t) {
    return -(std::cos(kPi * t) - 1.0f) / 2.0f;
}
float InQuad(float t) {
    return Power(t, 2);
}
float OutQuad(float t) {
    return OutPower(t, 2);
}
float InOutQuad(float t) {
    return InOutPower(t, 2);
}
float InCubic(float t) {
    return Power(t, 3);
}
float OutCubic(float t) {
    return OutPower(t, 3);
}
float InOutCubic(float t) {
    return InOutPower(t, 3);
}
float InQuart(float t) {
    return Power(t, 4);
}
float OutQuart(float t) {
    return OutPower(t, 4);
}
float InOutQuart(float t) {
    return InOutPower(t, 4);
}
float InQuint(float t) {
    return Power(t, 5);
}
float OutQuint(float t) {
    return OutPower(t, 5);
}
float InOutQuint(float t) {
    return InOutPower(t, 5);
}

// The power alone gives 2^-10, about 0.001, at t = 0, so the start is returned as an exact 0.
float InExpo(float t) {
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

// Needs t within [-1, 1]; beyond that the root is of a negative number and the result is NaN.
float InCirc(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                    : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}

// At t = 1 the bracket is (s + 1) - s = 1 for every s. Before that the curve is negative while t <
// s / (s + 1), about 0.63 for the default overshoot.
float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}
float OutBack(float t, float s) {
    return 1.0f - InBack(1.0f - t, s);
}
float InOutBack(float t, float s) {
    const float k = s * 1.525f;  // the usual widening, so the InOut swing matches the others
    return t < 0.5f ? InBack(2.0f * t, k) / 2.0f : 1.0f - InBack(2.0f - 2.0f * t, k) / 2.0f;
}

// The ends are returned exactly because ElasticIn is slightly off zero at t = 0. A zero or
// negative period selects 0.3, which also avoids a division by zero.
float InElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return ElasticIn(t, amplitude, period > 0.0f ? period : 0.3f);
}
float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return 1.0f - ElasticIn(1.0f - t, amplitude, period > 0.0f ? period : 0.3f);
}
float InOutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Each half is an elastic curve squeezed into half the time; its period is counted in the
    // half's own time, so the default 0.45 wobbles at 0.225 of the whole.
    const float p = period > 0.0f ? period : 0.45f;
    return t < 0.5f ? ElasticIn(2.0f * t, amplitude, p) / 2.0f
                    : 1.0f - ElasticIn(2.0f - 2.0f * t, amplitude, p) / 2.0f;
}

// Four arcs of one parabola. As n = d * d, the first reaches 1 at t = 1 / d; the later ones are
// centred on 1.5, 2.25 and 2.625 over d, and their added constants lift them so that each starts
// and ends at 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
// Both halves rest on OutBounce: t = 0.25 gives (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2,
// about 0.117.
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                    : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

}  // namespace ease

namespace {

struct EaseEntry {
    Ease ease;
    const char* name;
    // Null for the curves that take extra parameters; both Evaluate overloads must catch those in
    // their switch before calling through this pointer.
    float (*plain)(float);
};

// Rows follow the order of the Ease enum, since Entry uses the enum value as the index. A new ease
// needs its row at the matching position.
constexpr EaseEntry kEases[] = {
    {Ease::Linear, "Linear", ease::Linear},
    {Ease::InSine, "InSine", ease::InSine},
    {Ease::OutSine, "OutSine", ease::OutSine},
    {Ease::InOutSine, "InOutSine", ease::InOutSine},
    {Ease::InQuad, "InQuad", ease::InQuad},
    {Ease::OutQuad, "OutQuad", ease::OutQuad},
    {Ease::InOutQuad, "InOutQuad", ease::InOutQuad},
    {Ease::InCubic, "InCubic", ease::InCubic},
    {Ease::OutCubic, "OutCubic", ease::OutCubic},
    {Ease::InOutCubic, "InOutCubic", ease::InOutCubic},
    {Ease::InQuart, "InQuart", ease::InQuart},
    {Ease::OutQuart, "OutQuart", ease::OutQuart},
    {Ease::InOutQuart, "InOutQuart", ease::InOutQuart},
    {Ease::InQuint, "InQuint", ease::InQuint},
    {Ease::OutQuint, "OutQuint", ease::OutQuint},
    {Ease::InOutQuint, "InOutQuint", ease::InOutQuint},
    {Ease::InExpo, "InExpo", ease::InExpo},
    {Ease::OutExpo, "OutExpo", ease::OutExpo},
    {Ease::InOutExpo, "InOutExpo", ease::InOutExpo},
    {Ease::InCirc, "InCirc", ease::InCirc},
    {Ease::OutCirc, "OutCirc", ease::OutCirc},
    {Ease::InOutCirc, "InOutCirc", ease::InOutCirc},
    {Ease::InBack, "InBack", nullptr},
    {Ease::OutBack, "OutBack", nullptr},
    {Ease::InOutBack, "InOutBack", nullptr},
    {Ease::InElastic, "InElastic", nullptr},
    {Ease::OutElastic, "OutElastic", nullptr},
    {Ease::InOutElastic, "InOutElastic", nullptr},
    {Ease::InBounce, "InBounce", ease::InBounce},
    {Ease::OutBounce, "OutBounce", ease::OutBounce},
    {Ease::InOutBounce, "InOutBounce", ease::InOutBounce},
};

// A value outside the table, such as a bad cast, falls back to the Linear row.
const EaseEntry& Entry(Ease e) {
    const auto index = static_cast<unsigned>(e);
    return index < std::size(kEases) ? kEases[index] : kEases[0];
}

float Clamp(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

}  // namespace

float Evaluate(Ease e, float t) {
    switch (e) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            // The period is left at its default of 0, so each Elastic curve picks its own usual
            // one.
            return Evaluate(e, t, ease::kBackOvershoot);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Evaluate(e, t, ease::kElasticAmplitude);
        default:
            return Entry(e).plain(Clamp(t));
    }
}

float Evaluate(Ease e, float t, float overshootOrAmplitude, float period) {
    t = Clamp(t);
    switch (e) {
        case Ease::InBack:
            return ease::InBack(t, overshootOrAmplitude);
        case Ease::OutBack:
            return ease::OutBack(t, overshootOrAmplitude);
        case Ease::InOutBack:
            return ease::InOutBack(t, overshootOrAmplitude);
        case Ease::InElastic:
            return ease::InElastic(t, overshootOrAmplitude, period);
        case Ease::OutElastic:
            return ease::OutElastic(t, overshootOrAmplitude, period);
        case Ease::InOutElastic:
            return ease::InOutElastic(t, overshootOrAmplitude, period);
        default:
            return Entry(e).plain(t);
    }
}

// Returns a string literal that the caller must not free; an out-of-range value is named "Linear".
const char* EaseName(Ease e) {
    return Entry(e).name;
}

// The match is exact and case-sensitive, so "outback" fails. On failure `out` keeps its old value,
// which lets a caller set a default beforehand.
bool ParseEase(const char* name, Ease& out) {
    if (!name) return false;
    for (const EaseEntry& entry : kEases) {
        if (std::strcmp(entry.name, name) == 0) {
            out = entry.ease;
            return true;
        }
    }
    return false;
}

}  // namespace zorvik
