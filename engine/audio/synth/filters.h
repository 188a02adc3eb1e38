#pragma once
// Filters of the synthesiser. All run one sample at a time and keep their own state.

#include <cmath>
#include <numbers>

#include "engine/audio/synth/synth_math.h"

namespace zorvik::synth {

// A 6 dB per octave low-pass: cheap smoothing of noise, clicks and control values.
class OnePoleLowpass {
public:
    explicit OnePoleLowpass(float hz = 1000.0f) { SetCutoff(hz); }
    void SetCutoff(float hz) {
        _a = 1.0f - std::exp(-kTwoPi * std::clamp(hz, 1.0f, float(kRate) * 0.45f) / float(kRate));
    }
    float Process(float x) {
        _z += _a * (x - _z);
        return _z;
    }
    void Reset(float value = 0) { _z = value; }

private:
    float _a = 1;
    float _z = 0;
};

class OnePoleHighpass {
public:
    explicit OnePoleHighpass(float hz = 20.0f) : _low(hz) {}
    void SetCutoff(float hz) { _low.SetCutoff(hz); }
    float Process(float x) { return x - _low.Process(x); }

private:
    OnePoleLowpass _low;
};

// A state-variable filter (the trapezoidal form), stable under fast cutoff sweeps: low, band and
// high outputs from one pass.
class StateVariableFilter {
public:
    struct Out {
        float low, band, high;
    };

    StateVariableFilter(float hz = 1000.0f, float q = 0.707f) { Set(hz, q); }
    void Set(float hz, float q) {
        const float limited = std::clamp(hz, 10.0f, float(kRate) * 0.45f);
        _g = std::tan(std::numbers::pi_v<float> * limited / float(kRate));
        _k = 1.0f / std::max(q, 0.05f);
        _a1 = 1.0f / (1.0f + _g * (_g + _k));
    }
    Out Process(float x) {
        const float v3 = x - _ic2;
        const float v1 = _a1 * _ic1 + _g * _a1 * v3;
        const float v2 = _ic2 + _g * v1;
        _ic1 = 2.0f * v1 - _ic1;
        _ic2 = 2.0f * v2 - _ic2;
        return {v2, v1, x - _k * v1 - v2};
    }
    float Low(float x) { return Process(x).low; }
    float Band(float x) { return Process(x).band; }
    float High(float x) { return Process(x).high; }

private:
    float _g = 0, _k = 1, _a1 = 1;
    float _ic1 = 0, _ic2 = 0;
};

}  // namespace zorvik::synth
