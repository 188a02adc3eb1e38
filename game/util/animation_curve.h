#pragma once
// A keyframe curve, the way designers author motion over a normalised time: a value at each key,
// each key with the slopes the curve leaves and enters it with, cubic Hermite between keys. Before
// the first key and after the last the end values hold, so a pose step that lands a little past
// the end of a cycle reads the last key.

#include <initializer_list>
#include <vector>

namespace zorvik {

class AnimationCurve {
public:
    struct Keyframe {
        float time = 0;
        float value = 0;
        float inTangent = 0;   // slope arriving at the key, value per unit of time
        float outTangent = 0;  // slope leaving it
    };

    std::vector<Keyframe> keys;  // in time order

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keyframes) : keys(keyframes) {}

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // The same value everywhere.
    static AnimationCurve Constant(float value);
    // `cycles` whole sine waves of `amplitude` around `offset` over time 0..1, starting upward.
    static AnimationCurve Sine(float amplitude, int cycles = 1, float offset = 0);

    // An empty curve is 0 everywhere.
    float Evaluate(float time) const;
    bool IsEmpty() const { return keys.empty(); }
};

}  // namespace zorvik
