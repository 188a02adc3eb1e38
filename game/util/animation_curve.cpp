/*
 * Builds common keyframe curves and samples them: the builders give each key slopes that fit its
 * neighbours, and Evaluate blends the two keys around a time, relying on the keys being in time
 * order.
 */
#include "game/util/animation_curve.h"

#include <algorithm>
#include <numbers>

namespace zorvik {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so the slope is then flat.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::Constant(float value) {
    return {{0, value, 0, 0}, {1, value, 0, 0}};
}

AnimationCurve AnimationCurve::Sine(float amplitude, int cycles, float offset) {
    AnimationCurve curve;
    // Cycles below 1 count as one. Two cycles make 8 quarters and so 9 keys, the last closing the
    // wave at time 1.
    const int quarters = std::max(cycles, 1) * 4;
    // The steepest slope of amplitude * sin(2 * pi * cycles * t), reached where the wave crosses
    // its middle.
    const float peakSlope = amplitude * 2 * std::numbers::pi_v<float> * float(std::max(cycles, 1));
    // Quarter points of the wave: through the middle at full slope, at the crests flat.
    constexpr float kValues[] = {0, 1, 0, -1};
    constexpr float kSlopes[] = {1, 0, -1, 0};
    for (int i = 0; i <= quarters; ++i) {
        const float slope = kSlopes[i % 4] * peakSlope;
        curve.keys.push_back(
            {float(i) / float(quarters), offset + kValues[i % 4] * amplitude, slope, slope});
    }
    return curve;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The two end checks above ensure that it exists and
    // has a key before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // The slopes are per unit of time while `s` runs from 0 to 1, hence the factor `span`. At s =
    // 0.5 the values weigh 0.5 each and the scaled slopes 0.125 and -0.125.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace zorvik
