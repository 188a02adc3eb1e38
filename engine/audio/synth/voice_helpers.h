#pragma once
// Helpers the instrument voices share. Internal to the synthesiser.

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/synth_math.h"

namespace zorvik::synth::detail {

inline constexpr float kSilence = 1e-4f;
inline constexpr float kMiddleC = 261.63f;

inline int Frames(double seconds) {
    return int(std::lround(std::max(seconds, 0.0) * kRate));
}
inline float PhaseStep(float hz) {
    return hz / float(kRate);
}
inline float Wrap(float phase) {
    return phase - std::floor(phase);
}

// How long a tone rings, scaled so that low notes ring longer than high ones.
inline float PitchScaledDecay(float seconds, float hz, float exponent) {
    return seconds * std::clamp(std::pow(kMiddleC / std::max(hz, 20.0f), exponent), 0.3f, 2.5f);
}

// A soft saturation close to tanh for the range a voice uses, at a fraction of its cost.
inline float Saturate(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

// An exponential release that starts when the gate ends.
class GateRelease {
public:
    GateRelease(double gate, float seconds)
        : _gateFrames(Frames(gate)), _step(seconds < 0 ? 1.0f : DecayPerSample(seconds)) {}
    float Next() {
        if (_at++ >= _gateFrames) _level *= _step;
        return _level;
    }
    float Level() const { return _level; }
    bool Released() const { return _at >= _gateFrames; }

private:
    int _gateFrames;
    float _step;
    int _at = 0;
    float _level = 1;
};

}  // namespace zorvik::synth::detail
